/*
 * Checks how MultiLanguageString turns an encoded "id:text|id:text" string into a map. The map is
 * keyed by lowercase language id, plus an "all" entry that keeps the whole text. Lookups ignore
 * case and can fall back to "all". setString rebuilds "all" from the languages, and "all" is
 * refused as a language id. The tests also cover listing and clearing, a binary form that reads
 * back into existing entries and keeps them when a read fails, line-based stream operators, and
 * FormatString, which always takes the English text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/InputOutput.h"
#include "arx/MultiLanguageString.h"

using ARX::MultiLanguageString;
using Entries = std::map<std::string, std::string>;

// The rows show the parse rules. Ids are trimmed and lowercased, and a segment with empty text
// adds no language. Empty segments between bars are skipped. For a repeated id the later text
// wins, and text is split at the first colon only. Text that does not parse as encoded keeps just
// its "all" entry.
TEST(MultiLanguageString, EncodedForms) {
	struct Row {
		const char* text;
		Entries entries;
	};
	const Row rows[] = {
	    {"de:Ziegel|en:Brick", {{"all", "de:Ziegel|en:Brick"}, {"de", "Ziegel"}, {"en", "Brick"}}},
	    {" DE: Ziegel | EN: Brick ",
	     {{"all", " DE: Ziegel | EN: Brick "}, {"de", "Ziegel"}, {"en", "Brick"}}},
	    {"Brick", {{"all", "Brick"}}},
	    {"Note: brick", {{"all", "Note: brick"}}},
	    {"de:Ziegel|x", {{"all", "de:Ziegel|x"}}},
	    {"deu:Ziegel", {{"all", "deu:Ziegel"}}},
	    {"de:Ziegel|en:", {{"all", "de:Ziegel|en:"}, {"de", "Ziegel"}}},
	    {"de:Ziegel||en:Brick", {{"all", "de:Ziegel||en:Brick"}, {"de", "Ziegel"}, {"en", "Brick"}}},
	    {"de:A|de:B", {{"all", "de:A|de:B"}, {"de", "B"}}},
	    {"de:Ziegel|Kalksand", {{"all", "de:Ziegel|Kalksand"}, {"de", "Ziegel"}}},
	    {"en:a:b", {{"all", "en:a:b"}, {"en", "a:b"}}},
	    {"", {{"all", ""}}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		const MultiLanguageString m(r.text);
		// langStrings returns the whole map, so the comparison also shows that no entry beyond the
		// expected ones was made.
		EXPECT_EQ(m.langStrings(), r.entries);
	}
}

TEST(MultiLanguageString, StringOfLanguage) {
	const MultiLanguageString m("de:Ziegel|en:Brick");
	// The second argument decides what a missing language gives: the "all" text when true, an
	// empty string when false. The id is matched regardless of case.
	EXPECT_EQ(m.string("EN", false), "Brick");
	EXPECT_EQ(m.string("de", true), "Ziegel");
	EXPECT_EQ(m.string("fr", true), "de:Ziegel|en:Brick");
	EXPECT_EQ(m.string("fr", false), "");
	EXPECT_TRUE(m.hasLanguage("De"));
	EXPECT_FALSE(m.hasLanguage("fr"));
	// hasLanguage only reports real languages, never the "all" entry.
	EXPECT_FALSE(m.hasLanguage("all"));
	// m_language is static and shared by every instance; the last test changes it and puts it back
	// so this expectation holds.
	EXPECT_EQ(MultiLanguageString::m_language, "en");
}

TEST(MultiLanguageString, SetStringRecomposesAll) {
	MultiLanguageString m("de:Ziegel|en:Brick");
	m.setString("Backstein", "DE");
	// "all" is rebuilt from every language in id order, as uppercase id, colon, blank and text,
	// joined by " |": "DE: " + "Backstein" + " |" + "EN: Brick".
	EXPECT_EQ(m.langStrings().at("all"), "DE: Backstein |EN: Brick");
	EXPECT_EQ(m.string("de", false), "Backstein");
	// Blank text removes the language, and "all" is then rebuilt from what remains.
	m.setString(" ", "en");
	EXPECT_FALSE(m.hasLanguage("en"));
	EXPECT_EQ(m.langStrings().at("all"), "DE: Backstein");
	// identifiers of any length, text stored untrimmed
	m.setString(" Tegl ", "DAN");
	EXPECT_EQ(m.string("dan", false), " Tegl ");
	// "DAN" sorts before "DE", and the untrimmed " Tegl " keeps its blanks, hence two blanks on
	// each side of it.
	EXPECT_EQ(m.langStrings().at("all"), "DAN:  Tegl  |DE: Backstein");

	// the composed form reads back as the encoded form
	const MultiLanguageString back(MultiLanguageString::composeLangIDString(
	    MultiLanguageString("de:Ziegel|en:Brick|fr:Brique").langStrings()));
	// The string built by composeLangIDString parses back to the same texts per language.
	EXPECT_EQ(back.string("fr", false), "Brique");
	EXPECT_EQ(back.string("de", false), "Ziegel");
}

// Removing the only language leaves "all" holding the old encoded text, so string("de", true)
// still returns it through the fallback.
TEST(MultiLanguageString, RemovingTheLastLanguageKeepsAll) {
	MultiLanguageString m("de:Ziegel");
	m.setString("", "de");
	EXPECT_FALSE(m.hasLanguage("de"));
	EXPECT_EQ(m.string("de", true), "de:Ziegel");
	m.setString("", "it"); // nothing to remove
	// Removing a language that is absent changes nothing.
	EXPECT_EQ(m.langStrings(), (Entries{{"all", "de:Ziegel"}}));
}

TEST(MultiLanguageString, AllIsNoLanguageId) {
	MultiLanguageString m("en:Brick");
	struct Row {
		const char* location;
		std::function<void()> call;
	};
	// Both setString and string refuse "all" in any case with the same message; only the reported
	// location differs.
	const Row rows[] = {
	    {"[MultiLanguageString::setString]", [&] { m.setString("x", "all"); }},
	    {"[MultiLanguageString::string]", [&] { m.string("ALL", true); }},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.location);
		try {
			r.call();
			// Reached only when the call returned normally.
			ADD_FAILURE() << "no exception";
		}
		catch (const ARX::Exception& ex) {
			EXPECT_STREQ(ex.what(), "Cannot use 'all' as language ID for MultiLanguageString.");
			EXPECT_EQ(ex.location(), r.location);
		}
	}
	// The refused setString left the map as it was.
	EXPECT_EQ(m.langStrings(), (Entries{{"all", "en:Brick"}, {"en", "Brick"}}));
}

TEST(MultiLanguageString, Languages) {
	const MultiLanguageString m("en:Brick|de:Ziegel");
	// Languages come in sorted id order, whatever order the text gave them in, and "all" is never
	// among them.
	EXPECT_EQ(m.languages(), (std::vector<std::string>{"de", "en"}));
	EXPECT_TRUE(MultiLanguageString("Brick").languages().empty());
	std::set<std::string> ids = {"fr"};
	// The overload adds the ids into the given set and keeps what was already there.
	m.languages(ids);
	EXPECT_EQ(ids, (std::set<std::string>{"de", "en", "fr"}));
}

TEST(MultiLanguageString, Clear) {
	MultiLanguageString m("en:Brick|de:Ziegel");
	m.clear();
	// Both clear and default construction leave only "all" with empty text.
	EXPECT_EQ(m.langStrings(), (Entries{{"all", ""}}));
	EXPECT_EQ(MultiLanguageString().langStrings(), (Entries{{"all", ""}}));
}

TEST(MultiLanguageString, BinaryLayoutAndRoundTrip) {
	std::ostringstream out;
	MultiLanguageString("de:Ziegel").writeBinary(out);
	std::ostringstream expected;
	// The binary form is a 64-bit count of map entries, here 2 for "all" and "de". Key and value
	// strings follow each other in map order.
	ARX::write_binary(expected, std::uint64_t(2));
	for (const char* s : {"all", "de:Ziegel", "de", "Ziegel"})
		ARX::write_string_binary(expected, s);
	EXPECT_EQ(out.str(), expected.str());

	MultiLanguageString m;
	m.clear();
	std::istringstream in(out.str());
	// readBinary fills a cleared instance with exactly the written entries.
	m.readBinary(in);
	EXPECT_EQ(m.langStrings(), (Entries{{"all", "de:Ziegel"}, {"de", "Ziegel"}}));

	// a composed "all" and several languages survive the round trip
	MultiLanguageString a("de:Ziegel|en:Brick");
	a.setString("Backstein", "de");
	std::stringstream buf;
	a.writeBinary(buf);
	MultiLanguageString b("en:Old|it:Mattone");
	// readBinary takes the stored "all" as it is, without recomposing it. It adds or replaces the
	// entries it reads and keeps others, such as "it" here.
	b.readBinary(buf);
	EXPECT_EQ(b.langStrings().at("all"), "DE: Backstein |EN: Brick"); // not recomposed
	EXPECT_EQ(b.string("en", false), "Brick");
	EXPECT_EQ(b.string("it", false), "Mattone"); // kept
}

TEST(MultiLanguageString, ReadBinaryFailures) {
	struct Row {
		std::string bytes;
		const char* text;
		const char* location;
	};
	std::ostringstream tooMany, longText, truncated;
	ARX::write_binary(tooMany, std::uint64_t(1) << 40);
	ARX::write_binary(longText, std::uint64_t(1));
	ARX::write_string_binary(longText, "en");
	ARX::write_binary(longText, std::uint32_t(10001));
	ARX::write_binary(truncated, std::uint64_t(2));
	ARX::write_string_binary(truncated, "en");
	ARX::write_string_binary(truncated, "Brick");
	// The rows are an empty stream, a count cut to 3 of its 8 bytes, a count of 2^40
	// (1099511627776) over the 10000 limit, and a string length of 10001 over its maximum. The
	// last row has a count of 2 with the second key missing. Count errors report readBinary;
	// string errors report read_string_binary.
	const Row rows[] = {
	    {"", "Error reading from input stream!", "[MultiLanguageString::readBinary]"},
	    {"\x01\x00\x00", "Error reading from input stream!", "[MultiLanguageString::readBinary]"},
	    {tooMany.str(), "Number of entries 1099511627776 exceeds the limit of 10000.",
	     "[MultiLanguageString::readBinary]"},
	    {longText.str(), "String length exceeds given maximum!", "[read_string_binary]"},
	    {truncated.str(), "Error reading from input stream!", "[read_string_binary]"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		MultiLanguageString m("de:Ziegel");
		std::istringstream in(r.bytes);
		try {
			m.readBinary(in);
			ADD_FAILURE() << "no exception";
		}
		catch (const ARX::Exception& ex) {
			EXPECT_STREQ(ex.what(), r.text);
			EXPECT_EQ(ex.location(), r.location);
		}
		// After any of these failures the entry that was there before is still readable.
		EXPECT_EQ(m.string("de", false), "Ziegel");
	}
}

TEST(MultiLanguageString, StreamOperators) {
	std::istringstream in("de:Ziegel|en:Brick\nnext line");
	MultiLanguageString m;
	in >> m;
	EXPECT_EQ(m.string("en", false), "Brick");
	std::ostringstream out;
	out << m;
	// operator<< writes the "all" text.
	EXPECT_EQ(out.str(), "de:Ziegel|en:Brick");
}

TEST(MultiLanguageString, FormatStringTakesTheEnglishText) {
	struct Row {
		const char* text;
		int width;
		const char* expected;
	};
	// arg inserts the English text, or nothing when there is none. A width of 8 pads "Brick" on
	// the left with three blanks.
	const Row rows[] = {
	    {"de:Ziegel", 0, "Material "},
	    {"en:Brick", 8, "Material    Brick"},
	    {"de:Ziegel|en:Brick", 0, "Material Brick"},
	    {"Brick", 0, "Material "},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		EXPECT_EQ(ARX::FormatString("Material %1").arg(MultiLanguageString(r.text), r.width).str(),
		          r.expected);
	}
	// independent of the current language
	const std::string saved = MultiLanguageString::m_language;
	// The static language is switched and then restored, so tests that run later see the value
	// they expect.
	MultiLanguageString::m_language = "de";
	EXPECT_EQ(ARX::FormatString(MultiLanguageString("de:Wert %1|en:Value %1")).arg(3).str(), "Value 3");
	MultiLanguageString::m_language = saved;
}
