/*
 * Checks that ZorSolutionDefinition reads a keyword block, writes it back as text and XML, and
 * clears itself. Two helpers wrap read and write so each test works with a whole block string. The
 * written text, minus its header line, must read back to the same fields. List keywords append
 * across repeated lines. Read errors are each reported with the read location before one
 * summarising exception is thrown. An invalid concentration type makes write throw before any text
 * reaches the stream.
 */
#include <gtest/gtest.h>

#include "tests/model/basics/ReadFailure.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

#include <sstream>
#include <string>
#include <vector>

#include <tinyxml.h>

#include "arx/Exception.h"
#include "arx/xml/XmlPrinter.h"
#include "model/conditions/ZorSolutionDefinition.h"

using testing_support::CaptureMessages;
using testing_support::readFailure;
using testing_support::stack;
using testing_support::thrown;
using ZORIVAN::ZorSolutionDefinition;

namespace {

// Starts from a default-built definition, so any field the block leaves out keeps its default;
// exceptions from read pass straight out.
ZorSolutionDefinition readDef(const std::string& block) {
	ZorSolutionDefinition d;
	d.read(block);
	return d;
}

// The expected texts show the header indented by indent spaces and the keyword lines by indent
// plus two.
std::string written(const ZorSolutionDefinition& d, unsigned int indent = 0) {
	std::ostringstream out;
	d.write(out, indent);
	return out.str();
}

} // namespace

TEST(ZorSolutionDefinition, BlockReadsAndWritesBackWithTrailingBlanks) {
	ZorSolutionDefinition d = readDef("NAME = Sea salt\n"
	                                  "CONCENTRATION_TYPE = MASSFRAC\n"
	                                  "SPECIES_NAMES = Na Cl\n"
	                                  "SPECIES_CONCENTRATIONS = 0.1 0.2\n"
	                                  "PERCENTAGE = Salt share");
	EXPECT_EQ(d.name, "Sea salt");
	EXPECT_EQ(d.concentrationType, ZorSolutionDefinition::MASSFRAC);
	EXPECT_EQ(d.speciesNames, (std::vector<std::string>{"Na", "Cl"}));
	EXPECT_EQ(d.speciesConcentrations, (std::vector<double>{0.1, 0.2}));
	EXPECT_EQ(d.percentage, "Salt share");
	// Keywords are padded to one fixed width before '='. Each list item is followed by a blank,
	// which gives "Na Cl " a trailing space. The block ends with an empty line.
	const std::string text = written(d, 4);
	EXPECT_EQ(text, "    [SOLUTION_DEFINITION]\n"
	                "      NAME                     = Sea salt\n"
	                "      CONCENTRATION_TYPE       = MASSFRAC\n"
	                "      SPECIES_NAMES            = Na Cl \n"
	                "      SPECIES_CONCENTRATIONS   = 0.1 0.2 \n"
	                "      PERCENTAGE               = Salt share\n"
	                "\n");
	// Drops the header line only, so read must accept the indentation, the padding, the trailing
	// blanks and the closing empty line.
	ZorSolutionDefinition back = readDef(text.substr(text.find('\n') + 1));
	EXPECT_EQ(back.name, d.name);
	EXPECT_EQ(back.concentrationType, d.concentrationType);
	EXPECT_EQ(back.speciesNames, d.speciesNames);
	EXPECT_EQ(back.speciesConcentrations, d.speciesConcentrations);
	EXPECT_EQ(back.percentage, d.percentage);
}

TEST(ZorSolutionDefinition, ListsGrowLineByLine) {
	// Two SPECIES_NAMES lines add to one list, and a double space or tab between words is ignored.
	// "0.1 x 0.3" yields only 0.1, and the next line then adds 0.02 from 2e-2.
	ZorSolutionDefinition d = readDef("NAME = Mix\n"
	                                  "SPECIES_NAMES = Na  Cl\n"
	                                  "SPECIES_NAMES = \tMg SO4\n"
	                                  "SPECIES_CONCENTRATIONS = 0.1 x 0.3\n"
	                                  "SPECIES_CONCENTRATIONS = 2e-2");
	EXPECT_EQ(d.concentrationType, ZorSolutionDefinition::MOLALITY); // kept when not given
	EXPECT_EQ(d.speciesNames, (std::vector<std::string>{"Na", "Cl", "Mg", "SO4"}));
	// extraction stops silently at the first word that is no number
	EXPECT_EQ(d.speciesConcentrations, (std::vector<double>{0.1, 0.02}));
}

TEST(ZorSolutionDefinition, WithoutSpeciesNoSpeciesLines) {
	// Two concentrations are read but no species names. The expected text has neither species
	// line, so without names nothing about species is written.
	ZorSolutionDefinition d = readDef("NAME = Empty\nSPECIES_CONCENTRATIONS = 1 2");
	EXPECT_EQ(written(d), "[SOLUTION_DEFINITION]\n"
	                      "  NAME                     = Empty\n"
	                      "  CONCENTRATION_TYPE       = MOLALITY\n"
	                      "\n");
}

TEST(ZorSolutionDefinition, ClearRestoresDefaults) {
	ZorSolutionDefinition d = readDef("NAME = X\nCONCENTRATION_TYPE = MASSFRAC\nSPECIES_NAMES = Na\n"
	                                  "SPECIES_CONCENTRATIONS = 1\nPERCENTAGE = p");
	// The block set every field to a non-default value, so each check below shows a reset.
	d.clear();
	EXPECT_TRUE(d.name.empty());
	EXPECT_EQ(d.concentrationType, ZorSolutionDefinition::MOLALITY);
	EXPECT_TRUE(d.speciesNames.empty());
	EXPECT_TRUE(d.speciesConcentrations.empty());
	EXPECT_TRUE(d.percentage.empty());
}

TEST(ZorSolutionDefinition, ReadFailuresAreReportedThenSummarised) {
	// Each case holds a block and the ordered error texts that read must report before it throws.
	struct Case {
		const char* block;
		// An empty entry has its text left unchecked; only its location is compared.
		std::vector<std::string> errors; // "" stands for the keyword list's own text
	};
	const Case cases[] = {
	    {"NAME = X\nSPECIES_NAMES", {"Expected keyword, got 'SPECIES_NAMES'!"}},
	    {"PERCENTAGE =", {"Missing value for keyword 'PERCENTAGE'!"}},
	    {"CONCENTRATION_TYPE = MOLARITY",
	     {"", "Invalid parameter value 'MOLARITY' for keyword 'CONCENTRATION_TYPE'!"}},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.block);
		ZorSolutionDefinition d;
		// readFailure gives both the thrown exception and the error messages reported during read,
		// in order.
		testing_support::ReadFailure f = readFailure([&] { d.read(c.block); });
		EXPECT_STREQ(f.exception.what(), "Error reading salt solution definition data!");
		EXPECT_EQ(f.exception.location(), "[ZorSolutionDefinition::read]");
		EXPECT_EQ(stack(f.exception).size(), 1u);
		// The counts must match exactly, so read reports no extra errors.
		ASSERT_EQ(f.errors.size(), c.errors.size());
		for (std::size_t i = 0; i < c.errors.size(); ++i) {
			if (!c.errors[i].empty()) {
				EXPECT_EQ(f.errors[i], c.errors[i]);
			}
			EXPECT_EQ(f.errorLocations[i], "[ZorSolutionDefinition::read]");
		}
	}

	CaptureMessages capture;
	// An unknown keyword only warns at verbosity level 1; read finishes without throwing.
	ZorSolutionDefinition d = readDef("NAME = X\nUNIT = mol/kg");
	const auto warnings = capture.ofType(ARX::MSG_WARNING);
	ASSERT_EQ(warnings.size(), 1u);
	EXPECT_EQ(warnings[0].text, "Invalid or deprecated keyword 'UNIT' in this section! (section [SOLUTION_DEFINITION])");
	EXPECT_EQ(warnings[0].location, "[ZorSolutionDefinition::read]");
	EXPECT_EQ(warnings[0].verbosityLevel, 1);
}

TEST(ZorSolutionDefinition, InvalidConcentrationTypeIsNotWritten) {
	ZorSolutionDefinition d = readDef("NAME = Broken");
	// The count value of the enum is not a valid type, so write must reject it.
	d.concentrationType = ZorSolutionDefinition::NUM_CONCENTRATION_TYPES;
	std::ostringstream out;
	ARX::Exception ex = thrown([&] { d.write(out, 0); });
	EXPECT_STREQ(ex.what(), "Error writing salt solution definition 'Broken'!");
	EXPECT_EQ(ex.location(), "[ZorSolutionDefinition::write]");
	// The stream stays empty: not even the header line is written before the exception.
	EXPECT_EQ(out.str(), "");
}

TEST(ZorSolutionDefinition, XmlElementHoldsTheNameOnly) {
	TiXmlElement root("SolutionDefinitions");
	// writeXML appends to root. The species are given here, yet the expected element carries only
	// the name attribute.
	readDef("NAME = Sea salt\nSPECIES_NAMES = Na Cl\nSPECIES_CONCENTRATIONS = 0.1 0.2").writeXML(&root);
	const TiXmlNode* comment = root.FirstChild();
	ASSERT_NE(comment, nullptr);
	ASSERT_NE(comment->ToComment(), nullptr);
	// The first child is a comment node with empty text, and the element comes after it.
	EXPECT_EQ(std::string(comment->Value()), "");
	EXPECT_EQ(ARX::XML::printToString(root.LastChild(), 0), "<SolutionDefinition name=\"Sea salt\" />");
}
