#include "mm/MM_MoistureTransport.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>
#include <vector>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/math.h"
#include "mm/MM_KeywordList.h"
#include "mm/MM_Material.h"
#include "mm/MM_SectionWriting.h"

namespace MM {

namespace {

const char* const READ_LOCATION = "[MoistureTransport::read]";

/// Tolerance of the tests that recognise a normalised table.
const double NORM_TOL = 0.001;

/// A table over Theta_l / Theta_ref from 0 to 1. With risingToZero the y
/// values end at 0 and start at -5 or below (conductivities relative to their
/// value at saturation); otherwise they start at 0 and end at -5 or below
/// (permeability relative to the dry value).
bool isNormalised(const ARX::LinearSpline& s, bool risingToZero) {
	if (s.size() == 0)
		return false;
	if (std::fabs(s.m_x.front()) > NORM_TOL || std::fabs(s.m_x.back() - 1) > NORM_TOL)
		return false;
	const double atZero = risingToZero ? s.m_y.back() : s.m_y.front();
	const double other = risingToZero ? s.m_y.front() : s.m_y.back();
	return std::fabs(atZero) <= NORM_TOL && other <= -5;
}

/// x scaled, y shifted: the absolute form of a normalised log10 table.
void scaleAndShift(ARX::LinearSpline& s, double xScale, double yShift, const char* progress,
                   const char* location) {
	std::vector<double> x(s.m_x), y(s.m_y);
	for (double& v : x)
		v *= xScale;
	for (double& v : y)
		v += yShift;
	ARX::ARX_Message(progress, ARX::MSG_PROGRESS, location, 3);
	s.setValues(x, y);
}

/// The base parameter of a normalised table: set and positive, else throws.
double requirePositive(const ARX::Parameter& p, const char* missing, const char* notPositive,
                       const char* location) {
	if (p.name.empty())
		throw ARX::Exception(missing, location);
	if (!(p.value > 0))
		throw ARX::Exception(ARX::FormatString(notPositive).arg(p.value, 0, 'g', -1, ' '), location);
	return p.value;
}

/// Liquid water content [m3/m3] of the material at pl [Pa] and 293.15 K.
double retention(const Material* material, double pl) {
	return material->m_moistureStorage.Thetal_pl(pl, ARX::T_DEFAULT);
}

} // namespace

double MoistureTransport::Kl_Thetal(double Theta_l, double pl, double Psi, const Material* material) const {
	if (m_liquidModel == LM_KL)
		return Kl_Thetal(Theta_l);
	// No liquid transport: nothing to differentiate (and possibly no
	// retention curve to ask).
	if (m_liquidModel != LM_DL)
		return 0;
	// Backward difference of the potential over the liquid pressure, with a
	// step relative to pl so that it stays resolvable at large suctions.
	const double d = std::fabs(pl * 1e-8) + 1e-8;
	const double Theta_d = retention(material, pl - d);
	return (Psi - Psi_Thetal(Theta_d)) / d;
}

void MoistureTransport::prepareCalculation(const Material* material, MaterialDirection direction) {
	const char* const FUNC_ID = "[MoistureTransport::prepareCalculation]";
	m_liquidModel = LM_NONE;
	m_vaporModel = VM_NONE;
	ARX::ARX_Message("Initializing moisture transport functions.\n", ARX::MSG_PROGRESS, FUNC_ID, 3);
	ARX::IndentationGuard indentation;
	try {
		denormalize(material);
		const std::uint32_t flags = material->m_identification.m_flags;

		if (!(flags & (MaterialIdentification::AIR | MaterialIdentification::WATER_TIGHT))) {
			if (m_functions[F_lgKl].size() != 0)
				m_liquidModel = LM_KL;
			else if (m_functions[F_lgDl].size() != 0)
				m_liquidModel = LM_DL;
			else
				return; // neither liquid nor vapour transport in this direction

			// The potential is integrated along the retention curve; without
			// one the liquid data cannot be used, but the material still
			// serves the equations it has data for.
			const std::int32_t storageType = material->m_moistureStorage.m_storageType;
			if (storageType != MoistureStorage::MST_PC_SPLINE &&
			    storageType != MoistureStorage::MST_RH_SPLINE) {
				m_liquidModel = LM_NONE;
				ARX::ARX_Message(
				    ARX::FormatString("Material '%1' has liquid transport data but no usable moisture "
				                      "storage function, liquid transport is switched off.")
				        .arg(material->m_identification.m_name),
				    ARX::MSG_WARNING, FUNC_ID, 1);
			}
			else {
				checkLiquidFunctionMonotony(material);
				generateKichhoffPotential(material);
			}
		}

		if (!(flags & MaterialIdentification::VAPOR_TIGHT) && !prepareVaporModel(material, direction))
			return; // a parameter is missing, warned about: no vapour transport
		checkLimits(material);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error initializing moisture transport functionality for calculation.",
		                     FUNC_ID);
	}
}

bool MoistureTransport::prepareVaporModel(const Material* material, MaterialDirection direction) {
	const char* const FUNC_ID = "[MoistureTransport::prepareCalculation]";
	const char* const MODEL_NAME = "standard vapor diffusion model";
	if (material->m_identification.m_flags & MaterialIdentification::AIR)
		m_thetaPor = 1;
	else {
		if (!checkStorageParameter(material, Material::MP_THETA_POR, MODEL_NAME, FUNC_ID, 1e-20,
		                           std::numeric_limits<double>::max()))
			return false;
		m_thetaPor = material->m_paraStorage[Material::MP_THETA_POR].value;
	}

	if (m_functions[F_lgKv].size() != 0) {
		m_vaporModel = VM_KV_SPLINE;
		return true;
	}
	if (m_functions[F_mew_RH].size() != 0) {
		m_vaporModel = VM_MEW_RH;
		return true;
	}

	Material::ParaTransport mewId;
	switch (direction) {
	case MD_U:
		mewId = Material::MP_MEW;
		break;
	case MD_V:
		mewId = Material::MP_MEW_V;
		break;
	case MD_W:
		mewId = Material::MP_MEW_W;
		break;
	default:
		throw ARX::Exception("Invalid value for material direction.", FUNC_ID);
	}
	if (!checkTransportParameter(material, mewId, MODEL_NAME, FUNC_ID, 1e-20,
	                             std::numeric_limits<double>::max()))
		return false;
	m_mew = material->m_paraTransport[mewId].value;
	m_vaporModel = VM_MEW_CONST;
	return true;
}

bool MoistureTransport::checkLimits(const Material* /*material*/) {
	const char* const FUNC_ID = "[MoistureTransport::checkLimits]";
	// mew <= 0 would give an infinite or negative permeability. Linear
	// interpolation between positive points stays positive, so the points
	// suffice.
	if (m_vaporModel == VM_MEW_RH) {
		const ARX::LinearSpline& s = m_functions[F_mew_RH];
		for (unsigned int i = 0; i < s.size(); ++i)
			if (!(s.m_y[i] > 0))
				throw ARX::Exception(
				    ARX::FormatString("Invalid vapor diffusion resistance factor %1 at RH = %2 in "
				                      "function 'mew(RH)', must be > 0.")
				        .arg(s.m_y[i], 0, 'g', -1, ' ')
				        .arg(s.m_x[i], 0, 'g', -1, ' '),
				    FUNC_ID);
	}
	else if (m_vaporModel == VM_MEW_CONST && !(m_mew > 0))
		throw ARX::Exception(ARX::FormatString("Invalid vapor diffusion resistance factor %1, must be > 0.")
		                         .arg(m_mew, 0, 'g', -1, ' '),
		                     FUNC_ID);
	return true;
}

void MoistureTransport::denormalize(const Material* material) {
	const char* const FUNC_ID = "[MoistureTransport::denormalize]";
	const double thetaEff = material->m_paraStorage[Material::MP_THETA_EFF].value;

	// lgKl and lgDl: log10(K / KLEFF) over Theta_l / THETA_EFF
	if (isNormalised(m_functions[F_lgKl], true)) {
		const double kleff = requirePositive(
		    material->m_paraTransport[Material::MP_KLEFF],
		    "Require KLEFF parameter for denormalization of Kl_Thetal spline.",
		    "Invalid KLEFF value (%1 s) for denormalization of Kl_Thetal spline, must be > 0 s.", FUNC_ID);
		scaleAndShift(m_functions[F_lgKl], thetaEff, std::log10(kleff), "Denormalizing Kl(Theta_l) spline.\n",
		              FUNC_ID);
	}
	if (isNormalised(m_functions[F_lgDl], true)) {
		const double dleff = requirePositive(
		    material->m_paraTransport[Material::MP_DLEFF],
		    "Require DLEFF parameter for denormalization of Dl_Thetal spline.",
		    "Invalid DLEFF value (%1 m2/s) for denormalization of Dl_Thetal spline, must be > 0 m2/s.",
		    FUNC_ID);
		scaleAndShift(m_functions[F_lgDl], thetaEff, std::log10(dleff), "Denormalizing Dl(Theta_l) spline.\n",
		              FUNC_ID);
	}
	// lgKv: log10(Kv / Kv_dry) over Theta_l / THETA_POR, Kv_dry the still-air value
	if (isNormalised(m_functions[F_lgKv], false)) {
		const double mew = requirePositive(
		    material->m_paraTransport[Material::MP_MEW],
		    "Require MEW parameter for denormalization of Kv_Thetal spline.",
		    "Invalid MEW value (%1 -) for denormalization of Kv_Thetal spline, must be > 0.", FUNC_ID);
		const double thetaPor = material->m_paraStorage[Material::MP_THETA_POR].value;
		const double kvDry = ARX::DV_AIR / (mew * ARX::R_VAPOR * ARX::T_REF_23);
		scaleAndShift(m_functions[F_lgKv], thetaPor, std::log10(kvDry), "Denormalizing Kv(Theta_l) spline.\n",
		              FUNC_ID);
	}
}

void MoistureTransport::checkLiquidFunctionMonotony(const Material* material) {
	const char* const FUNC_ID = "[MoistureTransport::checkLiquidFunctionMonotony]";
	const bool kl = m_liquidModel == LM_KL;
	if (!kl && m_liquidModel != LM_DL)
		return;
	const ARX::LinearSpline& s = m_functions[kl ? F_lgKl : F_lgDl];
	for (unsigned int i = 0; i + 1 < s.size(); ++i) {
		// x increases strictly, so a falling interval is one whose y falls
		if (!(s.m_y[i + 1] < s.m_y[i]))
			continue;
		ARX::FormatString msg(
		    kl ? "Check for monotonic liquid conductivity function failed for material '%1'. "
		         "Invalid spline data for lgKl(Thetal), found negative slope in interval #%2."
		       : "Check for monotonic liquid conductivity function failed for material '%1'. "
		         "Invalid spline data for lgDl(Thetal), found negative slope in interval #%2.");
		// A material embedded in a project file has no file name; its name
		// stands in then.
		if (kl || material->m_filename.str().empty())
			msg.arg(material->m_identification.m_name);
		else
			msg.arg(material->m_filename.filename().str());
		msg.arg(i);
		if (Material::m_useStrictConsistencyChecking)
			throw ARX::Exception(msg, FUNC_ID);
		ARX::ARX_Message(msg, ARX::MSG_WARNING, FUNC_ID, 1);
		return;
	}
}

void MoistureTransport::generateKichhoffPotential(const Material* material) {
	const char* const FUNC_ID = "[MoistureTransport::prepareKichhoffPotential]";
	ARX::ARX_Message("Generating Kirchhoff potential functions.\n", ARX::MSG_PROGRESS, FUNC_ID, 3);
	ARX::IndentationGuard indentation;
	try {
		std::vector<double> Th{0}, P{0};
		if (m_liquidModel == LM_KL) {
			// Psi = integral of Kl over pl, trapezoids on a logarithmic
			// pressure grid from -1e10 Pa to -1 Pa.
			ARX::ARX_Message("Converting: Kl -> Psi\n", ARX::MSG_PROGRESS, FUNC_ID, 3);
			const ARX::LinearSpline& lgKl = m_functions[F_lgKl];
			double plPrev = -1e10;
			double thetaPrev = retention(material, plPrev);
			double kPrev = ARX::f_pow10(lgKl.value(thetaPrev));
			for (int i = 1; i <= 1000; ++i) {
				const double pl = -std::pow(10.0, 10 - 0.01 * i);
				const double theta = retention(material, pl);
				const double k = ARX::f_pow10(lgKl.value(theta));
				const double psi = P.back() + (k + kPrev) * 0.5 * (pl - plPrev);
				// pressure steps that do not raise the water content are
				// bridged by the next trapezoid from the last kept state
				if (theta > Th.back()) {
					Th.push_back(theta);
					P.push_back(psi);
					plPrev = pl;
					thetaPrev = theta;
					kPrev = k;
				}
			}
			// the rest up to saturation with the last conductivity
			const double thetaEff = material->m_paraStorage[Material::MP_THETA_EFF].value;
			if (thetaEff - thetaPrev > 1e-6) {
				Th.push_back(thetaEff);
				P.push_back(P.back() + kPrev * (0 - plPrev));
			}
			// a point above saturation, where the retention continues linearly
			Th.push_back(retention(material, 200000));
			P.push_back(P.back() + kPrev * 200000);
		}
		else if (m_liquidModel == LM_DL) {
			// Psi = integral of rho_w Dl over Theta_l, trapezoids over the
			// table's points; the first point's value is not used.
			ARX::ARX_Message("Converting: Dl -> Psi\n", ARX::MSG_PROGRESS, FUNC_ID, 3);
			const ARX::LinearSpline& lgDl = m_functions[F_lgDl];
			double xPrev = 0;
			double dPrev = 0;
			for (unsigned int i = 1; i < lgDl.size(); ++i) {
				const double x = lgDl.m_x[i];
				const double d = ARX::f_pow10(lgDl.m_y[i] + 3);
				P.push_back(P.back() + (dPrev + d) * 0.5 * (x - xPrev));
				Th.push_back(x);
				xPrev = x;
				dPrev = d;
			}
			const double thetaEnd = retention(material, 1000);
			Th.push_back(thetaEnd);
			P.push_back(P.back() + dPrev * (thetaEnd - xPrev));
		}
		else
			return;
		m_kirchhoffPotential.setValues(Th, P);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error while generating Psi spline!", FUNC_ID);
	}
	if (!m_kirchhoffPotential.m_valid)
		throw ARX::Exception("Error while generating Psi spline!", FUNC_ID);
}

void MoistureTransport::clear() {
	MaterialFunctionBase::clear();
	m_liquidModel = LM_NONE;
	m_vaporModel = VM_NONE;
	for (ARX::LinearSpline& s : m_functions)
		s.clear();
	m_kirchhoffPotential.clear();
}

void MoistureTransport::read(const std::vector<std::string>& lines) {
	SectionReadRules rules("MoistureTransport::Functions", m_functions, NUM_F, READ_LOCATION);
	rules.acceptModelLines = true;
	rules.tooFewLinesMessage = "Error reading data for function '%1' because too less lines left.";
	readSection(lines, rules, "Error reading moisture transport material data!");
}

void MoistureTransport::read(const std::string& text) {
	SectionReadRules rules("MoistureTransport::Functions", m_functions, NUM_F, READ_LOCATION);
	rules.acceptModelLines = true;
	rules.splineErrorText = "Error reading data for function '%1' while %2.";
	readSection(text, rules, "Error reading moisture transport material data!");
}

void MoistureTransport::write(std::ostream& out, unsigned int indent, MaterialDirection direction,
                              bool writeAll) const {
	writeSection(
	    out, indent, direction, writeAll,
	    {6, true, "MoistureTransport::Functions", m_functions, NUM_F, 0, "[MoistureTransport::write]", -1});
}

void MoistureTransport::writeBinary(std::ostream& out) const {
	for (const ARX::LinearSpline& s : m_functions)
		s.writeBinary(out);
	writeModelsBinary(out);
}

void MoistureTransport::readBinary(std::istream& in) {
	for (ARX::LinearSpline& s : m_functions)
		s.readBinary(in);
	readModelsBinary(in);
}

} // namespace MM
