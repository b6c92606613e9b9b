/*
 * Holds a material's thermal conductivity functions lambda(Theta_l) and lambda(T), reads and
 * writes them with their model blocks, and prepares them for the inline lambda evaluation.
 * prepareCalculation must run before lambda. It resets the model to TM_NONE, turns relative
 * functions into absolute ones and takes the dry conductivity of the requested direction. It then
 * chooses the model from which functions exist and checks the functions against the base
 * parameters. Until it has run successfully, a new or cleared object has TM_NONE and lambda
 * returns 0.
 */
#include "mm/MM_ThermalTransport.h"

#include <cmath>
#include <istream>
#include <limits>
#include <ostream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/MultiLanguageString.h"
#include "mm/MM_KeywordList.h"
#include "mm/MM_Material.h"
#include "mm/MM_SectionWriting.h"

namespace MM {

namespace {

const char* const READ_LOCATION = "[ThermalTransport::read]";
const char* const PREPARE_LOCATION = "[ThermalTransport::prepareCalculation]";
const char* const DENORMALIZE_LOCATION = "[ThermalTransport::denormalize]";
const char* const LIMITS_LOCATION = "[ThermalTransport::checkLimits]";

/// Normalised functions and consistency checks compare within this tolerance.
const double TOLERANCE = 0.001;

// The tolerance is absolute, so 0.9995 is near 1 while 0.998 is not; a NaN is never near anything.
bool near(double a, double b) { return std::fabs(a - b) <= TOLERANCE; }

/// Name of the material for messages: the English text, empty without one.
std::string materialNameEn(const Material* material) {
	return material->m_identification.m_name.string("en", false);
}

ARX::FormatString dryValueError(const std::string& name) {
	return ARX::FormatString("Material '%1' has an invalid lambda dry-value (negativ or zero).\n").arg(name);
}

// Extrapolation method, point counts and then every x and y must match.
bool sameSpline(const ARX::LinearSpline& a, const ARX::LinearSpline& b) {
	// element-wise ==, so that a NaN never compares equal
	if (a.m_extrapolationMethod != b.m_extrapolationMethod || a.m_x.size() != b.m_x.size() ||
	    a.m_y.size() != b.m_y.size())
		return false;
	for (std::size_t i = 0; i < a.m_x.size(); ++i)
		if (!(a.m_x[i] == b.m_x[i]))
			return false;
	for (std::size_t i = 0; i < a.m_y.size(); ++i)
		if (!(a.m_y[i] == b.m_y[i]))
			return false;
	return true;
}

} // namespace

// m_lambdaDry survives, but with TM_NONE lambda no longer reads it.
void ThermalTransport::clear() {
	MaterialFunctionBase::clear();
	m_lambdaModel = TM_NONE;
	for (ARX::LinearSpline& s : m_functions)
		s.clear();
}

void ThermalTransport::read(const std::vector<std::string>& lines) {
	readSection(lines, SectionReadRules("ThermalTransport::Functions", m_functions, NUM_F, READ_LOCATION),
	            "Error reading thermal transport data!");
}

void ThermalTransport::read(const std::string& text) {
	readSection(text, SectionReadRules("ThermalTransport::Functions", m_functions, NUM_F, READ_LOCATION),
	            "Error reading thermal transport data!");
}

void ThermalTransport::write(std::ostream& out, unsigned int indent, MaterialDirection direction,
                             bool writeAll) const {
	writeSection(
	    out, indent, direction, writeAll,
	    {7, true, "ThermalTransport::Functions", m_functions, NUM_F, 0, "[ThermalTransport::write]", -1});
}

// readBinary reads the same items back in the same order, functions then model blocks, so the two
// must change together.
void ThermalTransport::writeBinary(std::ostream& out) const {
	for (const ARX::LinearSpline& s : m_functions)
		s.writeBinary(out);
	writeModelsBinary(out);
}

void ThermalTransport::readBinary(std::istream& in) {
	for (ARX::LinearSpline& s : m_functions)
		s.readBinary(in);
	readModelsBinary(in);
}

void ThermalTransport::prepareCalculation(const Material* material, MaterialDirection direction) {
	ARX::ARX_Message("Initializing thermal transport functions.\n", ARX::MSG_PROGRESS, PREPARE_LOCATION, 3);
	ARX::IndentationGuard indent;
	// Reset first so that every early return or exception leaves the model at TM_NONE, for which
	// lambda returns 0.
	m_lambdaModel = TM_NONE;
	try {
		// denormalize reads the U-direction values, while the dry value stored below is that of
		// the requested direction.
		denormalize(material);
		Material::ParaTransport id;
		switch (direction) {
		case MD_U:
			id = Material::MP_LAMBDA;
			break;
		case MD_V:
			id = Material::MP_LAMBDA_V;
			break;
		case MD_W:
			id = Material::MP_LAMBDA_W;
			break;
		default:
			throw ARX::Exception("Invalid value for material direction.", PREPARE_LOCATION);
		}
		// A missing, zero, negative or NaN LAMBDA for the direction gives a warning and returns
		// with TM_NONE instead of throwing; a V-direction LAMBDA of 0 leaves that direction with
		// zero conductivity.
		if (!checkTransportParameter(material, id, "thermal transport model", PREPARE_LOCATION, 1e-20,
		                             std::numeric_limits<double>::max()))
			return;
		m_lambdaDry = material->m_paraTransport[id].value;
		const bool hasThetal = m_functions[F_lambda_Theta_l].size() != 0;
		const bool hasT = m_functions[F_lambda_T].size() != 0;
		// Only lambda(T) present gives TM_LAMBDA_T; with neither present the standard model is
		// built from the dry value alone.
		if (hasThetal && hasT)
			m_lambdaModel = TM_PRODUCT;
		else if (hasThetal)
			m_lambdaModel = TM_LAMBDA_THETA_L;
		else if (hasT)
			m_lambdaModel = TM_LAMBDA_T;
		else
			m_lambdaModel = TM_STANDARD;
		// checkLimits switches on the model, so it must follow the choice above.
		checkLimits(material);
	}
	catch (ARX::Exception& ex) {
		throw ARX::Exception(ex, "Error initializing thermal transport functionality for calculation.",
		                     PREPARE_LOCATION);
	}
}

void ThermalTransport::denormalize(const Material* material) {
	ARX::LinearSpline& fTheta = m_functions[F_lambda_Theta_l];
	ARX::LinearSpline& fT = m_functions[F_lambda_T];
	const bool hasThetal = fTheta.size() != 0;
	const bool hasT = fT.size() != 0;
	// The U-direction parameters serve every direction.
	const double thetaPor = material->m_paraStorage[Material::MP_THETA_POR].value;
	const double lambdaDry = material->m_paraTransport[Material::MP_LAMBDA].value;
	// Only a function present alone is rescaled; when both exist they stay relative, matching the
	// product model that multiplies by the dry value.
	if (hasThetal && !hasT) {
		// relative form: 0..1 over Theta_l/THETA_POR, value 1 when dry
		if (!(near(fTheta.m_x.front(), 0) && near(fTheta.m_x.back(), 1) && near(fTheta.m_y.front(), 1)))
			return;
		// Points at 0 and 1 starting at 1, with THETA_POR 0.4 and LAMBDA 0.5, become x from 0 to
		// 0.4 with a first value of 0.5. A spline already in absolute form fails the test above
		// and is left alone.
		std::vector<double> x(fTheta.m_x), y(fTheta.m_y);
		for (double& v : x)
			v *= thetaPor;
		for (double& v : y)
			v *= lambdaDry;
		ARX::ARX_Message("Denormalizing lambda(Theta_l) spline.\n", ARX::MSG_PROGRESS, DENORMALIZE_LOCATION,
		                 2);
		try {
			fTheta.setValues(x, y);
		}
		catch (ARX::Exception& ex) {
			throw ARX::Exception(ex, "Error creating denormalized lambda(Theta_l) spline.",
			                     DENORMALIZE_LOCATION);
		}
	}
	else if (hasT && !hasThetal) {
		// relative form: conductivity relative to LAMBDA, 1 at 23 C
		if (!near(fT.value(23), 1))
			return;
		// Only the conductivities are scaled; the temperatures are copied unchanged. A spline
		// whose value at 23 C lies within 0.001 of 1 is taken as relative, so 1.0005 becomes
		// 1.0005 times LAMBDA.
		std::vector<double> y(fT.m_y);
		for (double& v : y)
			v *= lambdaDry;
		ARX::ARX_Message("Denormalizing lambda(T) spline.\n", ARX::MSG_PROGRESS, DENORMALIZE_LOCATION, 2);
		try {
			fT.setValues(std::vector<double>(fT.m_x), y);
		}
		catch (ARX::Exception& ex) {
			throw ARX::Exception(ex, "Error creating denormalized lambda(T) spline.", DENORMALIZE_LOCATION);
		}
	}
}

void ThermalTransport::checkLimits(const Material* material) const {
	const std::string name = materialNameEn(material);
	auto warn = [](const ARX::FormatString& text) {
		ARX::ARX_Message(text, ARX::MSG_WARNING, LIMITS_LOCATION, 2);
	};
	const ARX::LinearSpline& fTheta = m_functions[F_lambda_Theta_l];
	const ARX::LinearSpline& fT = m_functions[F_lambda_T];
	// Mismatches only produce warnings, and the calculation goes on with the functions as they
	// are; TM_NONE reaches the default and checks nothing.
	switch (m_lambdaModel) {
	case TM_LAMBDA_THETA_L: {
		const double thetaEff = material->m_paraStorage[Material::MP_THETA_EFF].value;
		if (!near(fTheta.m_x.front(), 0))
			warn(
			    ARX::FormatString("Material '%1' has an invalid lambda(Theta_l) spline:\nThe minimum Theta_l "
			                      "value (%2 m3/m3) should be zero!")
			        .arg(name)
			        .arg(fTheta.m_x.front(), 0, 'g', -1, ' '));
		// A lambda(Theta_l) given in relative form now ends at about THETA_POR, and that end is
		// checked here against THETA_EFF.
		if (!near(fTheta.m_x.back(), thetaEff))
			warn(ARX::FormatString("Material '%1' has an invalid lambda(Theta_l) spline:\nThe maximum Thetal "
			                       "value (%2 m3/m3) should be equal to 'THETA_EFF' (%3 m3/m3)!")
			         .arg(name)
			         .arg(fTheta.m_x.back(), 0, 'g', -1, ' ')
			         .arg(thetaEff, 0, 'g', -1, ' '));
		if (!near(fTheta.m_y.front(), m_lambdaDry))
			warn(ARX::FormatString("Material '%1' has an invalid lambda(Theta_l) spline:\nThe lambda-value "
			                       "(%2 W/mK) at zero must match LAMBDA (%3 W/mK)!")
			         .arg(name)
			         .arg(fTheta.m_y.front(), 0, 'g', -1, ' ')
			         .arg(m_lambdaDry, 0, 'g', -1, ' '));
		break;
	}
	case TM_LAMBDA_T: {
		// Evaluated at 23 C, the point where a denormalised lambda(T) was scaled to LAMBDA.
		const double g23 = fT.value(23);
		if (!near(g23, m_lambdaDry))
			warn(ARX::FormatString(
			         "Material '%1' has an invalid lambda(T) spline:\nThe lambda-value (%2 W/mK) "
			         "at 23 C must match LAMBDA (%3 W/mK)!")
			         .arg(name)
			         .arg(g23, 0, 'g', -1, ' ')
			         .arg(m_lambdaDry, 0, 'g', -1, ' '));
		break;
	}
	case TM_PRODUCT: {
		if (m_lambdaDry <= 0)
			throw ARX::Exception(dryValueError(name), LIMITS_LOCATION);
		const double g23 = fT.value(23);
		// Both functions stay relative in this model, so each must be 1 at its reference point;
		// the open interval also rejects NaN, and 1.002 warns.
		if (!(g23 > 1 - TOLERANCE && g23 < 1 + TOLERANCE))
			warn(ARX::FormatString(
			         "Material '%1' has an invalid lambda(T) spline:\nThe lambda(T) scaling value "
			         "(%2) at 23 C must be 1!")
			         .arg(name)
			         .arg(g23, 0, 'g', -1, ' '));
		const double f0 = fTheta.value(0);
		if (!(f0 > 1 - TOLERANCE && f0 < 1 + TOLERANCE))
			warn(
			    ARX::FormatString("Material '%1' has an invalid lambda(Theta_l) spline:\nThe lambda(Theta_l) "
			                      "scaling value (%2) at 0 m3/m3 must be 1!")
			        .arg(name)
			        .arg(f0, 0, 'g', -1, ' '));
		break;
	}
	case TM_STANDARD:
		if (m_lambdaDry <= 0)
			throw ARX::Exception(dryValueError(name), LIMITS_LOCATION);
		break;
	default:
		break;
	}
}

// The model blocks are walked in step only after their sizes match, so ib cannot run past its end;
// keys and values are compared in container order.
bool operator==(const ThermalTransport& a, const ThermalTransport& b) {
	if (a.m_lambdaModel != b.m_lambdaModel)
		return false;
	for (int f = 0; f < ThermalTransport::NUM_F; ++f)
		if (!sameSpline(a.m_functions[f], b.m_functions[f]))
			return false;
	if (a.m_modelData.size() != b.m_modelData.size())
		return false;
	for (auto ia = a.m_modelData.begin(), ib = b.m_modelData.begin(); ia != a.m_modelData.end(); ++ia, ++ib)
		if (ia->first != ib->first || ia->second != ib->second)
			return false;
	return true;
}

} // namespace MM
