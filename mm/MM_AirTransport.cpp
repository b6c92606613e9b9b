/*
 * Reads, writes and prepares the air permeability of one material direction. Text and binary input
 * fill the single Kg(Theta_l) spline. prepareCalculation then takes KG and the pore volume from
 * the owning Material and picks either the spline or the standard model. For a spline it also runs
 * checkLimits, so Kg_Thetal can later evaluate without checks. denormalize rescales a spline that
 * was given relative to THETA_POR and KG. The binary form writes the splines and then the models,
 * and readBinary reads them back in the same order.
 */
#include "mm/MM_AirTransport.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/MultiLanguageString.h"
#include "arx/Unit.h"
#include "mm/MM_KeywordList.h"
#include "mm/MM_Material.h"
#include "mm/MM_SectionWriting.h"

namespace MM {

namespace {

// Location tags that go with every message and exception, naming the method that raised it.
const char* const READ_LOCATION = "[AirTransport::read]";
const char* const PREPARE_LOCATION = "[AirTransport::prepareCalculation]";
const char* const LIMITS_LOCATION = "[AirTransport::checkLimits]";
const char* const DENORMALIZE_LOCATION = "[AirTransport::denormalize]";

/// Tolerance of the function checks and of the relative-form test [m3/m3] or [-].
const double TOLERANCE = 0.001;

// Absolute distance, not relative: with TOLERANCE 0.001, near(0.3505, 0.35) is true and
// near(0.352, 0.35) is false.
bool near(double a, double b) { return std::fabs(a - b) <= TOLERANCE; }

/// Name of the material for messages: the English text, else the whole text.
std::string materialName(const Material* material) {
	return material->m_identification.m_name.string("en", true);
}

} // namespace

// Resets m_modelKind to AM_NONE, so Kg_Thetal returns 0 until prepareCalculation chooses a model
// again.
void AirTransport::clear() {
	MaterialFunctionBase::clear();
	m_modelKind = AM_NONE;
	for (ARX::LinearSpline& s : m_functions)
		s.clear();
}

void AirTransport::read(const std::vector<std::string>& lines) {
	// The function keyword is looked up under the category "AirTransport::Functions" in the
	// keyword table, and failures are wrapped with the given message.
	readSection(lines, SectionReadRules("AirTransport::Functions", m_functions, NUM_F, READ_LOCATION),
	            "Error reading air transport data!");
}

void AirTransport::read(const std::string& text) {
	readSection(text, SectionReadRules("AirTransport::Functions", m_functions, NUM_F, READ_LOCATION),
	            "Error reading air transport data!");
}

void AirTransport::write(std::ostream& out, unsigned int indent, MaterialDirection direction,
                         bool writeAll) const {
	writeSection(out, indent, direction, writeAll,
	             {8, true, "AirTransport::Functions", m_functions, NUM_F, 0, "[AirTransport::write]", 1});
}

void AirTransport::prepareCalculation(Material* material, MaterialDirection direction) {
	// Set before any early return, so an air-tight material leaves this direction at AM_NONE and
	// Kg_Thetal yields 0.
	m_modelKind = AM_NONE;
	ARX::ARX_Message("Initializing air transport functions.\n", ARX::MSG_PROGRESS, PREPARE_LOCATION, 3);
	ARX::IndentationGuard indent;
	std::uint32_t& flags = material->m_identification.m_flags;
	if (flags & MaterialIdentification::AIR_TIGHT)
		return;
	try {
		Material::ParaTransport id;
		// Each direction reads its own KG parameter: KG for U, KG_V for V and KG_W for W.
		switch (direction) {
		case MD_U:
			id = Material::MP_KG;
			break;
		case MD_V:
			id = Material::MP_KG_V;
			break;
		case MD_W:
			id = Material::MP_KG_W;
			break;
		default:
			throw ARX::Exception("Invalid value for material direction.", PREPARE_LOCATION);
		}
		const double largest = std::numeric_limits<double>::max();
		// KG must pass checkTransportParameter with bounds from 1e-20 up to the largest double;
		// otherwise the material is marked air-tight instead of failing.
		if (!checkTransportParameter(material, id, "standard airflow model", PREPARE_LOCATION, 1e-20,
		                             largest)) {
			// AIR_TIGHT holds for the whole material: callers then skip every direction
			flags |= MaterialIdentification::AIR_TIGHT;
			ARX::ARX_Message("No KG in base parameter section given. Material is set to air tight.",
			                 ARX::MSG_WARNING, PREPARE_LOCATION, 1);
			return;
		}
		m_kg0 = material->m_paraTransport[id].value;

		// THETA_POR takes precedence. THETA_EFF is the fallback, and an AIR material with neither
		// gets both written as 1 m3/m3 in its parameters.
		if (checkStorageParameter(material, Material::MP_THETA_POR, "standard airflow model",
		                          PREPARE_LOCATION, 1e-20, largest))
			m_thetaPor = material->m_paraStorage[Material::MP_THETA_POR].value;
		else if (checkStorageParameter(material, Material::MP_THETA_EFF, "standard airflow model",
		                               PREPARE_LOCATION, 1e-20, largest))
			m_thetaPor = material->m_paraStorage[Material::MP_THETA_EFF].value;
		else if (flags & MaterialIdentification::AIR) {
			// air is all pore space
			const ARX::Unit unit("m3/m3");
			material->m_paraStorage[Material::MP_THETA_POR].set(
			    KeywordList::Keyword("Material::ParaStorage", Material::MP_THETA_POR), 1.0, unit);
			material->m_paraStorage[Material::MP_THETA_EFF].set(
			    KeywordList::Keyword("Material::ParaStorage", Material::MP_THETA_EFF), 1.0, unit);
			m_thetaPor = 1;
		}
		else
			throw ARX::Exception("THETA_POR or THETA_EFF necessary for air flow model.", PREPARE_LOCATION);

		// An empty spline selects the standard model, which needs only m_kg0 and m_thetaPor;
		// otherwise the tabulated function is used and checked.
		m_modelKind = (m_functions[F_Kg_Theta_l].size() == 0) ? AM_STANDARD : AM_SPLINE;
		checkLimits(material);
	}
	catch (ARX::Exception& ex) {
		// The cause stays inside the new exception, so the caller sees both the failing check and
		// this context.
		throw ARX::Exception(ex, "Error initializing air transport functionality for calculation.",
		                     PREPARE_LOCATION);
	}
}

void AirTransport::checkLimits(const Material* material) const {
	if (m_modelKind != AM_SPLINE)
		return;
	const ARX::LinearSpline& kg = m_functions[F_Kg_Theta_l];
	const std::string name = materialName(material);
	// The spline must start within 0.001 of zero water content; an x of 0.002 at the first point
	// is refused.
	if (kg.m_x.front() > TOLERANCE)
		throw ARX::Exception(
		    ARX::FormatString("Material '%1' has an invalid Kg(Theta_l) spline:\nthe minimum "
		                      "Theta_l value (%2 m3/m3) should be zero!")
		        .arg(name)
		        .arg(kg.m_x.front(), 0, 'g', -1, ' '),
		    LIMITS_LOCATION);
	// Example: with THETA_POR 0.36 and a last x of 0.35, 0.359 > 0.35 throws; a last x of 0.3595
	// passes.
	if (m_thetaPor - TOLERANCE > kg.m_x.back())
		throw ARX::Exception(
		    ARX::FormatString("Material '%1' has an invalid Kg(Theta_l) spline:\nthe maximum "
		                      "Thetal value (%2 m3/m3) should be equal to 'THETA_POR' (%3 m3/m3)!")
		        .arg(name)
		        .arg(kg.m_x.back(), 0, 'g', -1, ' ')
		        .arg(m_thetaPor, 0, 'g', -1, ' '),
		    LIMITS_LOCATION);
	if (!near(kg.m_y.front(), m_kg0))
		throw ARX::Exception(
		    ARX::FormatString("Material '%1' has an invalid Kg(Theta_l) spline:\nthe Kg-value "
		                      "(%2 s) at zero must match KG_DRY (%3 s)!")
		        .arg(name)
		        .arg(kg.m_y.front(), 0, 'g', -1, ' ')
		        .arg(m_kg0, 0, 'g', -1, ' '),
		    LIMITS_LOCATION);
	// A negative permeability would turn the pressure-driven air flow
	// against the pressure gradient. Zero is fine: the pores close at saturation.
	for (double y : kg.m_y)
		if (!(y >= 0))
			throw ARX::Exception(ARX::FormatString("Material '%1' has an invalid Kg(Theta_l) spline:\nthe Kg "
			                                       "spline must be higher than 0!")
			                         .arg(name),
			                     LIMITS_LOCATION);
}

// Does nothing for an empty spline or a spline not in relative form. Example: x {0, 0.5, 1} and y
// {1, 0.4, 0} with THETA_POR 0.4 and KG 1e-5 becomes x {0, 0.2, 0.4} and y {1e-5, 4e-6, 0}.
void AirTransport::denormalize(const Material* material) {
	ARX::LinearSpline& kg = m_functions[F_Kg_Theta_l];
	if (kg.size() == 0)
		return;
	// relative form: x = Theta_l / THETA_POR from 0 to 1, y = Kg / KG from 1 to 0
	if (!(near(kg.m_x.front(), 0) && near(kg.m_x.back(), 1) && near(kg.m_y.front(), 1) &&
	      near(kg.m_y.back(), 0)))
		return;
	ARX::ARX_Message("Denormalizing Kg(Theta_l) spline.", ARX::MSG_PROGRESS, DENORMALIZE_LOCATION, 2);
	const ARX::Parameter& thetaPor = material->m_paraStorage[Material::MP_THETA_POR];
	const ARX::Parameter& kg0 = material->m_paraTransport[Material::MP_KG];
	// An empty name means the parameter was never read.
	if (thetaPor.name.empty())
		throw ARX::Exception("Required parameter MP_THETA_POR for denormalization of Kg(Theta_l) spline.",
		                     DENORMALIZE_LOCATION);
	if (kg0.name.empty())
		throw ARX::Exception("Required parameter MP_KG for denormalization of Kg(Theta_l) spline.",
		                     DENORMALIZE_LOCATION);
	// Scaled copies are built first, so setValues receives the complete new tables in one call.
	std::vector<double> x(kg.m_x), y(kg.m_y);
	for (double& v : x)
		v *= thetaPor.value;
	for (double& v : y)
		v *= kg0.value;
	try {
		kg.setValues(x, y);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error creating denormalized Kg(Theta_l) spline.", DENORMALIZE_LOCATION);
	}
}

// readBinary must read in exactly this order: the splines in index order, then the models.
void AirTransport::writeBinary(std::ostream& out) const {
	for (const ARX::LinearSpline& s : m_functions)
		s.writeBinary(out);
	writeModelsBinary(out);
}

void AirTransport::readBinary(std::istream& in) {
	for (ARX::LinearSpline& s : m_functions)
		s.readBinary(in);
	readModelsBinary(in);
}

} // namespace MM
