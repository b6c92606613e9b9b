/*
 * Finds the first member in which two Material objects differ and returns its path, such as
 * "m_paraStorage[3].value", or an empty string when none differs. One Comparer is passed through
 * helper functions that visit the record in a fixed order: identification, parameters, storage and
 * transport functions, measured data, the vapour contact model and the capabilities. Once a
 * difference is recorded, Comparer calls record nothing further, so the visiting order decides
 * which difference is reported. operator== uses the MCS_ALL scope; other scopes leave out file
 * name, id and version.
 */
#include "mm/MM_MaterialComparison.h"

#include <cmath>
#include <map>
#include <vector>

namespace MM {

namespace {

/// Walks two records side by side and keeps the name of the first member
/// that differs.
class Comparer {
public:
	// Path of the first differing member; empty while everything compared so far matches.
	std::string m_difference;

	bool differs() const { return !m_difference.empty(); }

	// Needs only operator== on T and keeps the first difference, since it does nothing once one is
	// recorded.
	template <typename T> void value(const std::string& name, const T& a, const T& b) {
		if (!differs() && !(a == b))
			m_difference = name;
	}

	// Goes through sameNumber(), so two NaN values count as equal.
	void number(const std::string& name, double a, double b) {
		if (!differs() && !sameNumber(a, b))
			m_difference = name;
	}

	void numbers(const std::string& name, const std::vector<double>& a, const std::vector<double>& b) {
		if (differs())
			return;
		// A size mismatch is reported as name + ".size()" before any element is read, so the
		// element loop stays within both vectors.
		if (a.size() != b.size()) {
			m_difference = name + ".size()";
			return;
		}
		for (std::size_t i = 0; i < a.size(); ++i)
			number(name + "[" + std::to_string(i) + "]", a[i], b[i]);
	}

	// Data vectors are compared before the validity flag and extrapolation method, so a data
	// difference is reported first.
	void spline(const std::string& name, const ARX::LinearSpline& a, const ARX::LinearSpline& b) {
		numbers(name + ".m_x", a.m_x, b.m_x);
		numbers(name + ".m_y", a.m_y, b.m_y);
		numbers(name + ".m_slope", a.m_slope, b.m_slope);
		value(name + ".m_valid", a.m_valid, b.m_valid);
		value(name + ".m_extrapolationMethod", a.m_extrapolationMethod, b.m_extrapolationMethod);
	}

	template <std::size_t N>
	void splines(const std::string& name, const ARX::LinearSpline (&a)[N], const ARX::LinearSpline (&b)[N]) {
		for (std::size_t i = 0; i < N; ++i)
			spline(name + "[" + std::to_string(i) + "]", a[i], b[i]);
	}

	void models(const std::string& name, const MaterialFunctionBase& a, const MaterialFunctionBase& b) {
		const std::string base = name + ".m_modelData";
		// Checked before the size test, which assigns m_difference directly and would otherwise
		// replace an earlier difference.
		if (differs())
			return;
		if (a.m_modelData.size() != b.m_modelData.size()) {
			m_difference = base + ".size()";
			return;
		}
		auto ib = b.m_modelData.begin();
		// Walks both containers in step; with equal sizes, the key check below catches differing
		// keys, and the loop stops at the first difference.
		for (auto ia = a.m_modelData.begin(); ia != a.m_modelData.end() && !differs(); ++ia, ++ib) {
			const std::string block = base + "[" + ia->first + "]";
			value(base + " keys", ia->first, ib->first);
			value(block + ".m_type", ia->second.m_type, ib->second.m_type);
			value(block + ".m_strings", ia->second.m_strings, ib->second.m_strings);
			// Differing function counts are recorded through value(); continue ends this entry,
			// and the loop condition then stops the walk.
			if (ia->second.m_functions.size() != ib->second.m_functions.size()) {
				value(block + ".m_functions.size()", ia->second.m_functions.size(),
				      ib->second.m_functions.size());
				continue;
			}
			auto fb = ib->second.m_functions.begin();
			// The counts are equal here, so fb never runs past the end of b's functions.
			for (auto fa = ia->second.m_functions.begin(); fa != ia->second.m_functions.end(); ++fa, ++fb) {
				value(block + ".m_functions keys", fa->first, fb->first);
				spline(block + ".m_functions[" + fa->first + "]", fa->second, fb->second);
			}
		}
	}

	void parameter(const std::string& name, const ARX::Parameter& a, const ARX::Parameter& b) {
		value(name + ".name", a.name, b.name);
		number(name + ".value", a.value, b.value);
		// Units are compared by their id().
		value(name + ".IO_unit", a.IO_unit.id(), b.IO_unit.id());
	}

	template <std::size_t N>
	void parameters(const std::string& name, const ARX::Parameter (&a)[N], const ARX::Parameter (&b)[N]) {
		for (std::size_t i = 0; i < N; ++i)
			parameter(name + "[" + std::to_string(i) + "]", a[i], b[i]);
	}

	void text(const std::string& name, const ARX::MultiLanguageString& a, const ARX::MultiLanguageString& b) {
		// All language entries are compared at once, so a difference is reported for the whole
		// text, not for one language.
		value(name, a.langStrings(), b.langStrings());
	}

private:
	/// Equal values, or both not a number.
	static bool sameNumber(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
};

// The order of fields here decides which identification difference is reported first.
void compareIdentification(Comparer& c, const MaterialIdentification& a, const MaterialIdentification& b) {
	const std::string n = "m_identification.";
	c.text(n + "m_name", a.m_name, b.m_name);
	c.text(n + "m_producer", a.m_producer, b.m_producer);
	c.text(n + "m_productID", a.m_productID, b.m_productID);
	c.value(n + "m_investigator", a.m_investigator, b.m_investigator);
	c.text(n + "m_laboratory", a.m_laboratory, b.m_laboratory);
	c.value(n + "m_date", a.m_date, b.m_date);
	c.value(n + "m_samplingDate", a.m_samplingDate, b.m_samplingDate);
	c.value(n + "m_productionDate", a.m_productionDate, b.m_productionDate);
	c.value(n + "m_sampleID", a.m_sampleID, b.m_sampleID);
	c.value(n + "m_samplingMethod", a.m_samplingMethod, b.m_samplingMethod);
	c.value(n + "m_country", a.m_country, b.m_country);
	c.value(n + "m_color.m_text", a.m_color.m_text, b.m_color.m_text);
	// The colour is compared both as text and as its RGB value, so a change in either is found.
	c.value(n + "m_color", a.m_color.toQRgb(), b.m_color.toQRgb());
	c.value(n + "m_flags", a.m_flags, b.m_flags);
	c.value(n + "m_useInstead", a.m_useInstead, b.m_useInstead);
	c.value(n + "m_copyright", a.m_copyright, b.m_copyright);
	c.value(n + "m_category.m_first", a.m_category.m_first, b.m_category.m_first);
	c.value(n + "m_category.m_second", a.m_category.m_second, b.m_category.m_second);
	c.value(n + "m_category.m_third", a.m_category.m_third, b.m_category.m_third);
	c.value(n + "m_category.m_freeText", a.m_category.m_freeText, b.m_category.m_freeText);
	c.value(n + "m_category.m_defaultLanguage", a.m_category.m_defaultLanguage,
	        b.m_category.m_defaultLanguage);
	c.text(n + "m_comments", a.m_comments, b.m_comments);
	c.value(n + "m_dbTypes", a.m_dbTypes, b.m_dbTypes);
	c.value(n + "m_uDirection", a.m_uDirection, b.m_uDirection);
	c.value(n + "m_vDirection", a.m_vDirection, b.m_vDirection);
	c.value(n + "m_wDirection", a.m_wDirection, b.m_wDirection);
	c.value(n + "m_signatureSource", a.m_signatureSource, b.m_signatureSource);
	c.value(n + "m_qualityFlags", a.m_qualityFlags, b.m_qualityFlags);
	c.value(n + "m_dataSheetSource", a.m_dataSheetSource, b.m_dataSheetSource);
	c.value(n + "m_hatching", a.m_hatching, b.m_hatching);
	c.value(n + "m_aquisitionID", a.m_aquisitionID, b.m_aquisitionID);
}

void compareMoistureStorage(Comparer& c, const MoistureStorage& a, const MoistureStorage& b) {
	const std::string n = "m_moistureStorage.";
	// Model data is checked first, then the function tables and scalars, then the
	// transfer-function coefficients one by one.
	c.models("m_moistureStorage", a, b);
	c.splines(n + "m_functions", a.m_functions, b.m_functions);
	c.value(n + "m_storageType", a.m_storageType, b.m_storageType);
	c.number(n + "m_thetaEff", a.m_thetaEff, b.m_thetaEff);
	c.number(n + "m_slopeAboveSaturation", a.m_slopeAboveSaturation, b.m_slopeAboveSaturation);
	c.number(n + "m_thetaRef", a.m_thetaRef, b.m_thetaRef);
	c.number(n + "m_plRef", a.m_plRef, b.m_plRef);
	c.spline(n + "m_rhFromThetal", a.m_rhFromThetal, b.m_rhFromThetal);
	const CubicMRCTransferFunction& ta = a.m_transferFunction;
	const CubicMRCTransferFunction& tb = b.m_transferFunction;
	const std::string t = n + "m_transferFunction.";
	c.number(t + "m_a0", ta.m_a0, tb.m_a0);
	c.number(t + "m_a1", ta.m_a1, tb.m_a1);
	c.number(t + "m_a2", ta.m_a2, tb.m_a2);
	c.number(t + "m_a3", ta.m_a3, tb.m_a3);
	c.number(t + "m_b0", ta.m_b0, tb.m_b0);
	c.number(t + "m_b1", ta.m_b1, tb.m_b1);
	c.number(t + "m_b2", ta.m_b2, tb.m_b2);
	c.value(t + "m_useCubic", ta.m_useCubic, tb.m_useCubic);
}

// Compares moisture, thermal and air transport of direction index d, with d in the path, e.g.
// "m_thermalTransport[1].m_lambdaDry".
void compareDirection(Comparer& c, const Material& a, const Material& b, int d) {
	const std::string index = "[" + std::to_string(d) + "]";
	{
		const MoistureTransport& x = a.m_moistureTransport[d];
		const MoistureTransport& y = b.m_moistureTransport[d];
		c.models("m_moistureTransport" + index, x, y);
		const std::string n = "m_moistureTransport" + index + ".";
		c.splines(n + "m_functions", x.m_functions, y.m_functions);
		c.spline(n + "m_kirchhoffPotential", x.m_kirchhoffPotential, y.m_kirchhoffPotential);
		c.value(n + "m_liquidModel", x.m_liquidModel, y.m_liquidModel);
		c.value(n + "m_vaporModel", x.m_vaporModel, y.m_vaporModel);
		c.number(n + "m_mew", x.m_mew, y.m_mew);
		c.number(n + "m_thetaPor", x.m_thetaPor, y.m_thetaPor);
	}
	{
		const ThermalTransport& x = a.m_thermalTransport[d];
		const ThermalTransport& y = b.m_thermalTransport[d];
		c.models("m_thermalTransport" + index, x, y);
		const std::string n = "m_thermalTransport" + index + ".";
		c.splines(n + "m_functions", x.m_functions, y.m_functions);
		c.value(n + "m_lambdaModel", x.m_lambdaModel, y.m_lambdaModel);
		c.number(n + "m_lambdaDry", x.m_lambdaDry, y.m_lambdaDry);
	}
	{
		const AirTransport& x = a.m_airTransport[d];
		const AirTransport& y = b.m_airTransport[d];
		c.models("m_airTransport" + index, x, y);
		const std::string n = "m_airTransport" + index + ".";
		c.splines(n + "m_functions", x.m_functions, y.m_functions);
		c.value(n + "m_modelKind", x.m_modelKind, y.m_modelKind);
		c.number(n + "m_thetaPor", x.m_thetaPor, y.m_thetaPor);
		c.number(n + "m_kg0", x.m_kg0, y.m_kg0);
	}
}

void compareMeasuredData(Comparer& c, const MeasuredData& a, const MeasuredData& b) {
	const std::string n = "m_measuredData.";
	c.models("m_measuredData", a, b);
	// Stops if the model data already differs, because the size check below writes m_difference
	// directly and would replace that first difference.
	if (c.differs())
		return;
	if (a.m_geometries.size() != b.m_geometries.size()) {
		c.m_difference = n + "m_geometries.size()";
		return;
	}
	// Sizes are equal here, so ib stays within b's geometries.
	for (auto ia = a.m_geometries.begin(), ib = b.m_geometries.begin(); ia != a.m_geometries.end();
	     ++ia, ++ib) {
		const std::string g = n + "m_geometries[" + ia->first + "].";
		c.value(g + "key", ia->first, ib->first);
		c.value(g + "cylindric", ia->second.cylindric, ib->second.cylindric);
		for (int i = 0; i < 4; ++i) {
			// All four entries share one path without an index, so the report names the array
			// only.
			c.number(g + "widths", ia->second.widths[i], ib->second.widths[i]);
			c.number(g + "lengths", ia->second.lengths[i], ib->second.lengths[i]);
			c.number(g + "heights", ia->second.heights[i], ib->second.heights[i]);
		}
	}
	if (a.m_experiments.size() != b.m_experiments.size()) {
		// Recorded through value(), which keeps an earlier geometry difference; the return then
		// skips the experiments.
		c.value(n + "m_experiments.size()", a.m_experiments.size(), b.m_experiments.size());
		return;
	}
	// Compares the name, unit id and data vector of one measured series.
	auto unitVector = [&c](const std::string& name, const ARX::UnitVector& x, const ARX::UnitVector& y) {
		c.value(name + ".m_name", x.m_name, y.m_name);
		c.value(name + ".m_unit", x.m_unit.id(), y.m_unit.id());
		c.numbers(name + ".m_data", x.m_data, y.m_data);
	};
	for (auto ia = a.m_experiments.begin(), ib = b.m_experiments.begin(); ia != a.m_experiments.end();
	     ++ia, ++ib) {
		const std::string e = n + "m_experiments[" + ia->first + "]";
		c.value(e + " key", ia->first, ib->first);
		// A size mismatch in one experiment is recorded and ends the whole measured-data
		// comparison.
		if (ia->second.size() != ib->second.size()) {
			c.value(e + ".size()", ia->second.size(), ib->second.size());
			return;
		}
		for (std::size_t i = 0; i < ia->second.size(); ++i) {
			const MeasuredData::DataSample& x = ia->second[i];
			const MeasuredData::DataSample& y = ib->second[i];
			const std::string s = e + "[" + std::to_string(i) + "]";
			c.value(s + ".tag", x.tag, y.tag);
			unitVector(s + ".x", x.x, y.x);
			// Series counts must match before the loop below indexes y.series.
			if (x.series.size() != y.series.size()) {
				c.value(s + ".series.size()", x.series.size(), y.series.size());
				return;
			}
			for (std::size_t k = 0; k < x.series.size(); ++k)
				unitVector(s + ".series[" + std::to_string(k) + "]", x.series[k], y.series[k]);
		}
	}
}

} // namespace

std::string materialDifference(const Material& a, const Material& b, MaterialComparisonScope scope) {
	Comparer c;
	// Only MCS_ALL compares file name, id and version; other scopes compare content only.
	if (scope == MCS_ALL) {
		c.value("m_filename", a.m_filename, b.m_filename);
		c.value("m_id", a.m_id, b.m_id);
		c.value("m_versionMajor", a.m_versionMajor, b.m_versionMajor);
		c.value("m_versionMinor", a.m_versionMinor, b.m_versionMinor);
	}
	// Anisotropy is checked before identification, so it is reported first when both differ.
	c.value("m_anisotropy", a.m_anisotropy, b.m_anisotropy);
	compareIdentification(c, a.m_identification, b.m_identification);
	c.parameters("m_paraStorage", a.m_paraStorage, b.m_paraStorage);
	c.parameters("m_paraTransport", a.m_paraTransport, b.m_paraTransport);
	c.parameters("m_paraMechanical", a.m_paraMechanical, b.m_paraMechanical);
	c.models("m_thermalStorage", a.m_thermalStorage, b.m_thermalStorage);
	c.splines("m_thermalStorage.m_functions", a.m_thermalStorage.m_functions, b.m_thermalStorage.m_functions);
	compareMoistureStorage(c, a.m_moistureStorage, b.m_moistureStorage);
	// Directions 0 to 2 are compared in turn.
	for (int d = 0; d < 3; ++d)
		compareDirection(c, a, b, d);
	compareMeasuredData(c, a.m_measuredData, b.m_measuredData);
	const VaporContactResistanceModel& va = a.m_vaporContactResistanceModel;
	const VaporContactResistanceModel& vb = b.m_vaporContactResistanceModel;
	c.models("m_vaporContactResistanceModel", va, vb);
	c.splines("m_vaporContactResistanceModel.m_functions", va.m_functions, vb.m_functions);
	// Each of the NUM_P coefficients gets its own path.
	for (int i = 0; i < VaporContactResistanceModel::NUM_P; ++i)
		c.number("m_vaporContactResistanceModel.m_para[" + std::to_string(i) + "]", va.m_para[i],
		         vb.m_para[i]);
	// Compared last, so a capability difference is reported only when everything else matches.
	c.value("m_capabilities", a.m_capabilities, b.m_capabilities);
	return c.m_difference;
}

// True only when materialDifference() finds no difference in any member, including file name, id
// and version.
bool operator==(const Material& a, const Material& b) { return materialDifference(a, b, MCS_ALL).empty(); }

} // namespace MM
