/*
 * Checks the conversions of `Color` between channels, packed integers, hex strings and keyword
 * text. In the two packed layouts tested here, the low byte holds red. An alpha of zero is written
 * without alpha digits and read back as opaque. `read` goes through text one keyword line at a
 * time. On a bad line it throws an exception with two entries.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "arx/Color.h"
#include "arx/Exception.h"

using ARX::Color;

namespace {

void expectRgba(const Color& c, int r, int g, int b, int a) {
	EXPECT_EQ(c.m_red, r);
	EXPECT_EQ(c.m_green, g);
	EXPECT_EQ(c.m_blue, b);
	EXPECT_EQ(c.m_alpha, a);
}

} // namespace

TEST(Color, PackedForms) {
	// 0x332211 splits into blue 0x33, green 0x22 and red 0x11, and alpha becomes 255.
	const Color t = Color::fromTColor(0x332211);
	expectRgba(t, 0x11, 0x22, 0x33, 255);
	EXPECT_EQ(t.toQRgb(), 0xFF112233u);
	EXPECT_EQ(t.toHtmlString(), "#ff112233");
	EXPECT_EQ(t.toTColor(), 0x332211);
	EXPECT_TRUE(t.m_text.empty());

	const Color q = Color::fromQRgb(0x80112233u);
	expectRgba(q, 0x11, 0x22, 0x33, 0x80);
	EXPECT_EQ(q.toHtmlString(), "#80112233");
	// 0x80112233 gives 0x332211 again, because its alpha byte is dropped.
	EXPECT_EQ(q.toTColor(), 0x332211); // no alpha in this layout
}

TEST(Color, HtmlStringDigits) {
	struct Row {
		Color c;
		const char* text;
	};
	// Alpha 0 gives six digits, and alpha 0x0f gives seven because it has no leading zero. The
	// three-channel constructor gives alpha 255.
	const Row rows[] = {
	    {Color(0x11, 0x22, 0x33, 0), "#112233"},
	    {Color(0, 0, 0x0a, 0), "#00000a"},
	    {Color(0x11, 0x22, 0x33, 0x0f), "#f112233"},
	    {Color(255, 0, 0), "#ffff0000"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		EXPECT_EQ(r.c.toHtmlString(), r.text);
	}
}

TEST(Color, FromHtml) {
	struct Row {
		const char* text;
		int r, g, b, a;
	};
	// Decimal text uses the low-byte-red layout: "255" is pure red, "3355443" is 0x333333 and
	// "-16777216" is 0xFF000000, which reads as opaque black.
	const Row rows[] = {
	    {"#ff0000", 255, 0, 0, 255},
	    {"#80ff0000", 255, 0, 0, 0x80},
	    {"#112233", 0x11, 0x22, 0x33, 255}, // written with alpha 0, read back opaque
	    {"#ff0000 ", 255, 0, 0, 255},
	    {"#ffff0000", 255, 0, 0, 255},
	    {"255", 255, 0, 0, 255},
	    {"-16777216", 0, 0, 0, 255},
	    {"3355443", 0x33, 0x33, 0x33, 255},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		expectRgba(Color::fromHtml(r.text), r.r, r.g, r.b, r.a);
	}
	// A leading space, a nine-digit hex string, an empty string and text that is not hex are all
	// refused.
	for (const char* bad : {"#xyz", " #ff0000", "", "#", "red", "#1ffffffff"}) {
		SCOPED_TRACE(bad);
		try {
			Color::fromHtml(bad);
			ADD_FAILURE() << "no exception";
		}
		catch (const ARX::Exception& ex) {
			EXPECT_STREQ(ex.what(), "Cannot convert string into a color.");
			EXPECT_EQ(ex.location(), "[Color::fromHtml]");
		}
	}
}

TEST(Color, WriteKeywordLine) {
	std::ostringstream out;
	Color(255, 0, 0).write(out, 2);
	// The keyword is left-aligned in a field of 24 characters: "COLOUR" plus 18 spaces, after the
	// two-space indent. The left flag stays set on the stream afterwards.
	EXPECT_EQ(out.str(), "  COLOUR" + std::string(18, ' ') + " = #ffff0000\n");
	EXPECT_TRUE(out.flags() & std::ios::left);
}

TEST(Color, WriteAndReadBack) {
	for (const Color& c : {Color(1, 2, 3), Color(250, 128, 0, 0x40), Color(9, 8, 7, 0)}) {
		std::ostringstream out;
		c.write(out, 0);
		Color back(100, 100, 100);
		back.read(out.str());
		SCOPED_TRACE(out.str());
		// A colour with alpha 0 is written as six digits, so it comes back with alpha 255.
		expectRgba(back, c.m_red, c.m_green, c.m_blue, c.m_alpha == 0 ? 255 : c.m_alpha);
	}
}

TEST(Color, ReadKeywordText) {
	struct Row {
		const char* data;
		int r, g, b, a;
	};
	// The last matching line wins, and CRLF line ends are accepted. A lowercase keyword or empty
	// data leaves the colour at 7, 7, 7, 7.
	const Row rows[] = {
	    {"NAME = x\nCOLOR = #00ff00", 0, 255, 0, 255},
	    {"COLOUR = #000000ff", 0, 0, 255, 255},
	    {"COLOUR = #ff0000\r\nCOLOR = #0000ff\n", 0, 0, 255, 255},
	    {"colour = #ff0000", 7, 7, 7, 7}, // keywords have exact case
	    {"", 7, 7, 7, 7},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.data);
		Color c(7, 7, 7, 7);
		c.read(r.data);
		expectRgba(c, r.r, r.g, r.b, r.a);
	}
}

TEST(Color, ReadFailuresChainTheData) {
	struct Row {
		const char* data;
		const char* first;
	};
	const Row rows[] = {
	    {"COLOUR = red", "Invalid parameter for keyword COLOUR."},
	    {"COLOUR #ff0000", "Keyword expected"},
	    {"COLOUR = #ff0000\n\nCOLOUR = #00ff00", "Keyword expected"},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.data);
		Color c(7, 7, 7, 7);
		try {
			c.read(r.data);
			ADD_FAILURE() << "no exception";
		}
		catch (const ARX::Exception& ex) {
			// The first entry names the failing line. The second entry carries the whole input.
			ASSERT_EQ(ex.entries().size(), 2u);
			EXPECT_EQ(ex.entries().front().what, r.first);
			EXPECT_EQ(ex.entries().front().location, "[Color::read]");
			EXPECT_EQ(ex.entries().back().what, std::string("Error reading colour from data:\n") + r.data);
			EXPECT_EQ(ex.entries().back().location, "[Color::read]");
		}
	}
	// a failure keeps what the lines before it set
	Color c(7, 7, 7, 7);
	EXPECT_THROW(c.read("COLOUR = #ff0000\nCOLOUR = red"), ARX::Exception);
	// Red from the first line is already stored when the second line fails.
	expectRgba(c, 255, 0, 0, 255);
}
