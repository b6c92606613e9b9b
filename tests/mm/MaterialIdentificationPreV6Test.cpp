/*
 * Checks the reader for the older identification format, where readPreV6 passes a whole text or a
 * list of lines to readLinePreV6, which matches each keyword and fills the matching
 * MaterialIdentification field. Problems are reported through the message handler that
 * CaptureMessages records, so the tests can count warnings and errors. FixedClock is created first
 * in every test that compares m_date with LONG_DATE. The tests cover a full fixture, how keys are
 * matched, the flag words, obsolete keywords that only warn, edition names, the hatching derived
 * from the category, and the nested exception raised by a bad line.
 */
#include <gtest/gtest.h>

#include "arx/Exception.h"
#include "mm/MM_MaterialIdentification.h"
#include "tests/mm/IdentificationTestSupport.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using identification_test::FixedClock;
using MM::MaterialIdentification;
using testing_support::CaptureMessages;

TEST(MaterialIdentificationPreV6, Fixture) {
	// The clock and the message capture are created before the identification so both are in place
	// while readPreV6 runs. The last check then expects the whole fixture to read without a single
	// message.
	FixedClock clock;
	CaptureMessages messages;
	MaterialIdentification id;
	id.readPreV6(identification_test::fixtureLines("identification_pre_v6.txt"));
	EXPECT_EQ(id.m_name.string("en", false), "Sand-lime brick");
	EXPECT_EQ(id.m_color.toQRgb(), 0xff2060a0u);
	EXPECT_EQ(id.m_producer.langStrings().at("all"), "Werk Suedhang");
	EXPECT_EQ(id.m_productID.langStrings().at("all"), "KS 20");
	// The fixture's flag line must give exactly these two bits; any further bit makes the equality
	// fail.
	EXPECT_EQ(id.m_flags, unsigned(MaterialIdentification::AIR_TIGHT | MaterialIdentification::VAPOR_TIGHT));
	EXPECT_EQ(id.m_samplingDate, "3.4.98");
	EXPECT_EQ(id.m_laboratory.langStrings().at("all"), "Old laboratory");
	EXPECT_EQ(id.m_investigator, "Moisture group");
	EXPECT_EQ(id.m_category.m_first, MM::MaterialCategory::BRICK);
	EXPECT_EQ(id.m_category.m_second, MM::MaterialCategory::CONCRETE);
	EXPECT_EQ(id.m_comments.langStrings().at("all"), "Old data set");
	// unknown edition names are dropped without a message
	EXPECT_EQ(id.m_dbTypes, (std::vector<MM::MaterialDBType>{1, 9}));
	// the old date is replaced by the date of the import
	EXPECT_EQ(id.m_date, identification_test::LONG_DATE);
	EXPECT_EQ(id.m_country, "Austria");
	EXPECT_EQ(id.m_useInstead, 99);
	EXPECT_EQ(id.m_hatching, MaterialIdentification::Masonry);
	// The streamed text is only printed when the check fails, and then it lists the captured
	// warnings.
	EXPECT_TRUE(messages.messages().empty()) << messages.joined(ARX::MSG_WARNING);
}

TEST(MaterialIdentificationPreV6, KeywordsByContainment) {
	FixedClock clock;
	MaterialIdentification id;
	// A key that contains NAME within a longer word still fills m_name.
	id.readLinePreV6("MATERIAL_NAME = X");
	EXPECT_EQ(id.m_name.langStrings().at("all"), "X");
	id.readLinePreV6("SAMPLINGDATE = 1.1.99");
	EXPECT_EQ(id.m_samplingDate, "1.1.99");
	// SAMPLINGDATE also contains DATE but must reach only m_samplingDate, so the sampling-date
	// match has to win over the plain date.
	EXPECT_EQ(id.m_date, "");
	id.readLinePreV6("DATE = 01.01.99");
	// A plain DATE line does not keep its own value; under FixedClock the field becomes LONG_DATE.
	EXPECT_EQ(id.m_date, identification_test::LONG_DATE);
	// an empty value leaves a field alone
	id.readLinePreV6("COUNTRY = ");
	// None of these keys touches m_useInstead, and none throws, as the checks below confirm.
	id.readLinePreV6("UNIQUE_ID = 5");
	id.readLinePreV6("MM_ID = 5");
	id.readLinePreV6("SOMETHING_ELSE = 5");
	EXPECT_EQ(id.m_country, "");
	EXPECT_EQ(id.m_useInstead, 0);
}

TEST(MaterialIdentificationPreV6, Flags) {
	MaterialIdentification id;
	// FOILS is set beforehand to show that a FLAGS line in this format replaces the bits instead
	// of adding to them.
	id.m_flags = MaterialIdentification::FOILS;
	{
		CaptureMessages messages;
		id.readLinePreV6("FLAGS = AIR WOOD");
		EXPECT_EQ(id.m_flags, 17u);
		// An empty value clears every bit and logs nothing.
		id.readLinePreV6("FLAGS =");
		EXPECT_EQ(id.m_flags, 0u);
		// The long spellings are accepted as well, and AIRTIGHT, WATERTIGHT and WOODBASED together
		// give 42.
		id.readLinePreV6("FLAGS = AIRTIGHT WATERTIGHT WOODBASED");
		EXPECT_EQ(id.m_flags, 42u);
		EXPECT_TRUE(messages.messages().empty());
	}
	CaptureMessages messages;
	// FOILS is not a word of this format. The bits read before it are kept, so AIR gives 1, and
	// one error naming the word in quotes is logged from setFlagsPreV6 at verbosity 1.
	id.readLinePreV6("FLAGS = AIR FOILS");
	EXPECT_EQ(id.m_flags, 1u);
	ASSERT_EQ(messages.messages().size(), 1u);
	EXPECT_EQ(messages.messages()[0].type, ARX::MSG_ERROR);
	EXPECT_NE(messages.messages()[0].text.find("'FOILS'"), std::string::npos);
	EXPECT_EQ(messages.messages()[0].location, "[MaterialIdentification::setFlagsPreV6] ");
	EXPECT_EQ(messages.messages()[0].verbosityLevel, 1);

	messages.clear();
	// ONLY_HYGROSCOPIC only draws a warning at verbosity -1 and reading goes on, so the VAPORTIGHT
	// after it still sets 4.
	id.setFlagsPreV6("ONLY_HYGROSCOPIC VAPORTIGHT");
	EXPECT_EQ(id.m_flags, 4u);
	ASSERT_EQ(messages.messages().size(), 1u);
	EXPECT_EQ(messages.messages()[0].text, "Flag ONLY_HYGROSCOPIC is no longer supported! Skipping it now.");
	EXPECT_EQ(messages.messages()[0].type, ARX::MSG_WARNING);
	EXPECT_EQ(messages.messages()[0].verbosityLevel, -1);
}

TEST(MaterialIdentificationPreV6, ObsoleteKeywordsWarn) {
	struct Case {
		std::string line;
		std::string warning;
	};
	const std::vector<Case> cases = {
	    {"MASTERFORMAT1 = 1", "MASTERFORMAT1 is obsolete!"},
	    {"MASTERFORMAT2 = 1", "MASTERFORMAT2N is obsolete!"},
	    {"MASTERFORMAT3 = 1", "MASTERFORMAT3 is obsolete!"},
	    {"CLASSIFICATION = X", "CLASSIFICATION is obsolete!"},
	    {"SAMPLINGMETHOD = 2",
	     "An unsigned int must be selected for sampling method! Please check the Zorivan 6 material "
	     "file format!"},
	    {"COLOR = blue", "Invalid parameter value 'blue' for keyword 'COLOR'!"},
	};
	// Each case starts from a fresh record and compares it with a copy taken before reading. The
	// line must therefore change no field and raise exactly one warning at verbosity 2, logged
	// from readLine.
	for (const Case& c : cases) {
		SCOPED_TRACE(c.line);
		CaptureMessages messages;
		MaterialIdentification id;
		const MaterialIdentification before(id);
		id.readLinePreV6(c.line);
		EXPECT_TRUE(id == before);
		ASSERT_EQ(messages.messages().size(), 1u);
		EXPECT_EQ(messages.messages()[0].text, c.warning);
		EXPECT_EQ(messages.messages()[0].type, ARX::MSG_WARNING);
		EXPECT_EQ(messages.messages()[0].verbosityLevel, 2);
		EXPECT_EQ(messages.messages()[0].location, "[MaterialIdentification::readLine]");
	}
	// A numeric CLASSIFICATION is not skipped like the text form. It replaces the whole category
	// with the number as first entry, clears the second, third and free text, and sets the default
	// language to de, while one message is still emitted.
	CaptureMessages messages;
	MaterialIdentification id;
	id.m_category.set("SOIL INSULATION");
	id.readLinePreV6("CLASSIFICATION = 3");
	EXPECT_EQ(id.m_category.m_first, 3);
	EXPECT_EQ(id.m_category.m_second, 0);
	EXPECT_EQ(id.m_category.m_third, 0);
	EXPECT_EQ(id.m_category.m_freeText, "");
	EXPECT_EQ(id.m_category.m_defaultLanguage, "de");
	EXPECT_EQ(messages.messages().size(), 1u);
}

TEST(MaterialIdentificationPreV6, EditionNames) {
	MaterialIdentification id;
	// Entries are split at commas and kept in line order. Only three map to a type, and the empty
	// entry and the unmatched names are dropped without an exception.
	id.readLinePreV6("DBTYPE = Edition 22,,Edition 3, Edition 4,edition 5,Edition 2");
	EXPECT_EQ(id.m_dbTypes, (std::vector<MM::MaterialDBType>{22, 3, 2}));
	// Every pair of names in the table must differ, so each name maps back to a single edition.
	for (int i = 0; i < MaterialIdentification::NUM_DB_EDITIONS; ++i)
		for (int j = 0; j < i; ++j)
			EXPECT_STRNE(MaterialIdentification::DB_EDITION_NAMES_PRE_V6[i],
			             MaterialIdentification::DB_EDITION_NAMES_PRE_V6[j]);
}

TEST(MaterialIdentificationPreV6, HatchingFollowsTheCategory) {
	MaterialIdentification id;
	id.m_hatching = MaterialIdentification::Metal;
	// Reading a CATEGORY line replaces the hatching set beforehand with the one derived from the
	// category, BRICK giving Masonry.
	id.readPreV6("CATEGORY = BRICK\nNAME = a");
	EXPECT_EQ(id.m_hatching, MaterialIdentification::Masonry);

	MaterialIdentification other;
	other.m_hatching = MaterialIdentification::Metal;
	other.clear();
	// With no category in the text, the hatching ends as None and not as the Metal set before
	// clear.
	other.readPreV6("NAME = b\n");
	EXPECT_EQ(other.m_hatching, MaterialIdentification::None);
}

TEST(MaterialIdentificationPreV6, FailureNamesTheSection) {
	MaterialIdentification id;
	const std::string text = "NAME = a\nCOUNTRY Peru\nPRODUCER = p";
	// A line without '=' aborts reading with two entries. The inner one gives the cause from
	// readLine, and the outer one quotes the whole input between dashed lines under
	// Material::readASCIIPreV6Parameters.
	const ARX::Exception ex = testing_support::thrown([&] { id.readPreV6(text); });
	ASSERT_EQ(ex.entries().size(), 2u);
	EXPECT_EQ(ex.entries().front().what, "Expected keyword, got 'COUNTRY Peru'!");
	EXPECT_EQ(ex.entries().front().location, "[MaterialIdentification::readLine]");
	EXPECT_EQ(ex.what(), "Error reading basic parameters from string:\n-----\n" + text + "\n-----\n");
	EXPECT_EQ(ex.location(), "[Material::readASCIIPreV6Parameters]");
	// Lines before the failing one stay applied, and the PRODUCER line after it is never read.
	EXPECT_EQ(id.m_name.langStrings().at("all"), "a");
	EXPECT_EQ(id.m_producer.langStrings().at("all"), "");

	// the list form joins the lines without separator in the message
	const ARX::Exception joined = testing_support::thrown([&] {
		id.readPreV6(std::vector<std::string>{"DEPRICATED_STATE = x", "NAME = c"});
	});
	// DEPRICATED_STATE needs a value that converts, and x does not.
	EXPECT_EQ(joined.entries().front().what, "Could not convert 'x' into value.");
	EXPECT_EQ(joined.what(), std::string("Error reading basic parameters from string:\n-----\n"
	                                     "DEPRICATED_STATE = xNAME = c\n-----\n"));
}
