/*
 * Exercises ZorOutputs: reading an outputs section body with read, writing it back with write,
 * deriving a default output folder with setDefaultOutputDir, building XML with writeXML and
 * reaching output files by position with OF. Failures are checked through captured messages, which
 * arrive innermost first, and through the thrown ARX::Exception, whose text and location come from
 * the outermost reader. The written text is compared byte for byte, so column widths, blank lines
 * and the order of the sub-sections all count. A section that is written and then read again must
 * give identical text.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"
#include "tests/model/outputs/ProjectTexts.h"
#include "arx/xml/XmlPrinter.h"
#include "model/outputs/ZorOutputs.h"

using testing_support::CaptureMessages;
using testing_support::projectText;
using testing_support::thrown;
using ZORIVAN::ZorOutputFormat;
using ZORIVAN::ZorOutputs;

namespace {

// Renders the whole section into a string so it can be compared in one piece; an untouched object
// gives the empty string.
std::string written(const ZorOutputs& outputs) {
	std::ostringstream out;
	outputs.write(out);
	return out.str();
}

// Keeps only MSG_ERROR texts, in the order they were captured, so a test can compare the whole
// chain from the innermost error out to the outermost.
std::vector<std::string> errorTexts(const CaptureMessages& capture) {
	std::vector<std::string> texts;
	for (const auto& m : capture.ofType(ARX::MSG_ERROR))
		texts.push_back(m.text);
	return texts;
}

// Expected tail of every non-empty written section: a newline, a "; " comment line of 78
// asterisks, then three newlines.
const std::string CLOSING = "\n; " + std::string(78, '*') + "\n\n\n";

// GENERAL block of a default object once only the folder is set; THAW_BEGIN is written without a
// unit, unlike the other values.
const std::string GENERAL_DEFAULTS = "\n"
                                     "  [GENERAL]\n"
                                     "    OUTPUT_FOLDER            = $(PROJECT_DIR)/corner.results\n"
                                     "    MAX_HYG_RELHUM           = 95 %\n"
                                     "    EXP_REF_TEMPER           = 0 C\n"
                                     "    EXP_REF_RELHUM           = 60 %\n"
                                     "    THAW_BEGIN               = 0\n"
                                     "    FREEZE_BEGIN             = 0.01 ---\n"
                                     "\n";

} // namespace

// A fresh object writes nothing at all, not even the [OUTPUTS] header, until a folder or some
// content exists.
TEST(ZorOutputs, Defaults) {
	ZorOutputs o;
	EXPECT_TRUE(o.m_outputGrids.empty());
	EXPECT_FALSE(o.m_outputFolder.isValid());
	EXPECT_EQ(o.m_maxHygRelHum.toString(), "MAX_HYG_RELHUM = 95 %");
	EXPECT_EQ(o.m_expRefTemper.toString(), "EXP_REF_TEMPER = 0 C");
	EXPECT_EQ(o.m_expRefRelHum.toString(), "EXP_REF_RELHUM = 60 %");
	EXPECT_EQ(o.m_freezeBegin.toString(), "FREEZE_BEGIN = 0.01 ---");
	// The written form in GENERAL_DEFAULTS shows this default as THAW_BEGIN = 0.
	EXPECT_EQ(o.m_thawBegin, ZorOutputs::THAWZEROTEMPERATURE);
	// Percent values are held as fractions: "95 %" is stored as 0.95.
	EXPECT_DOUBLE_EQ(o.m_maxHygRelHum.value, 0.95);
	EXPECT_EQ(written(o), "");
}

TEST(ZorOutputs, SectionWithDefaultFolderWritesThePartsInOrder) {
	CaptureMessages capture;
	ZorOutputs o;
	o.read(projectText("outputs_corner.txt"));
	// Any captured message fails here, warnings included; the joined errors are printed to explain
	// the failure.
	EXPECT_TRUE(capture.messages().empty()) << capture.joined(ARX::MSG_ERROR);
	ASSERT_EQ(o.m_outputGrids.size(), 2u);
	EXPECT_EQ(o.m_outputGrids.back().m_name, "daily");
	ASSERT_EQ(o.m_outputFormats.size(), 2u);
	ASSERT_EQ(o.m_outputFiles.size(), 2u);
	EXPECT_EQ(o.m_thawBegin, 1);

	// The expected folder is the one setDefaultOutputDir derives from the stem "corner" of
	// corner.prj.
	o.setDefaultOutputDir(ARX::Path("/home/planner/details/corner.prj"));
	EXPECT_EQ(o.m_outputFolder.str(), "$(PROJECT_DIR)/corner.results");

	// Order is header, GENERAL, GRIDS, FORMATS, FILES, then CLOSING; keywords are padded to a
	// fixed column, and each INTERVAL value pair such as "365 d" and "1 d" sits in two fixed-width
	// columns with trailing spaces.
	EXPECT_EQ(written(o), "[OUTPUTS]\n"
	                      "\n"
	                      "  [GENERAL]\n"
	                      "    OUTPUT_FOLDER            = $(PROJECT_DIR)/corner.results\n"
	                      "    MAX_HYG_RELHUM           = 93 %\n"
	                      "    EXP_REF_TEMPER           = 20 C\n"
	                      "    EXP_REF_RELHUM           = 60 %\n"
	                      "    THAW_BEGIN               = 1\n"
	                      "    FREEZE_BEGIN             = 0.02 ---\n"
	                      "\n"
	                      "\n"
	                      "  [GRIDS]\n"
	                      "\n"
	                      "    [OUTPUT_GRID]\n"
	                      "      NAME                     = hourly\n"
	                      "      INTERVAL                 = 0 d            1 h            \n"
	                      "\n"
	                      "    [OUTPUT_GRID]\n"
	                      "      NAME                     = daily\n"
	                      "      INTERVAL                 = 365 d          1 d            \n"
	                      "      INTERVAL                 = 0 d            7 d            \n"
	                      "\n"
	                      "\n"
	                      "  [FORMATS]\n"
	                      "\n"
	                      "    [OUTPUT_FORMAT]\n"
	                      "      NAME                     = temperature\n"
	                      "      TYPE                     = FIELD\n"
	                      "      FIELD_TYPE               = TEMPER\n"
	                      "      SPACE_TYPE               = SINGLE\n"
	                      "      TIME_TYPE                = NONE\n"
	                      "      TIME_UNIT                = h\n"
	                      "      VALUE_UNIT               = C\n"
	                      "      PRECISION                = 9\n"
	                      "      WIDTH                    = 12\n"
	                      "      FORMAT                   = DEFAULT\n"
	                      "      BINARY                   = no\n"
	                      "\n"
	                      "    [OUTPUT_FORMAT]\n"
	                      "      NAME                     = heat flux mean\n"
	                      "      TYPE                     = FLUX\n"
	                      "      FLUX_TYPE                = HEATFLUX\n"
	                      "      SPACE_TYPE               = INTEGRAL\n"
	                      "      TIME_TYPE                = MEAN\n"
	                      "      TIME_UNIT                = h\n"
	                      "      VALUE_UNIT               = W/m2\n"
	                      "      PRECISION                = 3\n"
	                      "      WIDTH                    = 12\n"
	                      "      FORMAT                   = FIXED\n"
	                      "      BINARY                   = no\n"
	                      "\n"
	                      "\n"
	                      "  [FILES]\n"
	                      "\n"
	                      "    [OUTPUT_FILE]\n"
	                      "      NAME                     = corner_temperature.out\n"
	                      "      OUTPUT_GRID              = hourly\n"
	                      "      OUTPUT_FORMAT            = temperature\n"
	                      "\n"
	                      "    [OUTPUT_FILE]\n"
	                      "      NAME                     = heat_flux_inside.out\n"
	                      "      OUTPUT_GRID              = daily\n"
	                      "      OUTPUT_FORMAT            = heat flux mean\n"
	                      "\n"
	                      "\n" +
	                          CLOSING);

	// written and read again, the section reproduces itself
	ZorOutputs again;
	const std::string text = written(o);
	// The first written line is the "[OUTPUTS]" header, which read does not take, so only the text
	// after the first newline is read back.
	again.read(text.substr(text.find('\n') + 1));
	EXPECT_EQ(written(again), text);
}

// The folder is always "$(PROJECT_DIR)/<stem>.results", where only the last extension is dropped
// and the directory is ignored: "/x/corner.old.prj" gives "corner.old", while "/a/b/corner", with
// no extension, gives "corner".
TEST(ZorOutputs, DefaultFolderOnlyWhenNoneIsSet) {
	const char* const projects[] = {"corner.prj", "/a/b/corner", "rel/corner.zor6", "/x/corner.old.prj"};
	const char* const folders[] = {"$(PROJECT_DIR)/corner.results", "$(PROJECT_DIR)/corner.results",
	                               "$(PROJECT_DIR)/corner.results", "$(PROJECT_DIR)/corner.old.results"};
	for (int i = 0; i < 4; ++i) {
		SCOPED_TRACE(projects[i]);
		ZorOutputs o;
		o.setDefaultOutputDir(ARX::Path(projects[i]));
		EXPECT_EQ(o.m_outputFolder.str(), folders[i]);
	}
	ZorOutputs given;
	// A folder that was read, spaces included, is kept; setDefaultOutputDir only fills in a folder
	// that is not yet valid.
	given.read("[GENERAL]\nOUTPUT_FOLDER = /data/results/run 1\n");
	given.setDefaultOutputDir(ARX::Path("corner.prj"));
	EXPECT_EQ(given.m_outputFolder.str(), "/data/results/run 1");
}

// With no grids, formats or files, only the header, the GENERAL block and the closing are written;
// empty sub-sections are left out entirely.
TEST(ZorOutputs, FolderAloneWritesHeaderGeneralAndClosing) {
	ZorOutputs o;
	o.setDefaultOutputDir(ARX::Path("corner.prj"));
	EXPECT_EQ(written(o), "[OUTPUTS]\n" + GENERAL_DEFAULTS + CLOSING);
}

// Only 0 and 1 are accepted; "2", "-1" and a word each throw with exactly two errors, the keyword
// error followed by the section error.
TEST(ZorOutputs, ThawBeginIsZeroOrOne) {
	struct Case {
		const char* value;
		bool accepted;
	};
	const Case cases[] = {{"0", true}, {"1", true}, {"2", false}, {"-1", false}, {"yes", false}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.value);
		CaptureMessages capture;
		ZorOutputs o;
		const std::string text = std::string("[GENERAL]\n  THAW_BEGIN = ") + c.value + "\n";
		if (c.accepted) {
			o.read(text);
			EXPECT_EQ(o.m_thawBegin, std::stoi(c.value));
			continue;
		}
		ARX::Exception ex = thrown([&] { o.read(text); });
		EXPECT_EQ(std::string(ex.what()), "Error reading output definition data!");
		// The outer exception carries read's location even though the fault lies in the GENERAL
		// section.
		EXPECT_EQ(ex.location(), "[ZorOutputs::read]");
		EXPECT_EQ(errorTexts(capture),
		          (std::vector<std::string>{
			          std::string("Invalid parameter value '") + c.value + "' for keyword 'THAW_BEGIN'!",
			          "Error reading general output data section!"}));
	}
}

// The header line "GENERAL" is accepted here without brackets. "0.9 ---" keeps its unit as given,
// "50 %" becomes 0.5, and the backslash in the folder becomes "/". The unknown keyword OLD does
// not throw; it yields a single message at verbosity level 1.
TEST(ZorOutputs, GeneralSettings) {
	ZorOutputs o;
	CaptureMessages capture;
	o.read("GENERAL\nMAX_HYG_RELHUM = 0.9 ---\nEXP_REF_RELHUM = 50 %\nOUTPUT_FOLDER = results\\run 1\nOLD = 1\n");
	EXPECT_EQ(o.m_maxHygRelHum.toString(), "MAX_HYG_RELHUM = 0.9 ---");
	EXPECT_DOUBLE_EQ(o.m_expRefRelHum.value, 0.5);
	EXPECT_EQ(o.m_outputFolder.str(), "results/run 1");
	ASSERT_EQ(capture.messages().size(), 1u);
	EXPECT_EQ(capture.messages()[0].text, "Invalid or deprecated keyword 'OLD' in this section! (section [GENERAL])");
	EXPECT_EQ(capture.messages()[0].verbosityLevel, 1);
}

// Each line goes straight to readOutputParameters: a missing "=", a missing value, a number
// without a unit ("95"), a non-number and a wrong unit all throw the section error.
TEST(ZorOutputs, GeneralReadErrors) {
	const char* const cases[][2] = {
		{"MAX_HYG_RELHUM", "Expected keyword, got 'MAX_HYG_RELHUM'!"},
		{"MAX_HYG_RELHUM =", "Missing value for keyword 'MAX_HYG_RELHUM'!"},
		{"MAX_HYG_RELHUM = 95", "Invalid parameter value '95' for keyword 'MAX_HYG_RELHUM'!"},
		{"EXP_REF_TEMPER = warm C", "Invalid parameter value 'warm C' for keyword 'EXP_REF_TEMPER'!"},
		{"FREEZE_BEGIN = 0.01 percent", "Invalid parameter value '0.01 percent' for keyword 'FREEZE_BEGIN'!"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c[0]);
		CaptureMessages capture;
		ZorOutputs o;
		ARX::Exception ex = thrown([&] { o.readOutputParameters(std::string(c[0]) + "\n"); });
		EXPECT_EQ(std::string(ex.what()), "Error reading general output data section!");
		// the last error names keyword and value; a reason may come before it
		const std::vector<std::string> errors = errorTexts(capture);
		ASSERT_FALSE(errors.empty());
		EXPECT_EQ(errors.back(), c[1]);
		// messages()[0] is the first captured message of any type, and it comes from
		// readOutputParameters itself.
		EXPECT_EQ(capture.messages()[0].location, "[ZorOutputs::readOutputParameters]");
	}
}

// The fixture's third OUTPUT_FORMAT has FIELD_TYPE VAPOURPRESS. The five errors run from that
// value, through the format block and "entry 3" (counted from one, from readOutputFormats), out to
// read, which quotes the collected FORMATS lines between "-----" rules.
TEST(ZorOutputs, BadThirdFormatBlockNamesItsEntry) {
	CaptureMessages capture;
	ZorOutputs o;
	const std::string text = projectText("outputs_bad_third_format.txt");
	ARX::Exception ex = thrown([&] { o.read(text); });
	EXPECT_EQ(std::string(ex.what()), "Error reading output definition data!");
	EXPECT_EQ(ex.entries().size(), 1u);

	const std::vector<std::string> errors = errorTexts(capture);
	ASSERT_EQ(errors.size(), 5u);
	EXPECT_NE(errors[0].find("'VAPOURPRESS'"), std::string::npos) << errors[0];
	EXPECT_EQ(errors[1], "Invalid parameter value 'VAPOURPRESS' for keyword 'FIELD_TYPE'!");
	EXPECT_EQ(errors[2], "Error reading output format data!");
	EXPECT_EQ(errors[3], "Error reading entry 3!");
	EXPECT_EQ(capture.ofType(ARX::MSG_ERROR)[3].location, "[ZorOutputs::readOutputFormats]");
	// the FORMATS lines as collected: the header line itself is not among them
	const std::string formatsText = text.substr(text.find('\n') + 1);
	EXPECT_EQ(errors[4], "Error reading output formats from string:\n-----\n" + formatsText + "\n-----\n");
	EXPECT_EQ(capture.ofType(ARX::MSG_ERROR)[4].location, "[ZorOutputs::read]");
	// Reading stops at the bad block, but the two formats read before it stay in the object.
	ASSERT_EQ(o.m_outputFormats.size(), 2u);
	EXPECT_EQ(o.m_outputFormats.back().m_name, "RH");
}

// Each case fails on the first line that is not an expected keyword, quoted raw with its leading
// spaces: a keyword before any header, a blank line that holds only spaces, a lowercase header, a
// keyword directly under GRIDS, or a keyword without "=".
TEST(ZorOutputs, SectionStructureErrors) {
	struct Case {
		const char* text;
		const char* first;
	};
	const Case cases[] = {
		{"OUTPUT_FOLDER = x\n[GENERAL]\n", "Expected keyword, got 'OUTPUT_FOLDER = x'!"},
		{"  \n[GENERAL]\n", "Expected keyword, got '  '!"},
		{"[general]\n", "Expected keyword, got '[general]'!"},
		{"[GRIDS]\nNAME = g\n", "Expected keyword, got 'NAME = g'!"},
		{"[FILES]\n  [OUTPUT_FILE]\n  NAME\n", "Expected keyword, got '  NAME'!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.text);
		CaptureMessages capture;
		ZorOutputs o;
		ARX::Exception ex = thrown([&] { o.read(c.text); });
		EXPECT_EQ(std::string(ex.what()), "Error reading output definition data!");
		const std::vector<std::string> errors = errorTexts(capture);
		ASSERT_FALSE(errors.empty());
		EXPECT_EQ(errors[0], c.first);
	}

	// Empty text and text holding only a comment and empty lines read without error and leave the
	// object unchanged.
	ZorOutputs empty;
	empty.read("");
	empty.read("; only a comment\n\n");
	EXPECT_TRUE(empty.m_outputFiles.empty());
	EXPECT_FALSE(empty.m_outputFolder.isValid());
}

// OF indexes m_outputFiles from zero and returns a reference, so a change made through OF(0) shows
// at the front of the list.
TEST(ZorOutputs, OutputFileByPosition) {
	ZorOutputs o;
	o.read("[FILES]\n[OUTPUT_FILE]\nNAME = a.out\n[OUTPUT_FILE]\nNAME = b.out\n");
	EXPECT_EQ(o.OF(1).m_name, "b.out");
	o.OF(0).m_species = "VOC";
	EXPECT_EQ(o.m_outputFiles.front().m_species, "VOC");
	// Position 2 of two files must throw a plain std::runtime_error, not ARX::Exception, with two
	// spaces after the location.
	try {
		o.OF(2);
		FAIL() << "no exception";
	}
	catch (ARX::Exception&) {
		FAIL() << "not the standard runtime error";
	}
	catch (std::runtime_error& ex) {
		EXPECT_EQ(std::string(ex.what()), "[ZorOutputs::OF]  Index out of range!");
	}
}

// In XML, GENERAL contributes only MaximumHygricRH, plus a TimeUnit taken from the first file's
// format ("min" from T) and a BinaryFormat flag. Formats get no element of their own; each file
// carries its format's quantity, time type and space type. A file name is cut at its first dot
// ("lost.out.txt" gives "lost"), and a file whose format is missing keeps only its grid name.
TEST(ZorOutputs, XmlForm) {
	ZorOutputs o;
	o.read("[GRIDS]\n"
	       "[OUTPUT_GRID]\nNAME = hourly\nINTERVAL = 1 d 1 h\n"
	       "[FORMATS]\n"
	       "[OUTPUT_FORMAT]\nNAME = T\nTYPE = FIELD\nFIELD_TYPE = TEMPER\nSPACE_TYPE = SINGLE\nTIME_TYPE = NONE\n"
	       "TIME_UNIT = min\nVALUE_UNIT = C\n"
	       "[OUTPUT_FORMAT]\nNAME = pc\nTYPE = FIELD\nFIELD_TYPE = CAPILLARYPRESS\nSPACE_TYPE = MEAN\n"
	       "TIME_TYPE = MEAN\nTIME_UNIT = h\nVALUE_UNIT = Pa\n"
	       "[FILES]\n"
	       "[OUTPUT_FILE]\nNAME = temp.out\nOUTPUT_GRID = hourly\nOUTPUT_FORMAT = T\n"
	       "[OUTPUT_FILE]\nNAME = suction\nOUTPUT_GRID = hourly\nOUTPUT_FORMAT = pc\n"
	       "[OUTPUT_FILE]\nNAME = lost.out.txt\nOUTPUT_GRID = daily\nOUTPUT_FORMAT = missing\n");
	TiXmlElement parent("P");
	o.writeXML(&parent);
	const std::string tildes(100, '~');
	EXPECT_EQ(ARX::XML::printToString(&parent),
	          "<P>\n"
	          "\t<Outputs>\n"
	          "\t\t<!--general parameters-->\n"
	          "\t\t<ARX:Parameter name=\"MaximumHygricRH\" unit=\"%\">95</ARX:Parameter>\n"
	          "\t\t<ARX:Unit name=\"TimeUnit\">min</ARX:Unit>\n"
	          "\t\t<ARX:Flag name=\"BinaryFormat\">false</ARX:Flag>\n"
	          "\n"
	          "\t\t<OutputGrids>\n"
	          "\n"
	          "\t\t\t<OutputGrid name=\"hourly\">\n"
	          "\t\t\t\t<Interval>\n"
	          "\t\t\t\t\t<ARX:Parameter name=\"Start\" unit=\"d\">0</ARX:Parameter>\n"
	          "\t\t\t\t\t<ARX:Parameter name=\"Duration\" unit=\"d\">1</ARX:Parameter>\n"
	          "\t\t\t\t\t<ARX:Parameter name=\"StepSize\" unit=\"h\">1</ARX:Parameter>\n"
	          "\t\t\t\t</Interval>\n"
	          "\t\t\t</OutputGrid>\n"
	          "\t\t</OutputGrids>\n"
	          "\n"
	          "\t\t<OutputFiles>\n"
	          "\n"
	          "\t\t\t<OutputFile name=\"temp\">\n"
	          "\t\t\t\t<Quantity unit=\"C\">Temperature</Quantity>\n"
	          "\t\t\t\t<TimeType>None</TimeType>\n"
	          "\t\t\t\t<SpaceType>Single</SpaceType>\n"
	          "\t\t\t\t<OutputGrid>hourly</OutputGrid>\n"
	          "\t\t\t</OutputFile>\n"
	          "\n"
	          "\t\t\t<OutputFile name=\"suction\">\n"
	          "\t\t\t\t<TimeType>Mean</TimeType>\n"
	          "\t\t\t\t<SpaceType>Mean</SpaceType>\n"
	          "\t\t\t\t<OutputGrid>hourly</OutputGrid>\n"
	          "\t\t\t</OutputFile>\n"
	          "\n"
	          "\t\t\t<OutputFile name=\"lost\">\n"
	          "\t\t\t\t<OutputGrid>daily</OutputGrid>\n"
	          "\t\t\t</OutputFile>\n"
	          "\t\t</OutputFiles>\n"
	          "\t</Outputs>\n"
	          "\n"
	          "\t<!--" +
	              tildes +
	              "-->\n"
	              "\n"
	              "</P>");
}

// The first file names a format that does not exist: TimeUnit is left out, yet the BinaryFormat
// flag is still written, and the file has no Quantity, TimeType or SpaceType.
TEST(ZorOutputs, XmlWithoutTheFirstFilesFormatHasNoTimeUnit) {
	ZorOutputs o;
	o.read("[FILES]\n[OUTPUT_FILE]\nNAME = a.out\nOUTPUT_GRID = g\nOUTPUT_FORMAT = none\n");
	TiXmlElement parent("P");
	o.writeXML(&parent);
	const TiXmlElement* outputs = parent.FirstChildElement("Outputs");
	ASSERT_NE(outputs, nullptr);
	EXPECT_EQ(outputs->FirstChildElement("ARX:Unit"), nullptr);
	EXPECT_NE(outputs->FirstChildElement("ARX:Flag"), nullptr);
	const TiXmlElement* file = outputs->FirstChildElement("OutputFiles")->FirstChildElement("OutputFile");
	ASSERT_NE(file, nullptr);
	EXPECT_EQ(file->FirstChildElement("Quantity"), nullptr);
	EXPECT_EQ(file->FirstChildElement("TimeType"), nullptr);
	EXPECT_EQ(file->FirstChildElement("SpaceType"), nullptr);
}
