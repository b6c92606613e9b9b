#include "mm/MM_MeasuredData.h"

#include <istream>
#include <ostream>

#include "arx/InputOutput.h"

namespace MM {

void MeasuredData::clear() {
	MaterialFunctionBase::clear();
	m_experiments.clear();
	m_geometries.clear();
}

void MeasuredData::writeBinary(std::ostream& out) const {
	ARX::write_binary(out, static_cast<std::uint64_t>(m_geometries.size()));
	for (const auto& g : m_geometries) {
		ARX::write_string_binary(out, g.first);
		ARX::write_binary(out, static_cast<std::uint8_t>(g.second.cylindric ? 1 : 0));
		for (double v : g.second.widths)
			ARX::write_binary(out, v);
		for (double v : g.second.heights)
			ARX::write_binary(out, v);
		for (double v : g.second.lengths)
			ARX::write_binary(out, v);
	}
	ARX::write_binary(out, static_cast<std::uint64_t>(m_experiments.size()));
	for (const auto& e : m_experiments) {
		ARX::write_string_binary(out, e.first);
		ARX::write_binary(out, static_cast<std::uint64_t>(e.second.size()));
		for (const DataSample& s : e.second) {
			ARX::write_binary(out, s.tag);
			s.x.writeBinary(out);
			ARX::write_binary(out, static_cast<std::uint64_t>(s.series.size()));
			for (const ARX::UnitVector& v : s.series)
				v.writeBinary(out);
		}
	}
}

void MeasuredData::readBinary(std::istream& in) {
	const char* const location = "[MeasuredData::readBinary]";
	std::uint64_t count = 0;
	ARX::read_binary(in, count, location);
	// entries one at a time: a corrupt count ends at the first failed read
	for (std::uint64_t i = 0; i < count; ++i) {
		std::string name;
		ARX::read_string_binary(in, name, ARX::BINARY_READ_LIMIT);
		GeometryData g;
		std::uint8_t cylindric = 0;
		ARX::read_binary(in, cylindric, location);
		g.cylindric = cylindric != 0;
		for (double& v : g.widths)
			ARX::read_binary(in, v, location);
		for (double& v : g.heights)
			ARX::read_binary(in, v, location);
		for (double& v : g.lengths)
			ARX::read_binary(in, v, location);
		m_geometries[name] = g;
	}
	ARX::read_binary(in, count, location);
	for (std::uint64_t i = 0; i < count; ++i) {
		std::string name;
		ARX::read_string_binary(in, name, ARX::BINARY_READ_LIMIT);
		std::uint64_t sampleCount = 0;
		ARX::read_binary(in, sampleCount, location);
		std::vector<DataSample> samples;
		for (std::uint64_t k = 0; k < sampleCount; ++k) {
			DataSample s;
			ARX::read_binary(in, s.tag, location);
			s.x.readBinary(in);
			std::uint64_t seriesCount = 0;
			ARX::read_binary(in, seriesCount, location);
			for (std::uint64_t j = 0; j < seriesCount; ++j) {
				s.series.emplace_back();
				s.series.back().readBinary(in);
			}
			samples.push_back(s);
		}
		m_experiments[name] = samples;
	}
}

} // namespace MM
