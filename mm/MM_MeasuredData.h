#ifndef MM_MeasuredDataH
#define MM_MeasuredDataH

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "arx/UnitVector.h"
#include "mm/MM_MaterialFunctionBase.h"

namespace MM {

/// Raw laboratory results of a material: specimen geometries and measured
/// data series per experiment. The material file section is read over and
/// never written.
class MeasuredData : public MaterialFunctionBase {
public:
	/// Dimensions of one specimen, as read (no unit conversion). A new
	/// record is all zero.
	struct GeometryData {
		bool cylindric = false;
		double widths[4] = {0, 0, 0, 0};
		double lengths[4] = {0, 0, 0, 0};
		double heights[4] = {0, 0, 0, 0};
	};

	/// One measured sample: x values and value series.
	struct DataSample {
		std::int32_t tag = 0;
		ARX::UnitVector x;
		std::vector<ARX::UnitVector> series;
	};

	/// The section text is accepted and nothing of it kept.
	void read(const std::string&) override {}
	void read(const std::vector<std::string>&) override {}
	/// Writes nothing.
	void write(std::ostream&, unsigned int, MaterialDirection, bool) const override {}
	/// Reads the form of writeBinary and merges it: a geometry entry is
	/// inserted or overwritten, an experiment's sample list replaced. The
	/// stream is checked and every count capped at ARX::BINARY_READ_LIMIT;
	/// a failed read throws and leaves the container unchanged.
	void readBinary(std::istream& in) override;
	/// Geometries (name, cylindric byte, widths, heights, lengths), then
	/// experiments (name, samples of tag, x values and series); counts as
	/// 64-bit numbers, host byte order.
	void writeBinary(std::ostream& out) const override;
	/// Empties both maps.
	void clear() override;

	/// Reads geometry lines "KEYWORD = value" (keywords of
	/// "MeasuredData::GeometryKeys"). "SPECIMEN" names the specimen that the
	/// following lines describe; a new specimen starts from the values of
	/// the one before. Unknown keywords are warned about and skipped.
	/// Entries stored before a failure stay.
	void readGeometry(const std::string& text);

	/// Data samples by experiment name.
	std::map<std::string, std::vector<DataSample>> m_experiments;
	/// Specimen dimensions by specimen name.
	std::map<std::string, GeometryData> m_geometries;
};

} // namespace MM

#endif // MM_MeasuredDataH
