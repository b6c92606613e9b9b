/*
 * Checks how ZorOutputs writes one data record of a result file for an output time. A record
 * starts with the time, converted into the format's time unit, followed by the values.
 * SPACE_SINGLE writes one value per element or side; SPACE_MEAN and SPACE_INTEGRAL write their
 * volume- or area-weighted mean or their integral. Flux values are flows per side, divided by the
 * side's area and counted upward on horizontal sides. Binary records are plain doubles, written
 * only for single values over two or more entries; every other binary format falls back to text.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "model/basics/FreezeThaw.h"
#include "model/outputs/ZorOutputs.h"
#include "tests/model/outputs/ResultFileModel.h"
#include "tests/support/Thrown.h"

using result_files_test::format;
using result_files_test::Model;
using testing_support::thrown;
using ZORIVAN::FreezeThaw;
using ZORIVAN::ZorOutputFormat;
using ZORIVAN::ZorOutputs;

namespace {

using ElementList = std::vector<const ZORIVAN::ZorElement*>;
using SideList = std::vector<const ZORIVAN::ZorSide*>;

// Lists pointers to the model's elements in their stored order.
ElementList allElements(const Model& m) {
	ElementList list;
	for (const auto& e : m.elements)
		list.push_back(&e);
	return list;
}

/// The 12-character time field with its blank and tab.
std::string timeField(const std::string& t) { return t + std::string(12 - t.size(), ' ') + " \t"; }

// Runs the field writer into a string; for a binary format the string holds raw bytes.
std::string fieldRecord(const ZorOutputFormat& f, double t, const std::vector<double>& values,
                        const ElementList& list) {
	std::ostringstream out;
	ZorOutputs::writeFieldOuput(out, f, t, values, list.begin(), list.end());
	return out.str();
}

// byPosition takes each value by the side's place in the list instead of by its side number.
std::string fluxRecord(const ZorOutputFormat& f, double t, const std::vector<double>& values,
                       const SideList& list, bool byPosition = false) {
	std::ostringstream out;
	ZorOutputs::writeFluxOutput(out, f, t, values, list.begin(), list.end(), byPosition);
	return out.str();
}

/// The doubles of a binary record.
std::vector<double> doubles(const std::string& bytes) {
	// The byte count must be a whole number of doubles; a remainder fails the check instead of
	// being read.
	std::vector<double> v(bytes.size() / sizeof(double));
	std::memcpy(v.data(), bytes.data(), v.size() * sizeof(double));
	EXPECT_EQ(bytes.size(), v.size() * sizeof(double));
	return v;
}

} // namespace

// format_time_difference converts seconds into the named unit and writes the shortest digits that
// read back as the same double. So 100 s is 1.6666666666666667 min, and 3e9 s is 3e+09 s. A unit
// that is not a time unit, here kg, throws.
TEST(ZorOutputsDataLines, TimeIsConvertedIntoTheTimeUnitWithTheDigitsThatReadBack) {
	EXPECT_EQ(ZorOutputs::format_time_difference(5400, "h"), "1.5");
	EXPECT_EQ(ZorOutputs::format_time_difference(3600, "h"), "1");
	EXPECT_EQ(ZorOutputs::format_time_difference(86400 * 10, "d"), "10");
	EXPECT_EQ(ZorOutputs::format_time_difference(100, "min"), "1.6666666666666667");
	EXPECT_EQ(ZorOutputs::format_time_difference(3e9, "s"), "3e+09");
	thrown([] { ZorOutputs::format_time_difference(1, "kg"); });

	// A minute grid in days late in a long run, and one in seconds past
	// 1e7 s: every stamp reads back as its time, so none repeats.
	struct Grid {
		const char* unit;
		double first; // [s]
	};
	// At 364 days one minute is about 7e-4 d, so six significant digits would give neighbouring
	// minutes the same stamp. Each of 2000 stamps must read back larger than the one before and
	// within 1e-6 s of its time.
	for (const Grid& g : {Grid{"d", 100 * 86400.0}, Grid{"d", 364 * 86400.0}, Grid{"s", 1.2e7}}) {
		SCOPED_TRACE(g.unit);
		double previous = -1;
		for (int minute = 0; minute < 2000; ++minute) {
			const double t = g.first + 60.0 * minute;
			const std::string text = ZorOutputs::format_time_difference(t, g.unit);
			const double back = std::strtod(text.c_str(), nullptr);
			ASSERT_GT(back, previous) << text;
			// Stamps in days are turned back into seconds with 86400 s per day.
			ASSERT_NEAR(t, back * (g.unit[0] == 'd' ? 86400 : 1), 1e-6) << text;
			previous = back;
		}
	}
}

TEST(ZorOutputsDataLines, TextRecordStartsWithTheTimeLeftInTwelveCharacters) {
	Model m;
	const ElementList one{&m.elements[0]};
	ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::SPACE_SINGLE,
	                           ZorOutputFormat::TIME_NONE, "C", "h");
	// 5400 s in hours is 1.5. The time is left-aligned in a 12-character field followed by a blank
	// and a tab. Each value is left-aligned in 15 characters plus a blank, one per listed element.
	EXPECT_EQ(fieldRecord(f, 5400, {21.5, 0}, one), "1.5          \t21.5            \n");
	// a long time text is not cut
	f.m_timeUnit = ARX::Unit("s");
	// A longer time keeps all its digits and still ends with the blank and the tab.
	EXPECT_EQ(fieldRecord(f, 123456789.125, {1, 0}, one), "123456789.125 \t1               \n");
	EXPECT_EQ(fieldRecord(f, -1.23456789e100, {1, 0}, one), "-1.23456789e+100 \t1               \n");
}

TEST(ZorOutputsDataLines, SingleTextValuesUseTheStreamsNumberSettings) {
	Model m;
	const ElementList list = allElements(m);
	const ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
	                                 ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "C", "h");
	// The stream's precision 3 and fixed notation apply to the values, so 20 becomes 20.000 and
	// 1/3 becomes 0.333.
	std::ostringstream out;
	out.precision(3);
	out.setf(std::ios_base::fixed, std::ios_base::floatfield);
	ZorOutputs::writeFieldOuput(out, f, 3600, {20, 1.0 / 3}, list.begin(), list.end());
	// the time field keeps its own six-digit general notation
	EXPECT_EQ(out.str(), timeField("1") + "20.000          0.333           \n");
	// the stream's alignment is left as it was
	EXPECT_EQ(out.flags() & std::ios_base::adjustfield, std::ios_base::fmtflags());
}

TEST(ZorOutputsDataLines, ElementMeanIsVolumeWeightedAndIntegralIsTheVolumeSum) {
	Model m; // volumes 0.05 and 0.1 m3
	const ElementList list = allElements(m);
	const std::vector<double> values{30, 60};
	// The mean weights each value by its element's volume: (30 x 0.05 + 60 x 0.1) / 0.15 = 50. The
	// integral is the same weighted sum, 7.5, without the division.
	EXPECT_DOUBLE_EQ(ZorOutputs::calculateElementMeanValue(values, list.begin(), list.end()), 50);
	EXPECT_DOUBLE_EQ(ZorOutputs::calculateElementIntegral(values, list.begin(), list.end()), 7.5);

	ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::MOISTURE, ZorOutputFormat::SPACE_MEAN,
	                           ZorOutputFormat::TIME_NONE, "kg/m3", "h");
	// A mean or integral record holds one unpadded value after the time field.
	EXPECT_EQ(fieldRecord(f, 0, values, list), timeField("0") + "50\n");
	f.m_spaceType = ZorOutputFormat::SPACE_INTEGRAL;
	EXPECT_EQ(fieldRecord(f, 0, values, list), timeField("0") + "7.5\n");
}

// Where there is no volume or no entry to divide by, means and integrals write 0. A single-value
// record over no entries holds only the time.
TEST(ZorOutputsDataLines, MeanOverNoVolumeAndEmptyRangesWriteZero) {
	Model m;
	m.elements[0].volume = 0;
	m.elements[1].volume = 0;
	const ElementList list = allElements(m);
	const ElementList none;
	const SideList noSides;
	ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::SPACE_MEAN,
	                           ZorOutputFormat::TIME_NONE, "C", "h");
	// Both volumes are zero, so the mean is written as 0; 7200 s in hours is 2.
	EXPECT_EQ(fieldRecord(f, 7200, {20, 25}, list), timeField("2") + "0\n");
	EXPECT_EQ(fieldRecord(f, 7200, {20, 25}, none), timeField("2") + "0\n");
	f.m_spaceType = ZorOutputFormat::SPACE_INTEGRAL;
	EXPECT_EQ(fieldRecord(f, 7200, {20, 25}, none), timeField("2") + "0\n");
	f.m_spaceType = ZorOutputFormat::SPACE_SINGLE;
	EXPECT_EQ(fieldRecord(f, 7200, {20, 25}, none), timeField("2") + "\n");

	ZorOutputFormat flux = format(ZorOutputFormat::FLUX, ZorOutputFormat::HEATFLUX,
	                              ZorOutputFormat::SPACE_MEAN, ZorOutputFormat::TIME_NONE, "W/m2", "h");
	// The flux mean over no sides is written as 0 as well.
	EXPECT_EQ(fluxRecord(flux, 7200, {1}, noSides), timeField("2") + "0\n");
	flux.m_spaceType = ZorOutputFormat::SPACE_SINGLE;
	EXPECT_EQ(fluxRecord(flux, 7200, {1}, noSides), timeField("2") + "\n");
}

// A flow on a horizontal side is negated. A flow of 2 on 0.5 m2 gives -4 as the single value and
// as the mean, and -2 as the integral, which is not divided by the area.
TEST(ZorOutputsDataLines, HorizontalSideFlowsCountUpward) {
	Model m;
	m.sides[2].area = 0.5; // the horizontal side
	const SideList one{&m.sides[2]};
	// Values are indexed by side number, so side 2 takes the third value.
	const std::vector<double> values{0, 0, 2};
	const struct {
		ZorOutputFormat::space_type_t space;
		const char* value;
	} rows[] = {
	    {ZorOutputFormat::SPACE_SINGLE, "-4              "},
	    {ZorOutputFormat::SPACE_MEAN, "-4"},
	    {ZorOutputFormat::SPACE_INTEGRAL, "-2"},
	};
	for (const auto& row : rows) {
		SCOPED_TRACE(row.space);
		const ZorOutputFormat f = format(ZorOutputFormat::FLUX, ZorOutputFormat::HEATFLUX, row.space,
		                                 ZorOutputFormat::TIME_NONE, "W/m2", "h");
		EXPECT_EQ(fluxRecord(f, 0, values, one), timeField("0") + row.value + "\n");
	}
}

// A mean over sides divides the signed total flow by the total area; it does not average the
// densities.
TEST(ZorOutputsDataLines, SideMeanIsTotalFlowOverTotalArea) {
	Model m; // areas 0.5, 0.5 (vertical) and 0.2 (horizontal)
	SideList list;
	for (const auto& s : m.sides)
		list.push_back(&s);
	const std::vector<double> flows{1.0, 3.0, 0.6};
	// (1 + 3 - 0.6) / 1.2
	EXPECT_DOUBLE_EQ(ZorOutputs::calculateSidesMeanValue(flows, list.begin(), list.end(), false), 3.4 / 1.2);
	EXPECT_DOUBLE_EQ(ZorOutputs::calculateSidesIntegral(flows, list.begin(), list.end(), false), 3.4);

	// by position: the values follow the list, not the side numbers
	const SideList reversed{&m.sides[2], &m.sides[0]};
	const std::vector<double> byPosition{0.6, 1.0};
	// With byPosition the first value belongs to the first listed side. That gives -0.6 for
	// horizontal side 2 and 1 for side 0, together 0.4.
	EXPECT_DOUBLE_EQ(ZorOutputs::calculateSidesIntegral(byPosition, reversed.begin(), reversed.end(), true),
	                 0.4);
	const ZorOutputFormat f = format(ZorOutputFormat::FLUX, ZorOutputFormat::HEATFLUX,
	                                 ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "W/m2", "h");
	// The single densities are -(0.6 / 0.2) = -3 and 1 / 0.5 = 2, the same whether values are
	// taken by position or by side number.
	EXPECT_EQ(fluxRecord(f, 0, byPosition, reversed, true),
	          timeField("0") + "-3              2               \n");
	EXPECT_EQ(fluxRecord(f, 0, flows, reversed, false),
	          timeField("0") + "-3              2               \n");
}

TEST(ZorOutputsDataLines, SideWithoutAreaWritesNoFlux) {
	// the side on the axis of a rotation-symmetric construction
	Model m;
	// A side without area gets density 0, in text and in binary, instead of a division by zero.
	// The next side still gets 1 / 0.5 = 2.
	m.sides[0].area = 0;
	const SideList list{&m.sides[0], &m.sides[1]};
	const ZorOutputFormat f = format(ZorOutputFormat::FLUX, ZorOutputFormat::HEATFLUX,
	                                 ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "W/m2", "h");
	EXPECT_EQ(fluxRecord(f, 0, {5, 1}, list), timeField("0") + "0               2               \n");
	ZorOutputFormat binary = f;
	binary.m_binary = true;
	EXPECT_EQ(doubles(fluxRecord(binary, 0, {5, 1}, list)), (std::vector<double>{0, 0, 2}));
}

// 43200 s in days is 0.5. In binary that time leads the record, followed by the values as plain
// doubles.
TEST(ZorOutputsDataLines, BinaryRecordIsTheConvertedTimeAndTheValues) {
	Model m;
	const ElementList list = allElements(m);
	ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::SPACE_SINGLE,
	                           ZorOutputFormat::TIME_NONE, "C", "d");
	f.m_binary = true;
	EXPECT_EQ(doubles(fieldRecord(f, 43200, {20.25, -3.5}, list)), (std::vector<double>{0.5, 20.25, -3.5}));

	// values in reverse list order, as many as the list holds
	const ElementList reversed{&m.elements[1], &m.elements[0]};
	// The values follow the list order, each taken by its element number: element 1 gives 2, then
	// element 0 gives 1.
	EXPECT_EQ(doubles(fieldRecord(f, 0, {1, 2}, reversed)), (std::vector<double>{0, 2, 1}));

	// flux densities of the sides: vertical 3/0.5, horizontal -(1)/0.2
	ZorOutputFormat flux = format(ZorOutputFormat::FLUX, ZorOutputFormat::HEATFLUX,
	                              ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "W/m2", "h");
	flux.m_binary = true;
	const SideList sides{&m.sides[1], &m.sides[2]};
	// 1800 s in hours is 0.5. Side 1 gives 3 / 0.5 = 6, and horizontal side 2 gives -(1 / 0.2) =
	// -5.
	EXPECT_EQ(doubles(fluxRecord(flux, 1800, {0, 3, 1}, sides)), (std::vector<double>{0.5, 6, -5}));
}

TEST(ZorOutputsDataLines, LongBinaryRecordKeepsEveryValue) {
	// more values than one write gathers
	std::vector<ZORIVAN::ZorElement> elements(1000);
	ElementList list;
	std::vector<double> values;
	for (int i = 0; i < 1000; ++i) {
		elements[i].number = i;
		list.push_back(&elements[i]);
		values.push_back(i * 0.5);
	}
	ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::SPACE_SINGLE,
	                           ZorOutputFormat::TIME_NONE, "C", "s");
	f.m_binary = true;
	const std::vector<double> record = doubles(fieldRecord(f, 60, values, list));
	ASSERT_EQ(record.size(), 1001u);
	EXPECT_EQ(record[0], 60);
	EXPECT_EQ(std::vector<double>(record.begin() + 1, record.end()), values);
}

// A binary format with only one value per record is written as text. That covers single values
// over one element, and the mean over both: (10 x 0.05 + 40 x 0.1) / 0.15 = 30.
TEST(ZorOutputsDataLines, BinaryFormatWritesTextUnlessSingleOverTwoOrMore) {
	Model m;
	const ElementList one{&m.elements[1]};
	const ElementList both = allElements(m);
	ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::SPACE_SINGLE,
	                           ZorOutputFormat::TIME_NONE, "C", "h");
	f.m_binary = true;
	EXPECT_EQ(fieldRecord(f, 3600, {0, 12.5}, one), timeField("1") + "12.5            \n");
	f.m_spaceType = ZorOutputFormat::SPACE_MEAN;
	EXPECT_EQ(fieldRecord(f, 3600, {10, 40}, both), timeField("1") + "30\n");
}

// Freeze-thaw records are written by their cycle counts. In text they appear as integers, whatever
// the stream's fixed precision; in binary as doubles. They are weighted like other values: the
// mean is (3 x 0.05 + 12 x 0.1) / 0.15 = 9 and the integral 1.35.
TEST(ZorOutputsDataLines, FreezeThawCountsAreIntegersInTextAndDoublesInBinary) {
	Model m;
	const ElementList list = allElements(m);
	std::vector<FreezeThaw> records(2);
	records[0].cycles = 3;
	records[1].cycles = 12;
	ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::FREEZE_THAW,
	                           ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "---", "h");
	std::ostringstream text;
	text.precision(4);
	text.setf(std::ios_base::fixed, std::ios_base::floatfield);
	ZorOutputs::writeFieldOuput(text, f, 0, records, list.begin(), list.end());
	EXPECT_EQ(text.str(), timeField("0") + "3               12              \n");

	// volumes 0.05 and 0.1 m3
	EXPECT_DOUBLE_EQ(ZorOutputs::calculateElementMeanValue(records, list.begin(), list.end()), 9);
	EXPECT_DOUBLE_EQ(ZorOutputs::calculateElementIntegral(records, list.begin(), list.end()), 1.35);

	f.m_binary = true;
	std::ostringstream binary;
	ZorOutputs::writeFieldOuput(binary, f, 0, records, list.begin(), list.end());
	EXPECT_EQ(doubles(binary.str()), (std::vector<double>{0, 3, 12}));
}

// /dev/full opens but fails every write. The failure must come out as an ARX::Exception that names
// the system error and the writer, in both text and binary mode.
TEST(ZorOutputsDataLines, FailedWriteThrows) {
	Model m;
	const ElementList list = allElements(m);
	SideList sides{&m.sides[0]};
	ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::SPACE_SINGLE,
	                           ZorOutputFormat::TIME_NONE, "C", "h");
	const ZorOutputFormat flux = format(ZorOutputFormat::FLUX, ZorOutputFormat::HEATFLUX,
	                                    ZorOutputFormat::SPACE_MEAN, ZorOutputFormat::TIME_NONE, "W/m2", "h");
	for (bool binary : {false, true}) {
		SCOPED_TRACE(binary);
		f.m_binary = binary;
		std::ofstream full("/dev/full", binary ? std::ios_base::binary : std::ios_base::out);
		ASSERT_TRUE(full.is_open());
		const ARX::Exception ex = thrown([&] {
			ZorOutputs::writeFieldOuput(full, f, 0, std::vector<double>{1, 2}, list.begin(), list.end());
		});
		EXPECT_STREQ(ex.what(), "Error writing output data: No space left on device!");
		EXPECT_EQ(ex.location(), "[ZorOutputs::writeFieldOuput]");
	}
	// The flux writer reports its failure under its own location.
	std::ofstream full("/dev/full");
	const ARX::Exception ex = thrown([&] {
		ZorOutputs::writeFluxOutput(full, flux, 0, std::vector<double>{1, 2, 3}, sides.begin(), sides.end(),
		                            false);
	});
	EXPECT_EQ(ex.location(), "[ZorOutputs::writeFluxOutput]");
}

TEST(ZorOutputsDataLines, SingleTextValuesLookAsTheStreamWritesThem) {
	// values of every kind, each as the stream itself formats it
	// three times over, so that long fixed-notation lines exceed any small buffer
	std::vector<double> samples{0.0,     -0.0,     1.0 / 3,  -2.5e-7,   123456789.0, 1e300,
	                            -1e-300, 4.9e-324, 1e21,     0.5,       99999.99999, -1,
	                            1e15,    2e-5,     HUGE_VAL, -HUGE_VAL, std::nan("")};
	// The 17 samples are doubled, then added once more, so the record holds 51 values.
	samples.insert(samples.end(), samples.begin(), samples.end());
	samples.insert(samples.end(), samples.begin(), samples.begin() + 17);
	std::vector<ZORIVAN::ZorElement> elements(samples.size());
	ElementList list;
	for (std::size_t i = 0; i < samples.size(); ++i) {
		elements[i].number = static_cast<int>(i);
		list.push_back(&elements[i]);
	}
	const ZorOutputFormat f = format(ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER,
	                                 ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_NONE, "C", "s");
	// Default notation, fixed, scientific, showpos, and fixed with scientific together, which a
	// stream prints as hexadecimal floating point.
	const std::ios_base::fmtflags notations[] = {std::ios_base::fmtflags(), std::ios_base::fixed,
	                                             std::ios_base::scientific, std::ios_base::showpos,
	                                             std::ios_base::fixed | std::ios_base::scientific};
	for (std::ios_base::fmtflags notation : notations)
		for (int precision : {0, 1, 6, 9, 17, 64, 80}) {
			SCOPED_TRACE(std::to_string(notation) + " precision " + std::to_string(precision));
			std::ostringstream expected;
			expected.flags(notation);
			expected.precision(precision);
			// The expected text uses the plain time field, so the time must not pick up the
			// stream's flags. Each value is left-aligned with setw(15) plus a blank, exactly as
			// the stream alone writes it.
			expected << timeField("0") << std::left;
			for (double v : samples)
				expected << std::setw(15) << v << ' ';
			expected << '\n';

			std::ostringstream out;
			out.flags(notation);
			out.precision(precision);
			ZorOutputs::writeFieldOuput(out, f, 0, samples, list.begin(), list.end());
			EXPECT_EQ(out.str(), expected.str());
		}
}
