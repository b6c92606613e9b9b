/*
 * Decides whether a material has the data that particular uses need, and measures how far a
 * material lies from reference values or from another material. The readiness checks read base
 * parameters from m_paraStorage and m_paraTransport, capability bits from capabilities(), and the
 * WATER_TIGHT and VAPOR_TIGHT flags, which waive the matching transport data. Both
 * materialDistance() overloads return NOT_COMPARABLE when nothing can be compared. The
 * two-material form first requires isVELKReady() for both materials and compares retention curves
 * through retentionDistance().
 */
#include "mm/MM_MaterialChecks.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "arx/Constants.h"

namespace MM {

namespace {

// Returned by the distance functions when no quantity could be compared, so such pairs sort after
// any real distance.
const double NOT_COMPARABLE = std::numeric_limits<double>::max();
/// Stands in for a missing or non-positive water uptake coefficient, so
/// that a material that takes up no water still compares with one that does.
const double AW_FLOOR = 1e-10;

bool hasFlag(const Material& m, std::uint32_t flag) { return (m.m_identification.m_flags & flag) != 0; }

// A parameter counts as given only when it has a name, and its value must then be above zero.
bool positive(const ARX::Parameter& p) { return !p.name.empty() && p.value > 0; }

/// True when no interval of the table falls.
bool nonFalling(const ARX::LinearSpline& s) {
	// Looks only at the stored slopes, one per interval; an empty table counts as non-falling.
	for (double slope : s.m_slope)
		if (slope < 0)
			return false;
	return true;
}

bool hasLiquidTable(const Material& m, bool checkSlopes, MoistureTransport::LiquidModel model,
                    MoistureTransport::Functions function) {
	// Water-tight materials report false even when a table is stored.
	if (hasFlag(m, MaterialIdentification::WATER_TIGHT))
		return false;
	if ((m.capabilities() & Material::CAP_LIQUID_TRANSPORT) == 0)
		return false;
	// Only direction U is examined.
	const MoistureTransport& transport = m.m_moistureTransport[MD_U];
	if (transport.m_liquidModel != model)
		return false;
	// Without checkSlopes, a table of the right model is enough, even a falling one.
	return !checkSlopes || nonFalling(transport.m_functions[function]);
}

double awOrFloor(const Material& m) {
	const double aw = m.m_paraTransport[Material::MP_AW].value;
	// AW may be named with value 0, since isVELKReady() needs only its name; the floor keeps the
	// ratios that divide by it finite.
	return aw > 0 ? aw : AW_FLOOR;
}

/// THETA_POR when given, else THETA_EFF.
double porosity(const Material& m) {
	const ARX::Parameter& por = m.m_paraStorage[Material::MP_THETA_POR];
	// A THETA_POR without a name falls back to THETA_EFF.
	return por.name.empty() ? m.m_paraStorage[Material::MP_THETA_EFF].value : por.value;
}

bool hasStorageFunction(const Material& m) {
	return m.m_moistureStorage.m_storageType != MoistureStorage::MST_NONE;
}

/// Mean relative deviation of the retention curves of b from those of a
/// over capillary pressures from 1 Pa to 1e8 Pa. Where a holds no water the
/// deviation is 0 when b holds none either and 1 otherwise.
double retentionDistance(const Material& a, const Material& b) {
	const int POINTS = 100;
	double sum = 0;
	for (int i = 0; i < POINTS; ++i) {
		// Log-spaced: i = 0 gives -1 Pa and i = 99 gives -1e8 Pa, each step a factor of 10^(8/99).
		const double pl = -std::pow(10.0, 8.0 * i / (POINTS - 1));
		const double thetaA = a.m_moistureStorage.Thetal_pl(pl, ARX::T_DEFAULT);
		const double thetaB = b.m_moistureStorage.Thetal_pl(pl, ARX::T_DEFAULT);
		// Each deviation is relative to a, so the measure is not symmetric in a and b.
		if (thetaA != 0)
			sum += std::fabs(thetaA - thetaB) / thetaA;
		else if (thetaB != 0)
			sum += 1;
	}
	return sum / POINTS;
}

} // namespace

bool isVELKReady(const Material& m, bool requireCategory) {
	const ARX::Parameter& theta80 = m.m_paraStorage[Material::MP_THETA_80];
	const ARX::Parameter& thetaEff = m.m_paraStorage[Material::MP_THETA_EFF];
	if (!positive(m.m_paraStorage[Material::MP_RHO]) || !positive(m.m_paraTransport[Material::MP_LAMBDA]) ||
	    !positive(m.m_paraTransport[Material::MP_MEW]) || !positive(thetaEff) || !positive(theta80))
		return false;
	// AW needs only a name; its value may be 0 for a material that takes up no water.
	if (m.m_paraTransport[Material::MP_AW].name.empty())
		return false;
	// Written as a negation, so NaN values fail as well.
	if (!(theta80.value < thetaEff.value))
		return false;
	return !requireCategory || m.m_identification.m_category.m_first != 0;
}

bool isRoomModelReady(const Material& m) { return (m.capabilities() & Material::CAP_HEAT_TRANSPORT) != 0; }

bool isZORIVANReady(const Material& m) {
	const unsigned int caps = m.capabilities();
	if ((caps & Material::CAP_HEAT_TRANSPORT) == 0)
		return false;
	// A tight flag stands in for the missing transport capability.
	if (!hasFlag(m, MaterialIdentification::WATER_TIGHT) && (caps & Material::CAP_LIQUID_TRANSPORT) == 0)
		return false;
	if (!hasFlag(m, MaterialIdentification::VAPOR_TIGHT) && (caps & Material::CAP_VAPOR_TRANSPORT) == 0)
		return false;
	return true;
}

bool hasKl_Thetal(const Material& m, bool checkSlopes) {
	return hasLiquidTable(m, checkSlopes, MoistureTransport::LM_KL, MoistureTransport::F_lgKl);
}

bool hasDl_Thetal(const Material& m, bool checkSlopes) {
	return hasLiquidTable(m, checkSlopes, MoistureTransport::LM_DL, MoistureTransport::F_lgDl);
}

bool hasThetal_RH(const Material& m) {
	// A material tight to both water and vapour reports false even when an RH spline is stored.
	if (hasFlag(m, MaterialIdentification::VAPOR_TIGHT) && hasFlag(m, MaterialIdentification::WATER_TIGHT))
		return false;
	return m.m_moistureStorage.m_storageType == MoistureStorage::MST_RH_SPLINE;
}

double materialDistance(const Material& m, const BaseParameter& reference, int used) {
	struct Quantity {
		int bit;
		double material;
		double reference;
		bool referenceGiven;
	};
	// Read directly, without the THETA_EFF fallback that porosity() applies in the two-material
	// form.
	const double thetaPor = m.m_paraStorage[Material::MP_THETA_POR].value;
	const double thetaEff = m.m_paraStorage[Material::MP_THETA_EFF].value;
	// A reference value counts as given above -1, and a porosity when non-zero, matching
	// BaseParameter's defaults.
	const Quantity quantities[] = {
	    {UPD_RHO, m.m_paraStorage[Material::MP_RHO].value, reference.rho, reference.rho > -1},
	    {UPD_LAMBDA, m.m_paraTransport[Material::MP_LAMBDA].value, reference.lambda, reference.lambda > -1},
	    {UPD_MEW, m.m_paraTransport[Material::MP_MEW].value, reference.mew, reference.mew > -1},
	    {UPD_AW, awOrFloor(m), reference.aw, reference.aw > -1},
	    {UPD_THETA_80, m.m_paraStorage[Material::MP_THETA_80].value, reference.theta80,
	     reference.theta80 > -1},
	    {UPD_THETA_POR, thetaPor, reference.thetaPor, reference.thetaPor != 0},
	    {UPD_THETA_EFF, thetaEff, reference.thetaEff, reference.thetaEff != 0},
	};
	double sum = 0;
	int count = 0;
	for (const Quantity& q : quantities) {
		// Zero material values are skipped to avoid dividing by zero. Example with RHO and LAMBDA
		// selected: material 1000 and 0.5, reference 1100 and 0.4, gives (0.1 + 0.2) / 2 = 0.15.
		if ((used & q.bit) == 0 || q.material == 0 || !q.referenceGiven)
			continue;
		sum += std::fabs(q.material - q.reference) / q.material;
		++count;
	}
	return count == 0 ? NOT_COMPARABLE : sum / count;
}

double materialDistance(const Material& a, const Material& b, UsedParameterForDistance used) {
	if (!isVELKReady(a, false) || !isVELKReady(b, false))
		return NOT_COMPARABLE;

	bool compareCurves = false;
	// Curves are compared only when a is ZORIVAN-ready; then b must be ready too, otherwise the
	// pair is not comparable.
	if (used & UPD_MRC) {
		const bool aReady = isZORIVANReady(a);
		if (aReady && !isZORIVANReady(b))
			return NOT_COMPARABLE;
		compareCurves = aReady;
	}

	double distance = 0;
	int count = 0;
	// Keeps the largest deviation relative to a's value. Example: RHO 2000 vs 1800 gives 0.1 and
	// LAMBDA 1.0 vs 1.2 gives 0.2, so the distance is 0.2.
	auto compare = [&](double va, double vb) {
		distance = std::max(distance, std::fabs(va - vb) / va);
		++count;
	};
	struct Quantity {
		int bit;
		double a;
		double b;
	};
	// The porosity entry carries two bits, so selecting either UPD_THETA_POR or UPD_THETA_EFF
	// compares porosity().
	const Quantity quantities[] = {
	    {UPD_RHO, a.m_paraStorage[Material::MP_RHO].value, b.m_paraStorage[Material::MP_RHO].value},
	    {UPD_LAMBDA, a.m_paraTransport[Material::MP_LAMBDA].value,
	     b.m_paraTransport[Material::MP_LAMBDA].value},
	    {UPD_MEW, a.m_paraTransport[Material::MP_MEW].value, b.m_paraTransport[Material::MP_MEW].value},
	    {UPD_THETA_80, a.m_paraStorage[Material::MP_THETA_80].value,
	     b.m_paraStorage[Material::MP_THETA_80].value},
	    {UPD_THETA_POR | UPD_THETA_EFF, porosity(a), porosity(b)},
	};
	for (const Quantity& q : quantities)
		if ((used & q.bit) != 0 && q.a != 0 && q.b != 0)
			compare(q.a, q.b);
	// AW is compared even when zero, through the floor, so a material without uptake still differs
	// from one with it.
	if (used & UPD_AW)
		compare(awOrFloor(a), awOrFloor(b));

	// Checked whatever bits are selected: a material with a storage function is never comparable
	// with one without.
	if (hasStorageFunction(a) != hasStorageFunction(b))
		return NOT_COMPARABLE;
	if (compareCurves && hasStorageFunction(a)) {
		try {
			// The curve distance, itself a mean over pressures, enters the maximum like one
			// quantity but does not raise count.
			distance = std::max(distance, retentionDistance(a, b));
		}
		catch (std::exception&) {
			return NOT_COMPARABLE;
		}
	}
	// Curves alone never make a pair comparable: count stays 0 unless a base parameter was
	// compared.
	return count == 0 ? NOT_COMPARABLE : distance;
}

} // namespace MM
