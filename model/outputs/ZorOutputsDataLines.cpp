// Data records of the result files: at every output time one line (or one
// binary record) with the time in the format's time unit and the values of
// the file's elements or sides, single or reduced in space.
//
// Space reductions: an element mean is weighted by volume, sum(v_e V_e) /
// sum(V_e); a side mean is the total flow over the total area,
// sum(F_s) / sum(A_s). Side values are flows through the side; y grows
// upward while horizontal sides count downward, so their flows are negated.
#include "model/outputs/ZorOutputs.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <iomanip>
#include <iterator>
#include <locale>
#include <ostream>

#include "arx/Exception.h"
#include "arx/NumberText.h"
#include "arx/StringUtils.h"
#include "arx/Unit.h"
#include "arx/UnitList.h"
#include "arx/system.h"
#include "model/basics/FreezeThaw.h"
#include "model/basics/ZorElement.h"
#include "model/basics/ZorSide.h"

namespace ZORIVAN {

namespace {

/// Width of the time field of a text record.
const std::size_t TIME_FIELD_WIDTH = 12;
/// Width of a single value of a text record.
const int VALUE_FIELD_WIDTH = 15;
/// Doubles gathered before one binary write.
const std::size_t BINARY_CHUNK = 256;

/// t [s] in the given unit.
double convertTime(double t, const ARX::Unit& unit) {
	static const ARX::Unit SECONDS("s");
	ARX::UnitList::instance().convert(SECONDS, unit, t);
	return t;
}

/// The value of an element: a field value or a freeze-thaw cycle count.
double fieldValue(const std::vector<double>& values, const ZorElement& e) {
	return values[static_cast<std::size_t>(e.number)];
}
int fieldValue(const std::vector<FreezeThaw>& values, const ZorElement& e) {
	return values[static_cast<std::size_t>(e.number)].cycles;
}

template <typename Values>
double elementIntegral(const Values& values, ZorOutputs::ElementIterator first,
                       ZorOutputs::ElementIterator last, double* volume) {
	double sum = 0;
	double v = 0;
	for (; first != last; ++first) {
		sum += static_cast<double>(fieldValue(values, **first)) * (*first)->volume;
		v += (*first)->volume;
	}
	if (volume != nullptr)
		*volume = v;
	return sum;
}

template <typename Values>
double elementMean(const Values& values, ZorOutputs::ElementIterator first,
                   ZorOutputs::ElementIterator last) {
	double volume = 0;
	const double sum = elementIntegral(values, first, last, &volume);
	return volume == 0 ? 0 : sum / volume;
}

/// The flow through side s, counted upward on horizontal sides.
double signedFlow(const std::vector<double>& values, const ZorSide& s, std::size_t position,
                  bool byPosition) {
	const double v = values[byPosition ? position : static_cast<std::size_t>(s.number)];
	return s.horizontal ? -v : v;
}

double sidesIntegral(const std::vector<double>& values, ZorOutputs::SideIterator first,
                     ZorOutputs::SideIterator last, bool byPosition, double* area) {
	double sum = 0;
	double a = 0;
	for (std::size_t k = 0; first != last; ++first, ++k) {
		sum += signedFlow(values, **first, k, byPosition);
		a += (*first)->area;
	}
	if (area != nullptr)
		*area = a;
	return sum;
}

/// Flux density through a side; a side without area (on the axis of a
/// rotation-symmetric construction) carries no flux.
double fluxDensity(const std::vector<double>& values, const ZorSide& s, std::size_t position,
                   bool byPosition) {
	return s.area == 0 ? 0 : signedFlow(values, s, position, byPosition) / s.area;
}

/// The time in the format's unit, left in its field, then a blank and a tab.
/// It carries the digits that read back as the same number, so that no two
/// output times share a stamp however fine the grid and however late.
void writeTimeField(std::ostream& out, const ZorOutputFormat& format, double t) {
	std::string text = ARX::shortestText(convertTime(t, format.m_timeUnit));
	if (text.size() < TIME_FIELD_WIDTH)
		text.resize(TIME_FIELD_WIDTH, ' ');
	out << text << " \t";
}

/// Binary record: the time, then count doubles from valueAt(k).
template <typename ValueAt>
void writeBinaryRecord(std::ostream& out, const ZorOutputFormat& format, double t, std::size_t count,
                       ValueAt valueAt) {
	const double time = convertTime(t, format.m_timeUnit);
	out.write(reinterpret_cast<const char*>(&time), sizeof(double));
	double chunk[BINARY_CHUNK];
	for (std::size_t k = 0; k < count;) {
		std::size_t n = 0;
		for (; n < BINARY_CHUNK && k < count; ++n, ++k)
			chunk[n] = valueAt(k);
		out.write(reinterpret_cast<const char*>(chunk), static_cast<std::streamsize>(n * sizeof(double)));
	}
}

/// Largest precision that the buffered text values take.
const std::streamsize MAX_BUFFERED_PRECISION = 64;
/// Room for the longest value of that precision (a fixed-notation double
/// has up to 309 integer digits) with its sign, point and padding.
const std::ptrdiff_t MAX_FIELD = 400;

/// True when to_chars gives what the stream would write: a moderate
/// precision, no flags that change digits or signs, no hexadecimal floats
/// and the "C" decimal point.
bool plainNumberFormat(const std::ostream& out) {
	const std::ios_base::fmtflags f = out.flags();
	if (f & (std::ios_base::showpoint | std::ios_base::showpos | std::ios_base::uppercase))
		return false;
	if ((f & std::ios_base::floatfield) == (std::ios_base::fixed | std::ios_base::scientific))
		return false;
	if (out.precision() < 0 || out.precision() > MAX_BUFFERED_PRECISION)
		return false;
	return out.getloc() == std::locale::classic();
}

/// Writes the number as the stream's settings would; returns the end.
char* formatNumber(char* first, char* last, double v, std::ios_base::fmtflags floatfield, int precision) {
	return ARX::formatNumber(first, last, v, floatfield, precision);
}
char* formatNumber(char* first, char* last, int v, std::ios_base::fmtflags, int) {
	return std::to_chars(first, last, v).ptr;
}

/// Text values of a SINGLE record, each left in its field and followed by a
/// blank. Formatting through the stream costs about four times as much as
/// to_chars, which gives the same digits, so the line is built in a buffer
/// wherever the stream's settings allow.
template <typename ValueAt> void writeTextValues(std::ostream& out, std::size_t count, ValueAt valueAt) {
	if (!plainNumberFormat(out)) {
		const std::ios_base::fmtflags flags = out.flags();
		out.setf(std::ios_base::left, std::ios_base::adjustfield);
		for (std::size_t k = 0; k < count; ++k)
			out << std::setw(VALUE_FIELD_WIDTH) << valueAt(k) << ' ';
		out.flags(flags);
		return;
	}
	const std::ios_base::fmtflags floatfield = out.flags() & std::ios_base::floatfield;
	const int precision = static_cast<int>(out.precision());
	char buffer[8192];
	char* const end = buffer + sizeof(buffer);
	char* pos = buffer;
	for (std::size_t k = 0; k < count; ++k) {
		if (end - pos < MAX_FIELD) {
			out.write(buffer, pos - buffer);
			pos = buffer;
		}
		char* const start = pos;
		pos = formatNumber(pos, end, valueAt(k), floatfield, precision);
		while (pos - start < VALUE_FIELD_WIDTH)
			*pos++ = ' ';
		*pos++ = ' ';
	}
	out.write(buffer, pos - buffer);
}

/// Ends a record: a full disk or a closed file must not pass unnoticed.
void finishRecord(std::ostream& out, const char* location) {
	// A record longer than the stream's buffer is written out while it is
	// put together: a write that failed there left its reason already (the
	// flush of a failed stream does nothing and would leave none).
	int error = out ? 0 : errno;
	if (out) {
		errno = 0;
		out.flush();
		error = errno;
	}
	if (!out) {
		throw ARX::Exception(std::string("Error writing output data") +
		                         ARX::errno_suffix(error) + "!",
		                     location);
	}
}

/// One record: binary, or text with the single values or their reduction
/// (reduced(true) the mean, reduced(false) the integral).
template <typename ValueAt, typename Reduced>
void writeRecord(std::ostream& out, const ZorOutputFormat& format, double t, std::size_t count,
                 ValueAt valueAt, Reduced reduced, const char* location) {
	errno = 0; // the reason of a failure within the record, not an earlier one
	if (format.binaryRecords(count))
		writeBinaryRecord(out, format, t, count,
		                  [&valueAt](std::size_t k) { return static_cast<double>(valueAt(k)); });
	else {
		writeTimeField(out, format, t);
		if (format.m_spaceType == ZorOutputFormat::SPACE_MEAN)
			out << reduced(true);
		else if (format.m_spaceType == ZorOutputFormat::SPACE_INTEGRAL)
			out << reduced(false);
		else
			writeTextValues(out, count, valueAt);
		out << '\n';
	}
	finishRecord(out, location);
}

template <typename Values>
void writeFieldRecord(std::ostream& out, const ZorOutputFormat& format, double t, const Values& values,
                      ZorOutputs::ElementIterator first, ZorOutputs::ElementIterator last) {
	writeRecord(
	    out, format, t, static_cast<std::size_t>(std::distance(first, last)),
	    [&values, first](std::size_t k) { return fieldValue(values, *first[std::ptrdiff_t(k)]); },
	    [&values, first, last](bool mean) {
		    return mean ? elementMean(values, first, last) : elementIntegral(values, first, last, nullptr);
	    },
	    "[ZorOutputs::writeFieldOuput]");
}

} // namespace

double ZorOutputs::estimatedRecordBytes(const ZorOutputFile& outputFile) {
	const ZorOutputFormat& format = outputFile.fmt();
	const double entries = static_cast<double>(outputFile.entryCount());
	if (format.binaryRecords(outputFile.entryCount()))
		return 8 * (entries + 1);
	// a number: its significant digits, sign, point and exponent; the time
	// field: the shortest text that reads back as the time (up to 17
	// digits, sign, point and exponent), a blank, a tab and the line end
	const double number = static_cast<double>(format.m_precision) + 8;
	const double time = static_cast<double>(std::max<std::size_t>(TIME_FIELD_WIDTH, 24)) + 3;
	if (format.m_spaceType != ZorOutputFormat::SPACE_SINGLE)
		return time + number;
	// single values fill at least their column, each followed by a blank
	return time + entries * (std::max(number, static_cast<double>(VALUE_FIELD_WIDTH)) + 1);
}

double ZorOutputs::leastRecordBytes(const ZorOutputFile& outputFile) {
	const ZorOutputFormat& format = outputFile.fmt();
	const double entries = static_cast<double>(outputFile.entryCount());
	if (format.binaryRecords(outputFile.entryCount()))
		return 8 * (entries + 1);
	// the time field with its blank and tab, and the line end
	const double time = static_cast<double>(TIME_FIELD_WIDTH) + 3;
	// a mean or integral: at least one digit
	if (format.m_spaceType != ZorOutputFormat::SPACE_SINGLE)
		return time + 1;
	// single values: each its column and a blank
	return time + entries * (VALUE_FIELD_WIDTH + 1);
}

std::string ZorOutputs::format_time_difference(double t, const std::string& timeUnitName) {
	return ARX::shortestText(convertTime(t, ARX::Unit(timeUnitName)));
}

double ZorOutputs::calculateElementMeanValue(const std::vector<double>& values, ElementIterator first,
                                             ElementIterator last) {
	return elementMean(values, first, last);
}

double ZorOutputs::calculateElementMeanValue(const std::vector<FreezeThaw>& values, ElementIterator first,
                                             ElementIterator last) {
	return elementMean(values, first, last);
}

double ZorOutputs::calculateElementIntegral(const std::vector<double>& values, ElementIterator first,
                                            ElementIterator last) {
	return elementIntegral(values, first, last, nullptr);
}

double ZorOutputs::calculateElementIntegral(const std::vector<FreezeThaw>& values, ElementIterator first,
                                            ElementIterator last) {
	return elementIntegral(values, first, last, nullptr);
}

double ZorOutputs::calculateSidesMeanValue(const std::vector<double>& values, SideIterator first,
                                           SideIterator last, bool byPosition) {
	double area = 0;
	const double sum = sidesIntegral(values, first, last, byPosition, &area);
	return area == 0 ? 0 : sum / area;
}

double ZorOutputs::calculateSidesIntegral(const std::vector<double>& values, SideIterator first,
                                          SideIterator last, bool byPosition) {
	return sidesIntegral(values, first, last, byPosition, nullptr);
}

void ZorOutputs::writeFieldOuput(std::ostream& out, const ZorOutputFormat& format, double t,
                                 const std::vector<double>& values, ElementIterator first,
                                 ElementIterator last) {
	writeFieldRecord(out, format, t, values, first, last);
}

void ZorOutputs::writeFieldOuput(std::ostream& out, const ZorOutputFormat& format, double t,
                                 const std::vector<FreezeThaw>& values, ElementIterator first,
                                 ElementIterator last) {
	writeFieldRecord(out, format, t, values, first, last);
}

void ZorOutputs::writeFluxOutput(std::ostream& out, const ZorOutputFormat& format, double t,
                                 const std::vector<double>& values, SideIterator first, SideIterator last,
                                 bool byPosition) {
	writeRecord(
	    out, format, t, static_cast<std::size_t>(std::distance(first, last)),
	    [&values, first, byPosition](std::size_t k) {
		    return fluxDensity(values, *first[std::ptrdiff_t(k)], k, byPosition);
	    },
	    [&values, first, last, byPosition](bool mean) {
		    return mean ? calculateSidesMeanValue(values, first, last, byPosition)
		                : calculateSidesIntegral(values, first, last, byPosition);
	    },
	    "[ZorOutputs::writeFluxOutput]");
}

} // namespace ZORIVAN
