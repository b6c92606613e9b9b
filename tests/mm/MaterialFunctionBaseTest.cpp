/*
 * Tests the shared handling of function sections through MoistureStorage and MoistureTransport:
 * model blocks are split off from function text or lines, duplicate and untyped blocks are
 * handled, and the list of model keys is written and read in binary form. They also check that
 * single-line pre-V6 GAUSS and serial-parallel model data become keyword blocks independent of the
 * global locale, how a section reader treats unknown functions, keywords and bad lines, and that a
 * failed section write is reported and sets the stream's fail state. Exceptions are compared as
 * message stacks and messages are collected with CaptureMessages.
 */
#include <gtest/gtest.h>

#include <locale>
#include <sstream>

#include "arx/Exception.h"
#include "mm/MM_MoistureStorage.h"
#include "mm/MM_MoistureTransport.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/Thrown.h"

using testing_support::CaptureMessages;
using testing_support::stack;

namespace {

// getline yields no empty piece after a final line feed, so TWO_BLOCKS becomes nine lines.
std::vector<std::string> splitLines(const std::string& text) {
	std::vector<std::string> lines;
	std::istringstream in(text);
	std::string line;
	while (std::getline(in, line))
		lines.push_back(line);
	return lines;
}

// Three lines of function data come first, then two indented model blocks, the first of which has
// a trailing "; comment".
const char* const TWO_BLOCKS = "FUNCTION = a\n"
                               "1 2\n"
                               "3 4\n"
                               "  [MODEL]\n"
                               "    TYPE = SERIAL_PARALLEL\n"
                               "    SP_SP = 0.5 ; comment\n"
                               "  [MODEL]\n"
                               "    TYPE = GAUSS\n"
                               "    GAUSS_MODALITY = 1\n";

} // namespace

// In text form the trailing comment is cut from SP_SP, giving "0.5".
TEST(MaterialFunctionBase, ExtractionFromTextReturnsTheFunctionPartWithoutFinalLineFeed) {
	MM::MoistureStorage s;
	EXPECT_EQ(s.extractModelData(std::string(TWO_BLOCKS)), "FUNCTION = a\n1 2\n3 4");
	ASSERT_EQ(s.m_modelData.size(), 2u);
	EXPECT_EQ(s.m_modelData["SERIAL_PARALLEL"].strings("SP_SP"), "0.5");
	EXPECT_EQ(s.m_modelData["GAUSS"].strings("GAUSS_MODALITY"), "1");

	// Blocks are written in key order, so GAUSS comes before SERIAL_PARALLEL even though it was
	// read second.
	std::ostringstream out;
	s.writeModels(out, 2);
	const std::string written = out.str();
	EXPECT_LT(written.find("GAUSS"), written.find("SERIAL_PARALLEL")); // key order
}

TEST(MaterialFunctionBase, ExtractionFromLinesReturnsTheLinesBeforeTheFirstBlock) {
	MM::MoistureStorage s;
	EXPECT_EQ(s.extractModelData(splitLines(TWO_BLOCKS)),
	          (std::vector<std::string>{"FUNCTION = a", "1 2", "3 4"}));
	ASSERT_EQ(s.m_modelData.size(), 2u);
	// In line form, by contrast, the comment is kept in the value.
	EXPECT_EQ(s.m_modelData["SERIAL_PARALLEL"].strings("SP_SP"), "0.5 ; comment"); // lines are not cut at ';'
}

TEST(MaterialFunctionBase, ExtractionEdgeCases) {
	for (int form = 0; form < 2; ++form) {
		SCOPED_TRACE(form == 0 ? "text" : "lines");
		MM::MoistureStorage s;
		// An entry stored beforehand shows that extraction without blocks leaves m_modelData as it
		// was, and that a block adds to it instead of replacing it.
		s.m_modelData["X"].m_type = "X";
		const std::string noModels = "FUNCTION = a\n1 2\n3 4\n";
		if (form == 0)
			EXPECT_EQ(s.extractModelData(noModels), noModels);
		else
			EXPECT_EQ(s.extractModelData(splitLines(noModels)), splitLines(noModels));
		EXPECT_EQ(s.m_modelData.size(), 1u);

		const std::string onlyModel = "[MODEL]\nTYPE = GAUSS\nGAUSS_MODALITY = 1\n";
		if (form == 0)
			EXPECT_EQ(s.extractModelData(onlyModel), "");
		else
			EXPECT_TRUE(s.extractModelData(splitLines(onlyModel)).empty());
		EXPECT_EQ(s.m_modelData.count("GAUSS"), 1u);
	}
}

// The second block replaces the first, and exactly one progress message at verbosity 2 reports it.
TEST(MaterialFunctionBase, DuplicateBlocksKeepTheSecondWithOneMessage) {
	for (int form = 0; form < 2; ++form) {
		SCOPED_TRACE(form == 0 ? "text" : "lines");
		CaptureMessages messages;
		MM::MoistureStorage s;
		const std::string text = "[MODEL]\nTYPE = GAUSS\nGAUSS_Si = 6\n[MODEL]\nTYPE = GAUSS\nGAUSS_Si = 4\n";
		if (form == 0)
			s.extractModelData(text);
		else
			s.extractModelData(splitLines(text));
		ASSERT_EQ(s.m_modelData.size(), 1u);
		EXPECT_EQ(s.m_modelData["GAUSS"].strings("GAUSS_Si"), "4");
		ASSERT_EQ(messages.messages().size(), 1u);
		const auto& m = messages.messages()[0];
		EXPECT_EQ(m.text, "Duplicate model parameterization block with type 'GAUSS' found. "
		                  "Overwriting first parameter block.\n");
		EXPECT_EQ(m.type, ARX::MSG_PROGRESS);
		EXPECT_EQ(m.verbosityLevel, 2);
		EXPECT_EQ(m.location, "[MaterialFunctionBase::extractModelData]");
	}
}

TEST(MaterialFunctionBase, SecondBlockWithoutTypeFails) {
	const std::string text = "[MODEL]\nTYPE = GAUSS\nGAUSS_Si = 6\n[MODEL]\nGAUSS_Si = 4\n";
	for (int form = 0; form < 2; ++form) {
		SCOPED_TRACE(form == 0 ? "text" : "lines");
		MM::MoistureStorage s;
		try {
			if (form == 0)
				s.extractModelData(text);
			else
				s.extractModelData(splitLines(text));
			FAIL() << "no exception";
		}
		catch (ARX::Exception& ex) {
			// The quoted block differs by form: the text form shows the body after the "[MODEL]"
			// line, while the line form joins "[MODEL]" and the following line without a
			// separator. Models are numbered from 1.
			const std::string blockText = form == 0 ? "GAUSS_Si = 4\n" : "[MODEL]GAUSS_Si = 4";
			EXPECT_EQ(stack(ex),
			          (std::vector<std::string>{"Missing TYPE keyword in model data block:\n" + blockText,
			                                    "Error reading model parameter #2."}));
			EXPECT_EQ(ex.location(), "[MaterialFunctionBase::extractModelData]");
		}
		// Blocks are stored as they are processed, so the one read before the failure stays.
		EXPECT_EQ(s.m_modelData.size(), 1u); // the first block stays
	}
}

TEST(MaterialFunctionBase, BinaryModelListRestoresTheKeys) {
	MM::MoistureStorage s;
	s.extractModelData(std::string(TWO_BLOCKS));
	std::stringstream bin;
	s.writeModelsBinary(bin);
	// An 8-byte count is followed, for each key, by four bytes and the key's characters: 5 for
	// "GAUSS" and 15 for "SERIAL_PARALLEL". Only the keys come back, so the restored GAUSS block
	// is empty.
	EXPECT_EQ(bin.str().size(), 8u + 4 + 5 + 4 + 15);
	MM::MoistureStorage r;
	r.readModelsBinary(bin);
	ASSERT_EQ(r.m_modelData.size(), 2u);
	EXPECT_TRUE(r.m_modelData["GAUSS"].empty());

	// a count far beyond the data ends at the first missing key
	std::stringstream corrupt;
	// The count 2^60 is written raw in host byte order. The reader must fail when the first key is
	// missing instead of reserving room for the count first.
	const std::uint64_t huge = 1ull << 60;
	corrupt.write(reinterpret_cast<const char*>(&huge), sizeof(huge));
	EXPECT_THROW(r.readModelsBinary(corrupt), ARX::Exception);
}

TEST(PreV6ModelConversion, GaussLine) {
	// After the modality come triples in the order W, R, S, so "0.6 1 6" and "0.4 2 4" give Si
	// "6\t4", Wi "0.6\t0.4" and Ri "1\t2".
	EXPECT_EQ(MM::transferPreV6GAUSSModel("2 0.6 1 6 0.4 2 4"), "TYPE = GAUSS\n"
	                                                            "GAUSS_MODALITY           = 2\n"
	                                                            "GAUSS_Si                 = 6\t4\n"
	                                                            "GAUSS_Wi                 = 0.6\t0.4\n"
	                                                            "GAUSS_Ri                 = 1\t2\n");
	EXPECT_EQ(MM::transferPreV6GAUSSModel("2 0.6 1 6"), ""); // one triple for modality 2
	// an incomplete last triple is dropped, so one triple matches modality 1
	EXPECT_EQ(MM::transferPreV6GAUSSModel("1 0.6 1 6 0.4 2"), MM::transferPreV6GAUSSModel("1 0.6 1 6"));
	EXPECT_EQ(MM::transferPreV6GAUSSModel(""), "");
	// Values are written with six significant digits, so 1.23456789e-9 becomes 1.23457e-09.
	EXPECT_EQ(MM::transferPreV6GAUSSModel("1 1.23456789e-9 1 6"),
	          "TYPE = GAUSS\nGAUSS_MODALITY           = 1\nGAUSS_Si                 = 6\n"
	          "GAUSS_Wi                 = 1.23457e-09\nGAUSS_Ri                 = 1\n");
}

TEST(PreV6ModelConversion, SerialParallelLine) {
	// After KScale, SP, UNSAT, UseAdsorption and pCmax comes a pair count, here 2, followed by
	// that many (ThetaLAdditional, Kl) pairs. The trailing 99 lies beyond the pairs and is
	// ignored.
	EXPECT_EQ(MM::transferPreV6SPModel("1.5 0.3 1 0 1e9 2 0.1 1e-8 0.2 2e-8 99"),
	          "TYPE = SERIAL_PARALLEL\n"
	          "SP_KScale           = 1.5\n"
	          "SP_SP               = 0.3\n"
	          "SP_UNSAT         = 1\n"
	          "SP_UseAdsorption    = 0\n"
	          "SP_pCmax            = 1e+09\n"
	          "SP_ThetaLAdditional    = 0.1\t0.2\n"
	          "SP_Kl                  = 1e-08\t2e-08\n");
	// With a count of 0, no pair lines are written at all.
	EXPECT_EQ(MM::transferPreV6SPModel("1.5 0.3 0 1 1e9 0"), "TYPE = SERIAL_PARALLEL\n"
	                                                         "SP_KScale           = 1.5\n"
	                                                         "SP_SP               = 0.3\n"
	                                                         "SP_UNSAT         = 0\n"
	                                                         "SP_UseAdsorption    = 1\n"
	                                                         "SP_pCmax            = 1e+09\n");
	const std::vector<std::string> bad = {
	    "1.5 0.3 1 0 1e9 2 0.1 1e-8 0.2", // ends inside the pairs
	    "1.5 0.3 2 0 1e9 0",              // flag other than 0 or 1
	    "1.5 0.3 1 0",                    // too short
	    "1.5 0.3 1 0 1e9 4000000000 0.1", // count far beyond the data: no allocation, empty
	};
	for (const std::string& data : bad) {
		SCOPED_TRACE(data);
		EXPECT_EQ(MM::transferPreV6SPModel(data), "");
	}
}

TEST(PreV6ModelConversion, NumbersAreReadInTheClassicLocale) {
	struct Case {
		const char* data;
		std::string (*convert)(const std::string&);
	};
	const Case cases[] = {{"2 0.6 1 6 0.4 2 4", &MM::transferPreV6GAUSSModel},
	                      {"1.5 0.3 1 0 1e9 2 0.1 1e-8 0.2 2e-8", &MM::transferPreV6SPModel}};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.data);
		const std::string classic = c.convert(c.data);
		ASSERT_FALSE(classic.empty());
		// The global locale gets a comma decimal separator, and it is restored before the
		// comparison so that a failing expectation cannot leave it in place for later tests.
		const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new testing_support::CommaPunct));
		const std::string national = c.convert(c.data);
		std::locale::global(previous);
		EXPECT_EQ(national, classic);
	}
}

TEST(PreV6ModelConversion, ReadModelsASCIIStoresConvertedBlocks) {
	CaptureMessages messages;
	MM::MoistureStorage s;
	// The string form stores the converted block under the given key without any message.
	s.readModelsASCII("2 0.6 1 6 0.4 2 4", "GAUSS");
	EXPECT_EQ(s.m_modelData["GAUSS"].strings("GAUSS_Ri"), "1\t2");
	EXPECT_TRUE(messages.messages().empty());

	// The stream form consumes only the first line and leaves the rest for the caller. A second
	// GAUSS replaces the first and causes a warning at verbosity -1.
	std::istringstream in("1 0.5 1 6\nnext line\n");
	s.readModelsASCII(in, "GAUSS");
	EXPECT_EQ(s.m_modelData["GAUSS"].strings("GAUSS_MODALITY"), "1");
	ASSERT_EQ(messages.ofType(ARX::MSG_WARNING).size(), 1u);
	EXPECT_EQ(messages.messages()[0].text, "Multiple definitions of model identifier 'GAUSS'!");
	EXPECT_EQ(messages.messages()[0].verbosityLevel, -1);
	std::string rest;
	std::getline(in, rest);
	EXPECT_EQ(rest, "next line");

	// For a type the converter does not handle, an empty block is still stored under the key.
	s.readModelsASCII("1 2 3", "VAN_GENUCHTEN");
	ASSERT_EQ(s.m_modelData.count("VAN_GENUCHTEN"), 1u);
	EXPECT_TRUE(s.m_modelData["VAN_GENUCHTEN"].empty());

	// The key is kept exactly as given, while the block's type becomes SERIAL_PARALLEL.
	s.readModelsASCII("1.5 0.3 1 0 1e9 0", "OLD_SP_MODEL_X");
	EXPECT_EQ(s.m_modelData["OLD_SP_MODEL_X"].m_type, "SERIAL_PARALLEL");

	try {
		// Modality 0 gives no triples, so the stored block has no value for GAUSS_Si and reading
		// it throws.
		s.readModelsASCII("0", "GAUSS");
		FAIL() << "no exception";
	}
	catch (ARX::Exception& ex) {
		EXPECT_EQ(stack(ex), (std::vector<std::string>{"Missing value for keyword 'GAUSS_Si'!",
		                                               "Error reading model data!"}));
	}
}

TEST(MaterialFunctionBase, FunctionSectionReadingRules) {
	CaptureMessages messages;
	MM::MoistureStorage s;
	// An unknown function type is warned about and its two data lines are skipped. An unknown
	// keyword is warned about at verbosity 3. The old-style "MODEL = GAUSS" line and the "[MODEL]"
	// block each add a model, which makes two.
	s.read(std::vector<std::string>{"FUNCTION = Ol(RH)", "0 1", "0 0.2", "FUNCTION = nonsense", "x", "y",
	                                "FOO = 1", "MODEL = GAUSS", "1 0.5 1 6", "[MODEL]",
	                                "TYPE = VAN_GENUCHTEN", "VG_N = 2"});
	EXPECT_EQ(s.m_functions[MM::MoistureStorage::F_Theta_l_RH].m_y, (std::vector<double>{0, 0.2}));
	EXPECT_EQ(s.m_modelData.size(), 2u);
	ASSERT_EQ(messages.ofType(ARX::MSG_WARNING).size(), 2u);
	EXPECT_EQ(messages.messages()[0].text, "Unknown function type 'nonsense'.");
	EXPECT_EQ(messages.messages()[1].text, "Invalid or deprecated keyword 'FOO' in this section!");
	EXPECT_EQ(messages.messages()[1].location, "[MoistureStorage::read]");
	EXPECT_EQ(messages.messages()[1].verbosityLevel, 3);

	struct Case {
		std::vector<std::string> lines;
		std::string inner;
	};
	// The failing cases are a function with only an x row, a MODEL keyword without a data line, a
	// line without "=", and an empty FUNCTION value. Each gives a two-entry stack located in
	// MoistureStorage::read.
	const std::vector<Case> cases = {
	    {{"FUNCTION = Ol(RH)", "0 1"}, "Error reading data for function 'Ol(RH)'."},
	    {{"MODEL = GAUSS"}, "Error reading data for function 'GAUSS'."},
	    {{"no keyword"}, "Expected keyword, got 'no keyword'!"},
	    {{"FUNCTION = "}, "Missing value for keyword 'FUNCTION'!"},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.inner);
		try {
			s.read(c.lines);
			FAIL() << "no exception";
		}
		catch (ARX::Exception& ex) {
			EXPECT_EQ(stack(ex),
			          (std::vector<std::string>{c.inner, "Error reading moisture storage material data!"}));
			EXPECT_EQ(ex.location(), "[MoistureStorage::read]");
		}
	}
}

TEST(MaterialFunctionBase, FailedSectionWriteIsReportedAndMarksTheStream) {
	CaptureMessages messages;
	MM::MoistureTransport t;
	t.m_functions[MM::MoistureTransport::F_lgKl].read("0 0.3", "-12 -8");
	std::ostringstream out;
	// MD_NONE has no section suffix: the writer emits the unfinished header, reports an error, and
	// sets the stream's failbit instead of throwing.
	t.write(out, 0, MM::MD_NONE, false);
	EXPECT_EQ(out.str(), "\n[MOISTURE_TRANSPORT");
	EXPECT_TRUE(out.fail()); // a file writer sees the section is incomplete
	ASSERT_EQ(messages.ofType(ARX::MSG_ERROR).size(), 1u);
	EXPECT_EQ(messages.messages()[0].text, "Invalid material transport direction type!");
	EXPECT_EQ(messages.messages()[0].location, "[MoistureTransport::write]");
	EXPECT_EQ(messages.messages()[0].verbosityLevel, -1);

	std::ostringstream good;
	// With MD_V the section name carries the "_V" suffix and the stream stays good.
	t.write(good, 0, MM::MD_V, false);
	EXPECT_FALSE(good.fail());
	EXPECT_EQ(good.str().substr(0, 26), "\n[MOISTURE_TRANSPORT_V]\n  ");
}
