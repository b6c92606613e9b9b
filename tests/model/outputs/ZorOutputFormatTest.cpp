/*
 * Checks how an output-format block is read from keyword lines, judged valid, written back as text
 * or XML, and held to value units that fit its quantity. Each test builds a ZorOutputFormat, by
 * its constructor or by read(), and compares results or captured messages with the expected ones.
 * CaptureMessages collects warnings and errors while it is in scope, and thrown() returns the
 * exception a callable raises, so a test can check both what was reported and what was thrown. The
 * last two tests also check the unit that ZorOutputs::fileValueUnit derives for the file header.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"
#include "arx/xml/XmlPrinter.h"
#include "model/outputs/ZorOutputFormat.h"
#include "model/outputs/ZorOutputs.h"

using testing_support::CaptureMessages;
using testing_support::thrown;
using ZORIVAN::ZorOutputFormat;

namespace {

// Collects only the message texts of one type, in the order they were captured, so a test can
// compare a whole sequence with one EXPECT_EQ.
std::vector<std::string> texts(const CaptureMessages& capture, ARX::msg_type_t type) {
	std::vector<std::string> result;
	for (const auto& m : capture.ofType(type))
		result.push_back(m.text);
	return result;
}

// Returns what write() puts into a stream. The tests show the "[OUTPUT_FORMAT]" header at the
// given indent, the keyword lines two columns further in and a blank line after the block. The
// default indent of 4 is the one the fixed-order test expects.
std::string written(const ZorOutputFormat& format, unsigned int indent = 4) {
	std::ostringstream out;
	format.write(out, indent);
	return out.str();
}

/// The text of format 'f' of a quantity ("FIELD_TYPE = ..." or
/// "FLUX_TYPE = ..."), its space and time types and value unit, in hours.
std::string formatText(const char* quantity, const char* space, const char* time, const char* unit) {
	// Picks TYPE from the quantity keyword's second letter: "FIELD_TYPE = ..." has 'I' and gives
	// FIELD, while "FLUX_TYPE = ..." has 'L' and gives FLUX. Name, time unit and line order stay
	// fixed, so only the four arguments vary between cases.
	const std::string type = quantity[1] == 'I' ? "FIELD" : "FLUX";
	return "NAME = f\nTYPE = " + type + "\n" + quantity + "\nSPACE_TYPE = " + space +
	       "\nTIME_TYPE = " + time + "\nTIME_UNIT = h\nVALUE_UNIT = " + unit + "\n";
}

} // namespace

// A default-built format has every enum at its NUM_ sentinel and a quantity of -1, which is why it
// is not valid; precision 9 and width 12 are the defaults that write() prints when a block gives
// none.
TEST(ZorOutputFormat, DefaultsAndConstructor) {
	const ZorOutputFormat empty;
	EXPECT_EQ(empty.m_type, ZorOutputFormat::NUM_TYPES);
	EXPECT_EQ(empty.m_quantity, -1);
	EXPECT_EQ(empty.m_spaceType, ZorOutputFormat::NUM_SPACE_TYPES);
	EXPECT_EQ(empty.m_timeType, ZorOutputFormat::NUM_TIME_TYPES);
	EXPECT_EQ(empty.m_timeUnit.id(), 0u);
	EXPECT_EQ(empty.m_valueUnit.id(), 0u);
	EXPECT_EQ(empty.m_precision, 9u);
	EXPECT_EQ(empty.m_width, 12u);
	EXPECT_EQ(empty.m_numberFormat, ZorOutputFormat::FORMAT_DEFAULT);
	EXPECT_FALSE(empty.m_binary);
	EXPECT_FALSE(empty.isValid());

	// The constructor takes no units; the test expects a time unit of "d" and a value unit with id
	// 0, the same value unit id as the empty format.
	ZorOutputFormat f("rh", ZorOutputFormat::FIELD, ZorOutputFormat::RELHUM, ZorOutputFormat::SPACE_MEAN,
	                  ZorOutputFormat::TIME_INTEGRAL);
	EXPECT_TRUE(f.isValid());
	EXPECT_EQ(f.m_timeUnit.name(), "d");
	EXPECT_EQ(f.m_valueUnit.id(), 0u);
	// After clear() the format must be invalid again and its name empty, so a cleared object can
	// be read into afresh.
	f.clear();
	EXPECT_EQ(f.m_name, "");
	EXPECT_FALSE(f.isValid());
}

// Keywords come in scrambled order, with a tab, a CRLF line end and the lower-case values
// "scientific" and "Yes", and none of this may raise a message.
TEST(ZorOutputFormat, BlockInAnyOrderWritesBackInFixedOrder) {
	CaptureMessages capture;
	ZorOutputFormat f;
	f.read("  BINARY = Yes\n"
	       "  VALUE_UNIT = C\n"
	       "\tFORMAT = scientific\r\n"
	       "  TIME_TYPE = MEAN\n"
	       "  FIELD_TYPE = TEMPER\n"
	       "  SPACE_TYPE = SINGLE\n"
	       "  TIME_UNIT = h\n"
	       "  TYPE = FIELD\n"
	       "  NAME = Surface temperature\n");
	EXPECT_TRUE(capture.messages().empty()) << capture.joined(ARX::MSG_WARNING);
	EXPECT_TRUE(f.isValid());
	EXPECT_TRUE(f.m_binary);
	EXPECT_EQ(f.m_numberFormat, ZorOutputFormat::FORMAT_SCIENTIFIC);
	// FORMAT maps directly to the stream flag that floatFlags() returns, here scientific.
	EXPECT_EQ(f.floatFlags(), std::ios_base::scientific);

	// Writing normalises: keywords come in a fixed order and are padded to one column, FORMAT is
	// upper case and BINARY is lower-case "yes". PRECISION and WIDTH appear even though the block
	// never set them.
	EXPECT_EQ(written(f), "    [OUTPUT_FORMAT]\n"
	                      "      NAME                     = Surface temperature\n"
	                      "      TYPE                     = FIELD\n"
	                      "      FIELD_TYPE               = TEMPER\n"
	                      "      SPACE_TYPE               = SINGLE\n"
	                      "      TIME_TYPE                = MEAN\n"
	                      "      TIME_UNIT                = h\n"
	                      "      VALUE_UNIT               = C\n"
	                      "      PRECISION                = 9\n"
	                      "      WIDTH                    = 12\n"
	                      "      FORMAT                   = SCIENTIFIC\n"
	                      "      BINARY                   = yes\n"
	                      "\n");
}

// A flux format must write FLUX_TYPE, and never FIELD_TYPE, for its quantity. The round trip below
// proves the written text is itself readable input.
TEST(ZorOutputFormat, FluxFormatWritesFluxTypeAndRereadsEqual) {
	ZorOutputFormat f;
	f.read("NAME = q\nTYPE = FLUX\nFLUX_TYPE = VAPDIFF\nSPACE_TYPE = INTEGRAL\nTIME_TYPE = NONE\n"
	       "TIME_UNIT = min\nVALUE_UNIT = kg/m2s\nPRECISION = 4\nWIDTH = 8\nFORMAT = fixed\nBINARY = no\n");
	// Indent 0 puts the header in column 0 and the keys in column 2, as the search string below
	// expects.
	const std::string text = written(f, 0);
	EXPECT_NE(text.find("  FLUX_TYPE                = VAPDIFF\n"), std::string::npos) << text;
	EXPECT_EQ(text.find("FIELD_TYPE"), std::string::npos);
	// FORMAT = fixed maps to std::ios_base::fixed in floatFlags().
	EXPECT_EQ(f.floatFlags(), std::ios_base::fixed);

	// the written block, header line dropped, reads back into the same text
	ZorOutputFormat again;
	// Takes the keyword lines only. With the first '\n' at a and the final "\n\n" at b, substr(a +
	// 1, b - a) starts after the header and ends on the last keyword line's newline, so both the
	// header and the blank line are dropped.
	again.read(text.substr(text.find('\n') + 1, text.rfind("\n\n") - text.find('\n')));
	// Equal text after rereading shows that every written value, including precision, width,
	// format and binary flag, reads back unchanged.
	EXPECT_EQ(written(again, 0), text);
	EXPECT_EQ(again.m_precision, 4u);
	EXPECT_EQ(again.m_width, 8u);
}

// An ICEPROB field quantity produces one warning but no exception. The format keeps
// DEPRECATED_QUANTITY, stays invalid and writes nothing at all.
TEST(ZorOutputFormat, DeprecatedIceProbabilityWarnsAndStaysInvalid) {
	CaptureMessages capture;
	ZorOutputFormat f;
	f.read("NAME = ice\nTYPE = FIELD\nFIELD_TYPE = ICEPROB_MAX\nSPACE_TYPE = SINGLE\nTIME_TYPE = NONE\n");
	EXPECT_EQ(texts(capture, ARX::MSG_WARNING),
	          std::vector<std::string>{"Deprecated keyword 'FIELD_TYPE = ICEPROB_MAX' found"});
	// The warning names read() as its location and carries verbosity level -1, the level the error
	// tests also expect.
	EXPECT_EQ(capture.messages()[0].location, "[ZorOutputFormat::read]");
	EXPECT_EQ(capture.messages()[0].verbosityLevel, -1);
	EXPECT_EQ(f.m_quantity, ZorOutputFormat::DEPRECATED_QUANTITY);
	EXPECT_FALSE(f.isValid());
	EXPECT_EQ(written(f), "");

	// The check is a case-sensitive substring match on the value and applies only under
	// FIELD_TYPE, as the three calls show: text around "ICEPROB" still matches, FLUX_TYPE does
	// not, and lower case does not.
	EXPECT_TRUE(ZorOutputFormat::deprecatedOutput("FIELD_TYPE", "xICEPROBy"));
	EXPECT_FALSE(ZorOutputFormat::deprecatedOutput("FLUX_TYPE", "ICEPROB"));
	EXPECT_FALSE(ZorOutputFormat::deprecatedOutput("FIELD_TYPE", "iceprob"));
}

// TYPE values are matched case-sensitively, unlike BINARY and FORMAT, so "flux" ends the read with
// an exception.
TEST(ZorOutputFormat, LowerCaseTypeIsAnError) {
	CaptureMessages capture;
	ZorOutputFormat f;
	ARX::Exception ex = thrown([&] { f.read("NAME = q\nTYPE = flux\n"); });
	EXPECT_EQ(std::string(ex.what()), "Error reading output format data!");
	EXPECT_EQ(ex.location(), "[ZorOutputFormat::read]");
	// The exception carries one entry, while two errors were reported: the keyword lookup's own
	// message, which quotes the bad value, then read()'s message about the type.
	EXPECT_EQ(ex.entries().size(), 1u);
	const std::vector<std::string> errors = texts(capture, ARX::MSG_ERROR);
	ASSERT_EQ(errors.size(), 2u);
	EXPECT_NE(errors[0].find("'flux'"), std::string::npos) << errors[0]; // the keyword list's own text
	EXPECT_EQ(errors[1], "Error reading output format type!");
}

// Each case adds one bad line after a good NAME line, and each must end the read with the same
// exception. Value errors report the parser's cause first and read()'s message second; syntax
// errors report one message only.
TEST(ZorOutputFormat, ReadErrorsReportTheirCause) {
	struct Case {
		const char* line;
		const char* cause; // first reported text, empty when there is none
		const char* reported; // last reported text before the final exception
	};
	const Case cases[] = {
		{"NAME", "", "Expected keyword, got 'NAME'!"},
		{"   ", "", "Expected keyword, got '   '!"},
		{"NAME =  ", "", "Missing value for keyword 'NAME'!"},
		{"FIELD_TYPE = TEMPERATURE", "'TEMPERATURE'", "Invalid parameter value 'TEMPERATURE' for keyword 'FIELD_TYPE'!"},
		{"FLUX_TYPE = ICEPROB", "'ICEPROB'", "Invalid parameter value 'ICEPROB' for keyword 'FLUX_TYPE'!"},
		{"SPACE_TYPE = mean", "'mean'", "Invalid parameter value 'mean' for keyword 'SPACE_TYPE'!"},
		{"TIME_TYPE = SINGLE", "'SINGLE'", "Invalid parameter value 'SINGLE' for keyword 'TIME_TYPE'!"},
		{"TIME_UNIT = fortnight", "Unit 'fortnight' not found.",
		 "Invalid parameter value 'fortnight' for keyword 'TIME_UNIT'!"},
		{"VALUE_UNIT = Kelvin", "Unit 'Kelvin' not found.", "Invalid parameter value 'Kelvin' for keyword 'VALUE_UNIT'!"},
		{"PRECISION = many", "'many'", "Invalid parameter value 'many' for keyword 'PRECISION'!"},
		// a minus sign would wrap around to a precision of 4294967295
		{"PRECISION = -3", "'-3'", "Invalid parameter value '-3' for keyword 'PRECISION'!"},
		{"WIDTH = -1", "'-1'", "Invalid parameter value '-1' for keyword 'WIDTH'!"},
	};
	// Capture and format are made anew per case, so messages from an earlier case cannot leak into
	// the counts.
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		CaptureMessages capture;
		ZorOutputFormat f;
		ARX::Exception ex = thrown([&] { f.read(std::string("NAME = a\n") + c.line + "\n"); });
		EXPECT_EQ(std::string(ex.what()), "Error reading output format data!");
		const std::vector<std::string> errors = texts(capture, ARX::MSG_ERROR);
		ASSERT_FALSE(errors.empty());
		EXPECT_EQ(errors.back(), c.reported);
		// An empty cause means a single error is expected; otherwise two are expected, the first
		// containing the cause.
		EXPECT_EQ(errors.size(), std::string(c.cause).empty() ? 1u : 2u);
		if (errors.size() == 2) {
			EXPECT_NE(errors[0].find(c.cause), std::string::npos) << errors[0];
		}
		// Every error, the cause included, must be reported from read() at verbosity -1.
		for (const auto& m : capture.ofType(ARX::MSG_ERROR)) {
			EXPECT_EQ(m.location, "[ZorOutputFormat::read]");
			EXPECT_EQ(m.verbosityLevel, -1);
		}
	}
}

// Problems that only warn do not stop read(): later lines are still applied, as the final NAME = b
// shows.
TEST(ZorOutputFormat, WarningsLeaveTheReadGoingOn) {
	CaptureMessages capture;
	ZorOutputFormat f;
	f.read("NAME = a\nCOLOUR = red\nFORMAT = engineering\nBINARY = true\nNAME = b\n");
	const auto warnings = capture.ofType(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 3u);
	// An unknown keyword warns at verbosity 1, while the bad FORMAT value warns at -1. The BINARY
	// warning quotes the section name 'a', which is the name in force when that line was read.
	EXPECT_EQ(warnings[0].text, "Invalid or deprecated keyword 'COLOUR' in this section! (section [OUTPUT_FORMAT])");
	EXPECT_EQ(warnings[0].verbosityLevel, 1);
	EXPECT_EQ(warnings[1].text, "Invalid number format 'engineering', using default format!\n");
	EXPECT_EQ(warnings[1].verbosityLevel, -1);
	EXPECT_EQ(warnings[2].text, "Value 'true' of flag 'BINARY' is neither yes nor no, it is taken as no! "
	                            "(section [OUTPUT_FORMAT] 'a')");
	// A rejected FORMAT falls back to FORMAT_DEFAULT, whose stream flags are empty, and a BINARY
	// value other than yes or no leaves the flag false.
	EXPECT_EQ(f.m_numberFormat, ZorOutputFormat::FORMAT_DEFAULT);
	EXPECT_EQ(f.floatFlags(), std::ios_base::fmtflags());
	EXPECT_FALSE(f.m_binary);
	EXPECT_EQ(f.m_name, "b"); // the last of a repeated keyword wins
}

// Validity needs a type, a quantity index that is in range for that type, and both reduction
// types; the quantity keyword itself does not have to match TYPE.
TEST(ZorOutputFormat, ValidityJudgesTypeAndQuantityTogether) {
	struct Case {
		const char* lines;
		bool valid;
	};
	// The quantity is kept as an index. FIELD_TYPE = TEMPER under TYPE = FLUX is therefore read as
	// flux quantity 0 and is valid, while DEW_POINT has no flux at its index.
	const Case cases[] = {
		{"TYPE = FLUX\nFIELD_TYPE = TEMPER\n", true},     // index 0 is HEATFLUX for a flux
		{"TYPE = FLUX\nFIELD_TYPE = DEW_POINT\n", false}, // 47 is beyond the flux quantities
		{"TYPE = FIELD\nFIELD_TYPE = DEW_POINT\n", true},
		{"TYPE = FIELD\nFLUX_TYPE = WATENTH\nFIELD_TYPE = VAPPRESS\n", true}, // last quantity line wins
		{"TYPE = FIELD\n", false},
		{"FIELD_TYPE = TEMPER\n", false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.lines);
		ZorOutputFormat f;
		// Every case shares NAME, SPACE_TYPE and TIME_TYPE, so only the type and quantity lines
		// decide validity.
		f.read(std::string("NAME = n\nSPACE_TYPE = MEAN\nTIME_TYPE = INTEGRAL\n") + c.lines);
		EXPECT_EQ(f.isValid(), c.valid);
	}
	// Without TIME_TYPE the time type stays at its sentinel, and a format otherwise complete is
	// still invalid.
	ZorOutputFormat noReduction;
	noReduction.read("NAME = n\nTYPE = FIELD\nFIELD_TYPE = TEMPER\nSPACE_TYPE = MEAN\n");
	EXPECT_FALSE(noReduction.isValid());
}

// writeXML adds child elements to the given parent; the cases show which children appear for which
// formats.
TEST(ZorOutputFormat, XmlElementsAsFarAsTheyApply) {
	struct Case {
		ZorOutputFormat format;
		const char* printed;
	};
	// The constructor sets no value unit, so the tests assign one where the Quantity element
	// should carry a unit attribute.
	ZorOutputFormat temperature("t", ZorOutputFormat::FIELD, ZorOutputFormat::TEMPER, ZorOutputFormat::SPACE_MEAN,
	                            ZorOutputFormat::TIME_NONE);
	temperature.m_valueUnit = ARX::Unit("C");
	// This format has no value unit, and its expected XML has no Quantity element, only the time
	// and space types.
	ZorOutputFormat capillary("pc", ZorOutputFormat::FIELD, ZorOutputFormat::CAPILLARYPRESS,
	                          ZorOutputFormat::SPACE_SINGLE, ZorOutputFormat::TIME_INTEGRAL);
	ZorOutputFormat flux("q", ZorOutputFormat::FLUX, ZorOutputFormat::WATENTH, ZorOutputFormat::SPACE_INTEGRAL,
	                     ZorOutputFormat::TIME_MEAN);
	flux.m_valueUnit = ARX::Unit("W/m2");
	const Case cases[] = {
		{temperature, "<F>\n"
		              "\t<Quantity unit=\"C\">Temperature</Quantity>\n"
		              "\t<TimeType>None</TimeType>\n"
		              "\t<SpaceType>Mean</SpaceType>\n"
		              "</F>"},
		{capillary, "<F>\n"
		            "\t<TimeType>Integral</TimeType>\n"
		            "\t<SpaceType>Single</SpaceType>\n"
		            "</F>"},
		{flux, "<F>\n"
		       "\t<Quantity unit=\"W/m2\">FluxWaterEnthalpy</Quantity>\n"
		       "\t<TimeType>Mean</TimeType>\n"
		       "\t<SpaceType>Integral</SpaceType>\n"
		       "</F>"},
		{ZorOutputFormat(), "<F />"},
	};
	// Each case gets a fresh parent element, so the printed text holds only what writeXML added
	// for that one format.
	for (const Case& c : cases) {
		SCOPED_TRACE(c.format.m_name);
		TiXmlElement parent("F");
		c.format.writeXML(&parent);
		EXPECT_EQ(ARX::XML::printToString(&parent), c.printed);
	}
}

// read() ends by checking TIME_UNIT and VALUE_UNIT against the quantity and reduction types, and
// it throws with one error naming what it expected.
TEST(ZorOutputFormat, UnitsMustGiveTheRightNumbersForTheQuantity) {
	// every value unit of a quantity's groups converts its base-unit values;
	// one of another group would write unconverted numbers under its name
	struct Case {
		const char* lines;
		const char* refusal; // empty when the block is taken
	};
	// The base block sets SPACE_TYPE = SINGLE and TIME_TYPE = NONE; a case line that repeats a
	// keyword overrides it, since the last value wins.
	const Case cases[] = {
	    {"TYPE = FIELD\nFIELD_TYPE = TEMPER\nTIME_UNIT = h\nVALUE_UNIT = C\n", ""},
	    {"TYPE = FIELD\nFIELD_TYPE = TEMPER\nTIME_UNIT = h\n", ""}, // no VALUE_UNIT: base units
	    {"TYPE = FIELD\nFIELD_TYPE = TEMPER\nTIME_UNIT = kg\nVALUE_UNIT = C\n",
	     "Output format 'f': TIME_UNIT = kg is not a unit of time (ms, s, min, h, d, a, sqrt(s), sqrt(h))!"},
	    {"TYPE = FIELD\nFIELD_TYPE = TEMPER\nTIME_UNIT = ms\nVALUE_UNIT = C\n", ""},
	    {"TYPE = FIELD\nFIELD_TYPE = TEMPER\nTIME_UNIT = sqrt(h)\nVALUE_UNIT = C\n", ""},
	    // every unit of time, the roots of the time included (water uptake over sqrt(s))
	    {"TYPE = FIELD\nFIELD_TYPE = TEMPER\nTIME_UNIT = sqrt(s)\nVALUE_UNIT = C\n", ""},
	    {"TYPE = FIELD\nFIELD_TYPE = TEMPER\nTIME_UNIT = a\nVALUE_UNIT = C\n", ""},
	    {"TYPE = FIELD\nFIELD_TYPE = TEMPER\nTIME_UNIT = min\nVALUE_UNIT = C\n", ""},
	    {"TYPE = FIELD\nFIELD_TYPE = TEMPER\nTIME_UNIT = h\nVALUE_UNIT = kg\n",
	     "Output format 'f': VALUE_UNIT = kg does not fit the quantity TEMPER (Temperature): expected a unit "
	     "convertible to K!"},
	    // the units may precede the quantity in the block
	    {"VALUE_UNIT = kg/m3\nTIME_UNIT = d\nTYPE = FIELD\nFIELD_TYPE = RELHUM\n",
	     "Output format 'f': VALUE_UNIT = kg/m3 does not fit the quantity RELHUM (Relative humidity): "
	     "expected a "
	     "unit convertible to ---, m3/m3 or -!"},
	    {"TYPE = FIELD\nFIELD_TYPE = RELHUM\nTIME_UNIT = h\nVALUE_UNIT = %\n", ""},
	    {"TYPE = FIELD\nFIELD_TYPE = RELHUM\nTIME_UNIT = h\nVALUE_UNIT = m3/m3\n", ""},
	    {"TYPE = FIELD\nFIELD_TYPE = THETAL\nTIME_UNIT = h\nVALUE_UNIT = Vol%\n", ""},
	    {"TYPE = FIELD\nFIELD_TYPE = MOISTURE\nTIME_UNIT = h\nVALUE_UNIT = g/dm3\n", ""},
	    {"TYPE = FIELD\nFIELD_TYPE = LIQUIDPRESS\nTIME_UNIT = h\nVALUE_UNIT = logPa\n",
	     "Output format 'f': VALUE_UNIT = logPa does not fit the quantity LIQUIDPRESS (Liquid pressure): "
	     "expected a "
	     "unit convertible to Pa!"},
	    // cycle counts are written as they are: no percent of them
	    {"TYPE = FIELD\nFIELD_TYPE = FREEZE_THAW\nTIME_UNIT = h\nVALUE_UNIT = ---\n", ""},
	    {"TYPE = FIELD\nFIELD_TYPE = FREEZE_THAW\nTIME_UNIT = h\nVALUE_UNIT = %\n",
	     "Output format 'f': VALUE_UNIT = % does not fit the quantity FREEZE_THAW (Freeze-Thaw-Cycles): "
	     "expected a "
	     "unit convertible to --- or -!"},
	    // rain and water fluxes in litres; a vapour flux is no volume of water
	    {"TYPE = FLUX\nFLUX_TYPE = NORMRAIN\nTIME_UNIT = h\nVALUE_UNIT = l/m2h\n", ""},
	    {"TYPE = FLUX\nFLUX_TYPE = WATFLUX\nTIME_UNIT = h\nVALUE_UNIT = mm/d\n", ""},
	    {"TYPE = FLUX\nFLUX_TYPE = VAPDIFF\nTIME_UNIT = h\nVALUE_UNIT = l/m2s\n",
	     "Output format 'f': VALUE_UNIT = l/m2s does not fit the quantity VAPDIFF (Vapour flux (vapour "
	     "diffusion)): "
	     "expected a unit convertible to kg/m2s!"},
	    // time means and integrals are named by their rate
	    {"TYPE = FLUX\nFLUX_TYPE = HEATFLUX\nTIME_TYPE = INTEGRAL\nTIME_UNIT = h\nVALUE_UNIT = W/m2\n", ""},
	    // or by the unit of their integral
	    {"TYPE = FLUX\nFLUX_TYPE = HEATFLUX\nTIME_TYPE = INTEGRAL\nTIME_UNIT = h\nVALUE_UNIT = J/m2\n", ""},
	    {"TYPE = FLUX\nFLUX_TYPE = HEATFLUX\nTIME_TYPE = MEAN\nTIME_UNIT = h\nVALUE_UNIT = J/m2\n",
	     "Output format 'f': VALUE_UNIT = J/m2 does not fit the quantity HEATFLUX (Heat flux (conduction)): "
	     "expected "
	     "a unit convertible to J/m2s!"},
	    {"TYPE = FLUX\nFLUX_TYPE = MOISTFLUX\nTIME_TYPE = MEAN\nTIME_UNIT = h\nVALUE_UNIT = g/m2h\n", ""},
	    // integrals are summed over seconds: a rate per hour would come out 3600 times too large
	    {"TYPE = FLUX\nFLUX_TYPE = NORMRAIN\nTIME_TYPE = INTEGRAL\nTIME_UNIT = h\nVALUE_UNIT = l/m2s\n", ""},
	    {"TYPE = FLUX\nFLUX_TYPE = NORMRAIN\nTIME_TYPE = INTEGRAL\nTIME_UNIT = h\nVALUE_UNIT = l/m2h\n",
	     "Output format 'f': VALUE_UNIT = l/m2h cannot be integrated in time (TIME_TYPE = INTEGRAL): give "
	     "kg/m2s, mg/m2s or l/m2s, or the unit of the integral: kg/m2, kg/dm2, g/dm2, g/cm2 or mg/m2!"},
	    {"TYPE = FLUX\nFLUX_TYPE = NORMRAIN\nTIME_TYPE = INTEGRAL\nTIME_UNIT = h\nVALUE_UNIT = kg/m2h\n",
	     "Output format 'f': VALUE_UNIT = kg/m2h cannot be integrated in time (TIME_TYPE = INTEGRAL): give "
	     "kg/m2s, mg/m2s or l/m2s, or the unit of the integral: kg/m2, kg/dm2, g/dm2, g/cm2 or mg/m2!"},
	    {"TYPE = FLUX\nFLUX_TYPE = MOISTFLUX\nTIME_TYPE = MEAN\nTIME_UNIT = h\nVALUE_UNIT = kg/m2h\n", ""},
	    {"TYPE = FLUX\nFLUX_TYPE = HEATFLUX\nSPACE_TYPE = INTEGRAL\nTIME_TYPE = INTEGRAL\nTIME_UNIT = h\n"
	     "VALUE_UNIT = W/m2\n",
	     ""},
	    // a format that is not valid is not judged by its value unit
	    {"TYPE = FLUX\nFIELD_TYPE = DEW_POINT\nTIME_UNIT = h\nVALUE_UNIT = C\n", ""},
	};
	// Accepted cases need only the absence of an exception. Refused cases must report exactly one
	// error, so the refusal stands alone, with no parser cause before it.
	for (const Case& c : cases) {
		SCOPED_TRACE(c.lines);
		CaptureMessages capture;
		ZorOutputFormat f;
		const std::string block = std::string("NAME = f\nSPACE_TYPE = SINGLE\nTIME_TYPE = NONE\n") + c.lines;
		if (std::string(c.refusal).empty()) {
			EXPECT_NO_THROW(f.read(block)) << capture.joined(ARX::MSG_ERROR);
			continue;
		}
		ARX::Exception ex = thrown([&] { f.read(block); });
		EXPECT_EQ(std::string(ex.what()), "Error reading output format data!");
		EXPECT_EQ(texts(capture, ARX::MSG_ERROR), std::vector<std::string>{c.refusal});
	}
}

// For every quantity of both types, the list of accepted unit kinds must be non-empty, and each
// kind must be named by its own base unit.
TEST(ZorOutputFormat, EveryQuantityHasUnitKindsOfTheUnitTable) {
	for (int type : {ZorOutputFormat::FIELD, ZorOutputFormat::FLUX}) {
		const int count = type == ZorOutputFormat::FIELD
		                      ? static_cast<int>(ZorOutputFormat::NUM_FIELD_QUANTITIES)
		                      : static_cast<int>(ZorOutputFormat::NUM_FLUX_QUANTITIES);
		for (int q = 0; q < count; ++q) {
			SCOPED_TRACE(std::to_string(type) + "/" + std::to_string(q));
			const std::vector<std::string> kinds =
			    ZorOutputFormat::valueUnitKinds(static_cast<ZorOutputFormat::type_t>(type), q);
			ASSERT_FALSE(kinds.empty());
			for (const std::string& kind : kinds)
				EXPECT_EQ(ARX::Unit(ARX::Unit(kind).base_id()).name(), kind); // a base unit
		}
	}
	// An unknown type, and flux index 16, must both give an empty list rather than failing.
	EXPECT_TRUE(ZorOutputFormat::valueUnitKinds(ZorOutputFormat::NUM_TYPES, 0).empty());
	EXPECT_TRUE(ZorOutputFormat::valueUnitKinds(ZorOutputFormat::FLUX, 16).empty());
}

// An integral is written in the unit of the rate or density, whose integral
// the header names, or in a unit of the integral itself; the numbers are
// those of the integral in the header's unit (the solver converts from the
// base unit of the format's unit).
TEST(ZorOutputFormat, IntegralsTakeTheRateOrTheUnitOfTheIntegral) {
	// header is the unit text that fileValueUnit should return for the file, next to the unit the
	// user gave.
	struct Case {
		const char* quantity;
		const char* space;
		const char* time;
		const char* unit;
		const char* header; // the unit of the numbers in the file
	};
	// Each case pairs a given VALUE_UNIT with its header unit. A density or rate integrated over
	// space loses its per-volume or per-area part: for example, kg/m3 over volume gives kg, and
	// W/m2 over area gives W. A rate integrated over time in seconds loses its per-second part:
	// W/m2 over time gives J/m2. Units already of the integral pass through unchanged.
	const Case cases[] = {
	    // over space: a field over the elements' volumes
	    {"FIELD_TYPE = MOISTURE", "INTEGRAL", "NONE", "kg/m3", "kg"},
	    {"FIELD_TYPE = MOISTURE", "INTEGRAL", "NONE", "kg", "kg"},
	    {"FIELD_TYPE = MOISTURE", "INTEGRAL", "NONE", "g", "g"},
	    {"FIELD_TYPE = MOISTURE", "INTEGRAL", "NONE", "g/m3", "g"},
	    {"FIELD_TYPE = ENERGY", "INTEGRAL", "NONE", "kWh/m3", "kWh"},
	    {"FIELD_TYPE = HEATSOURCE", "INTEGRAL", "NONE", "W/m3", "W"},
	    {"FIELD_TYPE = HEATSOURCE", "INTEGRAL", "NONE", "J/m3s", "J/s"},
	    {"FIELD_TYPE = THETAL", "INTEGRAL", "NONE", "m3/m3", "m3"},
	    // over space: a flux over the sides' areas
	    {"FLUX_TYPE = HEATFLUX", "INTEGRAL", "NONE", "W/m2", "W"},
	    {"FLUX_TYPE = HEATFLUX", "INTEGRAL", "NONE", "kW/m2", "kW"},
	    {"FLUX_TYPE = HEATFLUX", "INTEGRAL", "NONE", "W", "W"},
	    {"FLUX_TYPE = HEATFLUX", "INTEGRAL", "MEAN", "J/s", "J/s"},
	    {"FLUX_TYPE = MOISTFLUX", "INTEGRAL", "NONE", "g/m2s", "g/s"},
	    {"FLUX_TYPE = MOISTFLUX", "INTEGRAL", "NONE", "kg/s", "kg/s"},
	    // over time, in seconds
	    {"FLUX_TYPE = HEATFLUX", "SINGLE", "INTEGRAL", "W/m2", "J/m2"},
	    {"FLUX_TYPE = HEATFLUX", "SINGLE", "INTEGRAL", "J/m2", "J/m2"},
	    {"FLUX_TYPE = HEATFLUX", "SINGLE", "INTEGRAL", "kJ/m2", "kJ/m2"},
	    {"FLUX_TYPE = HEATFLUX", "SINGLE", "INTEGRAL", "kWh/m2", "kWh/m2"},
	    {"FLUX_TYPE = HEATFLUX", "SINGLE", "INTEGRAL", "kW/m2", "kJ/m2"},
	    {"FLUX_TYPE = HEATFLUX", "MEAN", "INTEGRAL", "MW/m2", "MJ/m2"},
	    {"FLUX_TYPE = NORMRAIN", "SINGLE", "INTEGRAL", "kg/m2", "kg/m2"},
	    {"FLUX_TYPE = NORMRAIN", "SINGLE", "INTEGRAL", "l/m2s", "l/m2"},
	    {"FLUX_TYPE = MOISTFLUX", "SINGLE", "INTEGRAL", "kg/m2s", "kg/m2"},
	    {"FLUX_TYPE = MOISTFLUX", "SINGLE", "INTEGRAL", "mg/m2s", "mg/m2"},
	    // over both
	    {"FLUX_TYPE = HEATFLUX", "INTEGRAL", "INTEGRAL", "W/m2", "J"},
	    {"FLUX_TYPE = HEATFLUX", "INTEGRAL", "INTEGRAL", "kW/m2", "kJ"},
	    {"FLUX_TYPE = HEATFLUX", "INTEGRAL", "INTEGRAL", "J", "J"},
	    {"FLUX_TYPE = HEATFLUX", "INTEGRAL", "INTEGRAL", "kWh", "kWh"},
	    {"FLUX_TYPE = HEATFLUX", "INTEGRAL", "INTEGRAL", "W", "J"},
	    {"FLUX_TYPE = HEATFLUX", "INTEGRAL", "INTEGRAL", "kWh/m2", "kWh"},
	    {"FLUX_TYPE = MOISTFLUX", "INTEGRAL", "INTEGRAL", "kg", "kg"},
	    {"FLUX_TYPE = MOISTFLUX", "INTEGRAL", "INTEGRAL", "g/m2s", "g"},
	    // no integral: the unit as given
	    {"FLUX_TYPE = HEATFLUX", "MEAN", "MEAN", "kW/m2", "kW/m2"},
	    {"FIELD_TYPE = MOISTURE", "MEAN", "NONE", "g/m3", "g/m3"},
	};
	// The header unit is only checked after read() accepts the block; a refusal shows up as a
	// failed EXPECT_NO_THROW with the captured errors.
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.quantity) + " " + c.space + " " + c.time + " " + c.unit);
		CaptureMessages capture;
		ZorOutputFormat f;
		EXPECT_NO_THROW(f.read(formatText(c.quantity, c.space, c.time, c.unit)))
		    << capture.joined(ARX::MSG_ERROR);
		std::string header;
		// fileValueUnit returns true and fills header for every accepted case.
		EXPECT_TRUE(ZORIVAN::ZorOutputs::fileValueUnit(f, header));
		EXPECT_EQ(header, c.header);
	}
}

// A unit of an integral where the format has none, and a rate whose integral
// the unit table has no unit of the same factor for, are refused naming the
// forms the format takes.
TEST(ZorOutputFormat, IntegralUnitsWithoutTheirIntegralAreRefusedNamingTheAcceptedForms) {
	// Each case must be refused by read(), and the reported text must list the unit forms the
	// format accepts.
	struct Case {
		const char* quantity;
		const char* space;
		const char* time;
		const char* unit;
		const char* refusal;
	};
	// The lists name rates per second and units of the integral. Rates per hour are refused
	// because the time integral sums over seconds, and rates are refused when the unit table has
	// no integral unit with the same factor.
	const Case cases[] = {
	    {"FLUX_TYPE = HEATFLUX", "SINGLE", "NONE", "J/m2",
	     "VALUE_UNIT = J/m2 does not fit the quantity HEATFLUX (Heat flux (conduction)): expected a unit "
	     "convertible to J/m2s!"},
	    {"FIELD_TYPE = MOISTURE", "SINGLE", "NONE", "kg",
	     "VALUE_UNIT = kg does not fit the quantity MOISTURE (Moisture mass density (liquid + vapor + ice)): "
	     "expected a unit convertible to kg/m3!"},
	    // a rate per hour summed over seconds
	    {"FLUX_TYPE = MOISTFLUX", "SINGLE", "INTEGRAL", "kg/m2h",
	     "VALUE_UNIT = kg/m2h cannot be integrated in time (TIME_TYPE = INTEGRAL): give kg/m2s or mg/m2s, or "
	     "the unit of the integral: kg/m2, kg/dm2, g/dm2, g/cm2 or mg/m2!"},
	    // the unit table has no g/m2
	    {"FLUX_TYPE = MOISTFLUX", "SINGLE", "INTEGRAL", "g/m2s",
	     "VALUE_UNIT = g/m2s cannot be integrated in time (TIME_TYPE = INTEGRAL): give kg/m2s or mg/m2s, or "
	     "the unit of the integral: kg/m2, kg/dm2, g/dm2, g/cm2 or mg/m2!"},
	    // nor a litre per second
	    {"FLUX_TYPE = NORMRAIN", "INTEGRAL", "NONE", "l/m2h",
	     "VALUE_UNIT = l/m2h cannot be integrated in space (SPACE_TYPE = INTEGRAL): give kg/m2s, g/m2s, "
	     "g/m2h, g/m2d, kg/m2h, mg/m2s or µg/m2s, or the unit of the integral: kg/s, kg/h, kg/d, "
	     "g/s, g/h, g/d, g/a, mg/s or µg/s!"},
	    {"FLUX_TYPE = HEATFLUX", "SINGLE", "INTEGRAL", "kJ",
	     "VALUE_UNIT = kJ does not fit the quantity HEATFLUX (Heat flux (conduction)) integrated in time "
	     "(TIME_TYPE = INTEGRAL): give J/m2s, W/m2, kW/m2, MW/m2, W/dm2 or W/cm2, or the unit of the "
	     "integral: J/m2, kJ/m2, MJ/m2, GJ/m2, J/dm2, J/cm2 or kWh/m2!"},
	    {"FIELD_TYPE = TEMPER", "INTEGRAL", "NONE", "C",
	     "VALUE_UNIT = C cannot be integrated in space (SPACE_TYPE = INTEGRAL): the unit table has no unit "
	     "of its integral; give SPACE_TYPE = SINGLE or MEAN!"},
	};
	// A new capture per case keeps the single expected error apart from earlier cases.
	for (const Case& c : cases) {
		SCOPED_TRACE(std::string(c.quantity) + " " + c.space + " " + c.time + " " + c.unit);
		CaptureMessages capture;
		ZorOutputFormat f;
		ARX::Exception ex = thrown([&] { f.read(formatText(c.quantity, c.space, c.time, c.unit)); });
		EXPECT_EQ(std::string(ex.what()), "Error reading output format data!");
		// The refusal text is prefixed with the format name, here always 'f' from formatText, and
		// it must be the only error reported.
		EXPECT_EQ(texts(capture, ARX::MSG_ERROR),
		          std::vector<std::string>{std::string("Output format 'f': ") + c.refusal});
	}
}
