/*
 * Evaluates a material's moisture retention: the liquid water content Theta_l from the liquid
 * pressure pl, and back. prepareCalculation picks one of three sources: a Theta_l(log10 pC) table,
 * a Theta_l(RH) sorption isotherm, or a GAUSS model sampled into that same table. It must run
 * before any evaluation: it scales normalized tables by THETA_EFF, stretches the dry end to pC
 * 1e12 Pa, prepares the bridge near saturation or the inverse isotherm, and sets m_storageType,
 * which Thetal_pl and pl_Thetal test on every call. The inverse uses a tabulated pC(Theta_l) when
 * present, otherwise a secant search finished by a bracketing solver. Above saturation both
 * directions follow a line of slope m_slopeAboveSaturation.
 */
#include "mm/MM_MoistureStorage.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/RepeatedMessages.h"
#include "arx/math.h"
#include "mm/MM_KeywordList.h"
#include "mm/MM_Material.h"
#include "mm/MM_MrcGAUSS.h"
#include "mm/MM_SectionWriting.h"

// The evaluations rely on exact comparisons (pl == 0, Theta_l == 0) and on
// NaN propagating through them; value-changing optimisations would break both.
#if defined(__FAST_MATH__)
#error "The material model must not be built with -ffast-math."
#endif

namespace MM {

namespace {

const char* const READ_LOCATION = "[MoistureStorage::read]";
const char* const PREPARE_LOCATION = "[MoistureStorage::prepareCalculation]";

/// Bridge between the tabulated curve and saturation: from -100 Pa to 0 Pa.
const double PL_BRIDGE = -100;
/// Passes of the iterative inverse, plus one.
const unsigned int MAX_MRC_ITERATIONS = 50;
/// Driest point of every retention curve: pC = 1e12 Pa.
const double X_DRY = 12;

// Failures of the evaluations are built out of line, away from the hot path.
[[noreturn]] __attribute__((noinline, cold)) void throwNotPrepared(const char* message,
                                                                   const char* location) {
	throw ARX::Exception(message, location);
}

// A state the curve cannot hold fails at every evaluation: the warning is
// given the first times of a run and counted after that.
__attribute__((noinline, cold)) void warnNotConverged() {
	ARX::RepeatedMessages::give(
	    "Error converging on rMRC calculation with given number of iteration. Returning best bet so "
	    "far (may lead to Newton convergence errors).",
	    ARX::MSG_WARNING, "[MoistureStorage::pC_Thetal_iterative]", 1);
}

/// Rebuilds a spline from copies of its points (setValues must not read
/// the vectors it replaces).
void rebuild(ARX::LinearSpline& spline, std::vector<double> x, std::vector<double> y) {
	spline.setValues(x, y);
}

/// Names a material in messages: its English name (else the whole name
/// text), else its file.
std::string materialLabel(const Material* material) {
	const std::string name = material->m_identification.m_name.string("en", true);
	return name.empty() ? material->m_filename.str() : name;
}

} // namespace

// Counts the curve evaluations of both iterative solvers over all instances; nothing in this file
// resets it.
std::uint64_t MoistureStorage::GLOBAL_MRC_ITERATIONS = 0;

double MoistureStorage::Thetal_pl(double pl, double T) const {
	// Only the two spline types can be evaluated; m_storageType stays MST_NONE until
	// prepareCalculation succeeds, so an unprepared or failed object throws here.
	if (m_storageType != MST_PC_SPLINE && m_storageType != MST_RH_SPLINE)
		throwNotPrepared("Unsupported type of moisture storage function or missing initialisation.",
		                 "[MoistureStorage::Thetal_pl]");
	// Saturation is returned exactly; -0.0 compares equal to 0 and takes this branch too.
	if (pl == 0)
		return m_thetaEff;
	if (m_storageType == MST_PC_SPLINE) {
		// Below -100 Pa the table is read at log10 pC, e.g. pl = -1e6 Pa is read at x = 6.
		if (pl < PL_BRIDGE)
			return m_functions[F_Theta_l_pC_de].value(ARX::f_log10(-pl));
		// -100 Pa itself belongs to the bridge
		if (pl < 0)
			return m_transferFunction.Thetal_pl(pl);
	}
	else if (pl < 0) {
		// The isotherm type maps every negative pl to a relative humidity at T; pl > 0 falls
		// through to the line above saturation.
		return m_functions[F_Theta_l_RH].value(relativeHumidityOfPl(pl, T));
	}
	// above saturation
	return m_thetaEff + m_slopeAboveSaturation * pl;
}

double MoistureStorage::pl_Thetal(double Theta_l, double T, double plStart) const {
	if (m_storageType != MST_PC_SPLINE && m_storageType != MST_RH_SPLINE)
		throwNotPrepared("Unsupported type of moisture storage function or missing initialization.",
		                 "[MoistureStorage::pl_Thetal]");
	// linear continuation above saturation
	if (Theta_l >= m_thetaRef)
		return (Theta_l - m_thetaRef) / m_slopeAboveSaturation + m_plRef;

	// Example of the line above: with m_thetaRef 0.3, m_plRef 0 and the default slope 1e-7,
	// Theta_l 0.3001 gives 0.0001 / 1e-7 = 1000 Pa.
	if (m_storageType == MST_PC_SPLINE) {
		// The tabulated inverse gives log10 pC, so the result is -10^value; a value of 5 gives
		// -1e5 Pa.
		const ARX::LinearSpline& inverse = m_functions[F_pC_Theta_l_de];
		if (inverse.size() != 0)
			return -ARX::f_pow10(inverse.value(Theta_l));
		// A start pressure below -1 Pa seeds the search at its decade, e.g. -1e4 Pa gives 4;
		// otherwise the search starts at 0 and is lifted to its lower bound.
		const double xStart = plStart < -1 ? ARX::f_log10(-plStart) : 0;
		return -ARX::f_pow10(pC_Thetal_iterative(Theta_l, xStart));
	}

	// sorption isotherm: Kelvin relation, limited to [T MIN_PC_T, -1 Pa]
	if (m_rhFromThetal.size() == 0)
		return 0;
	// RH is read from the swapped isotherm built in prepareCalculation and converted to pl at T.
	return liquidPressureOfRH(m_rhFromThetal.value(Theta_l), T);
}

// Solves curve(x) = Theta_l for x = log10 pC and returns x; pl_Thetal turns it into -10^x Pa.
double MoistureStorage::pC_Thetal_iterative(double Theta_l, double xStart) const {
	// a dry material: pC = 1e14 Pa
	if (Theta_l == 0)
		return 14;
	const ARX::LinearSpline& curve = m_functions[F_Theta_l_pC_de];
	// The lower bound of the search is log10(-m_plRef) when the reference lies below 0 Pa, e.g. 2
	// for -100 Pa, and 0 otherwise; no step goes left of it.
	const double lo = m_plRef < 0 ? ARX::f_log10(-m_plRef) : 0;
	double x = std::max(lo + 1e-12, xStart);
	double xPrev = 0;
	double fPrev = 0;
	double xNew = x;
	// The curve falls with pC: f > 0 left of the root, f < 0 right of it.
	// The points of each side closest to the root are kept as a bracket.
	double xWet = 0, fWet = 0, xDry = 0, fDry = 0;
	bool haveWet = false, haveDry = false;
	// k counts passes; the break below ends the loop after MAX_MRC_ITERATIONS - 1 = 49 of them.
	for (unsigned int k = 1;; ++k) {
		++GLOBAL_MRC_ITERATIONS;
		const double f = curve.value(x) - Theta_l;
		if (f == 0)
			return x;
		// Each pass may tighten the bracket: the wet side keeps the largest x still above Theta_l,
		// the dry side the smallest x below it.
		if (f > 0 && (!haveWet || x > xWet)) {
			xWet = x;
			fWet = f;
			haveWet = true;
		}
		else if (f < 0 && (!haveDry || x < xDry)) {
			xDry = x;
			fDry = f;
			haveDry = true;
		}
		// The first pass has no previous point, so a second point, a relative 1e-10 plus 1e-12 to
		// the right, supplies the slope; for x = 4 that point is 4 + 4e-10 + 1e-12.
		if (k == 1) {
			xPrev = x + 1e-10 * x + 1e-12;
			fPrev = curve.value(xPrev) - Theta_l;
		}
		// secant step, at most 1.1 decades
		double dx = -f / (f - fPrev + 1e-20) * (x - xPrev);
		// The 1e-20 above keeps the secant finite where the curve is flat and f equals fPrev; the
		// clamp then cuts a step of, say, 3 decades to 1.1.
		dx = std::min(1.1, std::max(-1.1, dx));
		xNew = std::max(lo, x + dx);
		// The step is measured against 1e-10 |x| + 1e-12; at x = 5, a step under about 5e-10
		// counts as converged and the new point is returned.
		const double relStep = (xNew - x) / (1e-10 * std::fabs(x) + 1e-12);
		if (relStep * relStep < 1)
			return xNew;
		xPrev = x;
		fPrev = f;
		x = xNew;
		// The test comes after the update, so k = 49 is the last pass.
		if (k + 1 == MAX_MRC_ITERATIONS)
			break;
	}
	// Secant steps can cycle between a flat and a steep part of the curve
	// (a brick, almost flat up to pC 1e4 Pa, started cold at -100 Pa). When
	// the root has been bracketed, finish with the Illinois variant of
	// regula falsi, which always converges on a monotone curve.
	if (haveWet && haveDry)
		return pC_bracketed(curve, Theta_l, xWet, fWet, xDry, fDry);
	// Without points on both sides there is no bracket, so the last secant estimate is returned
	// after the warning.
	warnNotConverged();
	return xNew;
}

// Refines a bracket that holds the root, with xWet left of it and xDry right of it, and returns
// log10 pC.
double MoistureStorage::pC_bracketed(const ARX::LinearSpline& curve, double Theta_l, double xWet, double fWet,
                                     double xDry, double fDry) const {
	ARX::IllinoisBracket bracket{xWet, fWet, xDry, fDry};
	// x starts at the wet end, which is not a proposal of the bracket, so the step test is skipped
	// on the first pass.
	double x = xWet;
	for (unsigned int k = 1; k < MAX_MRC_ITERATIONS; ++k) {
		const double xNew = bracket.next();
		const double relStep = (xNew - x) / (1e-10 * std::fabs(x) + 1e-12);
		x = xNew;
		if (relStep * relStep < 1 && k > 1)
			return x;
		// Only evaluations actually made are counted, in the same counter as the secant search.
		++GLOBAL_MRC_ITERATIONS;
		const double f = curve.value(x) - Theta_l;
		if (f == 0)
			return x;
		bracket.take(x, f);
		// The search also stops once the two bracket ends lie within the same
		// relative-plus-absolute tolerance as the step test.
		if (bracket.xNegative - bracket.xPositive < 1e-10 * std::fabs(x) + 1e-12)
			return x;
	}
	// Running out of passes keeps the last proposal and gives the same warning as the secant
	// search.
	warnNotConverged();
	return x;
}

// Prepares one storage source, in this order of precedence: the Theta_l(pC) table, then the
// isotherm, then a single model block.
void MoistureStorage::prepareCalculation(const Material* material) {
	// The reset comes first, so every early return and every failure below leaves the object
	// unprepared and the evaluations throwing.
	m_storageType = MST_NONE;
	m_slopeAboveSaturation = 1e-7;
	ARX::ARX_Message("Initializing moisture storage functions.\n", ARX::MSG_PROGRESS, PREPARE_LOCATION, 3);
	ARX::IndentationGuard indentation;
	// air holds no liquid water
	if (material->m_identification.m_flags & MaterialIdentification::AIR)
		return;
	try {
		// Scaling runs before the THETA_EFF check, since it acts only on a positive THETA_EFF.
		denormalize(material);
		if (!checkStorageParameter(material, Material::MP_THETA_EFF, "moisture storage models",
		                           PREPARE_LOCATION, 1e-20, 1.7976931348623157e308))
			return;
		m_thetaEff = material->m_paraStorage[Material::MP_THETA_EFF].value;

		ARX::LinearSpline& curve = m_functions[F_Theta_l_pC_de];
		ARX::LinearSpline& isotherm = m_functions[F_Theta_l_RH];
		// A present table wins even when an isotherm or a model is given as well.
		if (curve.size() != 0) {
			// A table ending dry before pC = 1e12 Pa is stretched to reach it,
			// so that very dry states keep a falling curve.
			if (curve.m_y.back() == 0 && curve.m_x.back() < X_DRY) {
				// Only the last x moves: a table ending at (10, 0) then ends at (12, 0). The
				// inverse's first point belongs to Theta_l = 0, so its pC is moved to 12 to match.
				std::vector<double> x = curve.m_x;
				x.back() = X_DRY;
				rebuild(curve, x, curve.m_y);
				ARX::LinearSpline& inverse = m_functions[F_pC_Theta_l_de];
				if (inverse.size() != 0) {
					std::vector<double> y = inverse.m_y;
					y.front() = X_DRY;
					rebuild(inverse, inverse.m_x, y);
				}
			}
			// The transfer function covers -100 Pa to 0 Pa and joins the table to saturation.
			m_transferFunction.init(curve, m_slopeAboveSaturation, m_thetaEff);
			m_storageType = MST_PC_SPLINE;
		}
		else if (isotherm.size() != 0) {
			// The axes are swapped to give RH as a function of Theta_l.
			m_rhFromThetal.setValues(isotherm.m_y, isotherm.m_x);
			// pl_Thetal needs RH(Theta_l), which exists only for a rising isotherm
			if (!m_rhFromThetal.m_valid)
				throw ARX::Exception(
				    ARX::FormatString("The sorption isotherm Theta_l(RH) of material '%1' does not "
				                      "rise strictly, so it has no inverse RH(Theta_l).")
				        .arg(materialLabel(material)),
				    PREPARE_LOCATION);
			m_storageType = MST_RH_SPLINE;
		}
		else {
			// With no table, no isotherm and no model, preparation ends quietly with MST_NONE.
			if (m_modelData.empty())
				return;
			if (m_modelData.size() > 1)
				throw ARX::Exception(
				    "There must not be more than one moisture storage model parameter section.",
				    PREPARE_LOCATION);
			const std::string& modelType = m_modelData.begin()->first;
			if (!KeywordList::KeywordExists("MoistureStorage::ModelTypes", modelType)) {
				ARX::ARX_Message(ARX::FormatString("Unknown MRC model type '%1'.").arg(modelType),
				                 ARX::MSG_WARNING, PREPARE_LOCATION, 3);
				return;
			}
			// Enumeration 0 is the type built by generateFromGauss; any other known type only
			// reports an error and leaves MST_NONE without throwing.
			if (KeywordList::Enumeration("MoistureStorage::ModelTypes", modelType) == 0) {
				generateFromGauss(m_modelData.begin()->second);
				m_storageType = MST_PC_SPLINE;
			}
			else
				ARX::ARX_Message("VAN GENUCHTEN Model is recognized, but not supported yet.", ARX::MSG_ERROR,
				                 PREPARE_LOCATION, -1);
		}

		// Only the table type has the two-way pair that doReverseCheck compares.
		if (m_storageType == MST_PC_SPLINE)
			doReverseCheck();
		// This gives warnings only; the chosen type stays.
		checkLimits(material);

		if (curve.size() != 0 || isotherm.size() != 0) {
			// This is the reference for the linear part of pl_Thetal: saturation at 0 Pa, where
			// Thetal_pl returns THETA_EFF.
			m_thetaRef = m_thetaEff;
			m_plRef = 0;
		}
		else {
			// no curve to take a reference from: fails unless a model was prepared
			m_thetaRef = Thetal_pl(PL_BRIDGE, ARX::T_DEFAULT);
			m_plRef = PL_BRIDGE;
		}
	}
	catch (ARX::Exception& ex) {
		// A failure after the type was set must not leave that type in place, so it is reset
		// before rethrowing.
		m_storageType = MST_NONE;
		throw ARX::Exception(ex, "Error initializing moisture storage functionality for calculation.",
		                     PREPARE_LOCATION);
	}
}

// Samples the GAUSS model into the Theta_l(pC) table and prepares the bridge from it; setData
// takes m_thetaEff, so that value must already be set.
void MoistureStorage::generateFromGauss(const ModelDataContainer& block) {
	MrcGAUSS model;
	model.setData(m_thetaEff, block);
	model.m_tolerance = 1e-7;
	ARX::ARX_Message("Generating MRC spline data from GAUSS model.\n", ARX::MSG_PROGRESS, PREPARE_LOCATION,
	                 2);
	ARX::IndentationGuard indentation;

	ARX::LinearSpline& curve = m_functions[F_Theta_l_pC_de];
	curve.clear();
	curve.generate(model, 0, 10, 1e-5, 1e-4, 10000, false);
	std::vector<double> x = curve.m_x;
	std::vector<double> y = curve.m_y;
	// The sampled table gets a final dry point (12, 0), so it ends at pC 1e12 Pa like a stretched
	// table.
	x.push_back(X_DRY);
	y.push_back(0);
	curve.setValues(x, y);
	ARX::ARX_Message(ARX::FormatString("MRC spline generated with %1 points.\n").arg(curve.size()),
	                 ARX::MSG_PROGRESS, PREPARE_LOCATION, 2);
	m_transferFunction.init(curve, m_slopeAboveSaturation, m_thetaEff);
}

void MoistureStorage::denormalize(const Material* material) {
	const char* const location = "[MoistureStorage::denormalize]";
	const ARX::Parameter& thetaEff = material->m_paraStorage[Material::MP_THETA_EFF];
	// Without a usable THETA_EFF the preparation stops at its check; the
	// tables stay as read, so that the material can be written back.
	if (thetaEff.name.empty() || !(thetaEff.value > 0))
		return;
	// A repeated preparation finds a scaled table starting at THETA_EFF, so it scales again only
	// when THETA_EFF lies within 0.001 of 1.
	const double factor = thetaEff.value;
	const auto near = [](double a, double b) { return std::fabs(a - b) <= 0.001; };

	ARX::LinearSpline& curve = m_functions[F_Theta_l_pC_de];
	// A table counts as normalized when it starts at x = 0 with Theta_l = 1 and ends at Theta_l =
	// 0, each within 0.001. With THETA_EFF 0.25, its values then run from 0.25 down to 0.
	if (curve.size() != 0 && near(curve.m_x.front(), 0) && near(curve.m_y.back(), 0) &&
	    near(curve.m_y.front(), 1)) {
		ARX::ARX_Message("Denormalizing Theta_l(pC) spline.\n", ARX::MSG_PROGRESS, location, 2);
		std::vector<double> y = curve.m_y;
		for (double& v : y)
			v *= factor;
		rebuild(curve, curve.m_x, y);
	}
	ARX::LinearSpline& inverse = m_functions[F_pC_Theta_l_de];
	// The inverse is tested on its own axes, Theta_l from 0 to 1 and a last pC of 0, and its
	// Theta_l values are scaled.
	if (inverse.size() != 0 && near(inverse.m_x.front(), 0) && near(inverse.m_y.back(), 0) &&
	    near(inverse.m_x.back(), 1)) {
		ARX::ARX_Message("Denormalizing pC(Theta_l) spline.\n", ARX::MSG_PROGRESS, location, 2);
		std::vector<double> x = inverse.m_x;
		for (double& v : x)
			v *= factor;
		rebuild(inverse, x, inverse.m_y);
	}
}

// Reports table shapes the evaluations rely on, as warnings only; nothing is changed.
void MoistureStorage::checkLimits(const Material* /*material*/) {
	const char* const location = "[MoistureStorage::checkLimits]";
	ARX::ARX_Message("Checking parameter and function limits.\n", ARX::MSG_PROGRESS, location, 3);
	ARX::IndentationGuard indentation;
	const auto warn = [location](const ARX::FormatString& text) {
		ARX::ARX_Message(text, ARX::MSG_WARNING, location, 3);
	};
	const auto near = [](double a, double b) { return std::fabs(a - b) <= 0.001; };

	if (m_storageType == MST_PC_SPLINE) {
		const ARX::LinearSpline& curve = m_functions[F_Theta_l_pC_de];
		// Theta_l must not rise with pC; each rising interval is named by its index.
		for (std::size_t i = 0; i < curve.m_slope.size(); ++i)
			if (curve.m_slope[i] > 0)
				warn(ARX::FormatString(
				         "Invalid spline data for Theta_l(pC), found positive slope in interval #%1.")
				         .arg(static_cast<unsigned int>(i)));
		if (!near(curve.m_y.front(), m_thetaEff))
			warn(ARX::FormatString(
			         "Material has an invalid Theta_l(pC) spline: the maximum Theta_l value (%1 m3/m3) "
			         "must be equal to 'THETA_EFF' (%2 m3/m3)!")
			         .arg(curve.m_y.front())
			         .arg(m_thetaEff));
		// The dry end is tested exactly, while the other ends allow 0.001.
		if (curve.m_y.back() != 0)
			warn(ARX::FormatString("Material has an invalid Theta_l(pC) spline: the minimum Thetal value (%1 "
			                       "m3/m3) must be zero!")
			         .arg(curve.m_y.back()));
		if (!near(curve.m_x.front(), 0))
			warn(ARX::FormatString("Material has an invalid Theta_l(pC) spline: the minimum pC value (%1 "
			                       "logPa) must be zero!")
			         .arg(curve.m_x.front()));

		const ARX::LinearSpline& inverse = m_functions[F_pC_Theta_l_de];
		if (inverse.size() != 0) {
			// The inverse must fall strictly, so a flat interval also warns.
			for (std::size_t i = 0; i < inverse.m_slope.size(); ++i)
				if (inverse.m_slope[i] >= 0)
					warn(ARX::FormatString(
					         "Invalid spline data for pC(Theta_l), found positive slope in interval #%1.")
					         .arg(static_cast<unsigned int>(i)));
			if (!near(inverse.m_x.back(), m_thetaEff))
				warn(ARX::FormatString(
				         "Material has an invalid pC(Theta_l) spline: the maximum Thetal value (%1 "
				         "m3/m3) must be equal to 'THETA_EFF' (%2 m3/m3)!")
				         .arg(inverse.m_x.back())
				         .arg(m_thetaEff));
			if (!near(inverse.m_x.front(), 0))
				warn(ARX::FormatString("Material has an invalid pC(Theta_l) spline: the minimum Thetal value "
				                       "(%1 m3/m3) must be zero!")
				         .arg(inverse.m_x.front()));
			if (!near(inverse.m_y.back(), 0))
				warn(ARX::FormatString("Material has an invalid pC(Theta_l) spline: the minimum pC value (%1 "
				                       "logPa) must be zero!")
				         .arg(inverse.m_y.back()));
		}
	}
	else if (m_storageType == MST_RH_SPLINE) {
		const ARX::LinearSpline& isotherm = m_functions[F_Theta_l_RH];
		// For the isotherm and its swapped form, a falling interval warns; flat intervals pass.
		for (std::size_t i = 0; i < isotherm.m_slope.size(); ++i)
			if (isotherm.m_slope[i] < 0)
				warn(ARX::FormatString(
				         "Invalid spline data for Theta_l(rh), found negative slope in interval #%1.")
				         .arg(static_cast<unsigned int>(i)));
		for (std::size_t i = 0; i < m_rhFromThetal.m_slope.size(); ++i)
			if (m_rhFromThetal.m_slope[i] < 0)
				warn(ARX::FormatString(
				         "Invalid spline data for rh(Theta_l), found negative slope in interval #%1.")
				         .arg(static_cast<unsigned int>(i)));
	}
}

// Runs each table point through the other table and counts differences over 0.001, in log10 pC in
// the first pass and in m3/m3 in the second; the result is messages only.
void MoistureStorage::doReverseCheck() const {
	const char* const location = "[MoistureStorage::doReverseCheck]";
	const ARX::LinearSpline& curve = m_functions[F_Theta_l_pC_de];
	const ARX::LinearSpline& inverse = m_functions[F_pC_Theta_l_de];
	if (inverse.size() == 0)
		return;
	ARX::ARX_Message("Performing consistency check between storage functions.\n", ARX::MSG_PROGRESS, location,
	                 3);
	ARX::IndentationGuard indentation;

	unsigned int errors = 0;
	for (std::size_t i = 0; i < curve.m_x.size(); ++i) {
		const double pCBack = inverse.value(curve.m_y[i]);
		if (std::fabs(pCBack - curve.m_x[i]) > 0.001) {
			ARX::ARX_Message(ARX::FormatString("pC = %1 -> Theta_l = %2 m3/m3 --(rMRC)-> pC = %3.\n")
			                     .arg(curve.m_x[i])
			                     .arg(curve.m_y[i])
			                     .arg(pCBack),
			                 ARX::MSG_PROGRESS, location, 3);
			++errors;
		}
	}
	if (errors > 0)
		ARX::ARX_Message(
		    ARX::FormatString("Material may have inconsistant Theta_l(pC) and pC(Theta_l) functions (%1 "
		                      "errors in rMRC check).")
		        .arg(errors),
		    ARX::MSG_WARNING, location, 3);

	// The count restarts, so each direction reports its own total.
	errors = 0;
	for (std::size_t i = 0; i < inverse.m_x.size(); ++i) {
		const double thetaBack = curve.value(inverse.m_y[i]);
		if (std::fabs(thetaBack - inverse.m_x[i]) > 0.001) {
			ARX::ARX_Message(ARX::FormatString("Theta_l = %1 m3/m3 -> pC = %2 --(MRC)-> Theta_l = %3 m3/m3\n")
			                     .arg(inverse.m_x[i])
			                     .arg(inverse.m_y[i])
			                     .arg(thetaBack),
			                 ARX::MSG_PROGRESS, location, 3);
			++errors;
		}
	}
	if (errors > 0)
		ARX::ARX_Message(
		    ARX::FormatString("Material may have inconsistant Theta_l(pC) and pC(Theta_l) functions (%1 "
		                      "errors in MRC check).")
		        .arg(errors),
		    ARX::MSG_WARNING, location, 3);
}

// After this the object is unprepared, and prepareCalculation must run again before any
// evaluation.
void MoistureStorage::clear() {
	MaterialFunctionBase::clear();
	m_storageType = MST_NONE;
	m_slopeAboveSaturation = 1e-7;
	for (ARX::LinearSpline& s : m_functions)
		s.clear();
}

void MoistureStorage::read(const std::vector<std::string>& lines) {
	SectionReadRules rules("MoistureStorage::Functions", m_functions, NUM_F, READ_LOCATION);
	// These rules also let the section hold model blocks besides the function tables.
	rules.acceptModelLines = true;
	readSection(lines, rules, "Error reading moisture storage material data!");
}

void MoistureStorage::read(const std::string& text) {
	SectionReadRules rules("MoistureStorage::Functions", m_functions, NUM_F, READ_LOCATION);
	rules.acceptModelLines = true;
	readSection(text, rules, "Error reading moisture storage material data!");
}

void MoistureStorage::write(std::ostream& out, unsigned int indent, MaterialDirection direction,
                            bool writeAll) const {
	writeSection(
	    out, indent, direction, writeAll,
	    {5, false, "MoistureStorage::Functions", m_functions, NUM_F, 12, "[MoistureStorage::write]", 1});
}

void MoistureStorage::writeBinary(std::ostream& out) const {
	// Writes each of the NUM_F tables in index order, then the model blocks; readBinary reads them
	// in the same order.
	for (const ARX::LinearSpline& s : m_functions)
		s.writeBinary(out);
	writeModelsBinary(out);
}

void MoistureStorage::readBinary(std::istream& in) {
	for (ARX::LinearSpline& s : m_functions)
		s.readBinary(in);
	readModelsBinary(in);
}

} // namespace MM
