/*
 * Checks the section-writing helpers: keyword lines padded to a field width, spline blocks made of
 * a FUNCTION line and two value rows, and range checks on material parameters, which report a
 * failure as a single warning and return false rather than throwing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>

#include "arx/LinearSpline.h"
#include "mm/MM_SectionWriting.h"
#include "tests/support/CaptureMessages.h"

using testing_support::CaptureMessages;

TEST(SectionWriting, KeywordPaddedToTheWidth) {
	std::ostringstream out;
	// Indentation "  " plus "TYPE" padded with 20 spaces fills the width 24 before " = "; the
	// stream is returned, so the value can be streamed straight after.
	MM::write_keyword(out, "  ", 24, "TYPE") << "GAUSS";
	EXPECT_EQ(out.str(), "  TYPE" + std::string(20, ' ') + " = GAUSS");
	std::ostringstream longer;
	const std::string thirty(30, 'K');
	// A keyword longer than the width is written whole, without padding.
	MM::write_keyword(longer, "", 24, thirty.c_str()) << 1;
	EXPECT_EQ(longer.str(), thirty + " = 1");
}

TEST(SectionWriting, SplineBlock) {
	std::ostringstream empty;
	MM::write_spline(empty, "  ", 24, ARX::LinearSpline(), "f");
	EXPECT_EQ(empty.str(), "");
	ARX::LinearSpline s;
	s.read("0 0.5", "1 2");
	std::ostringstream out;
	// Here the padding follows " = ": "FUNCTION = " plus 13 spaces fills 24; the x and y rows are
	// indented four further, each value left-aligned in a 17-character column.
	MM::write_spline(out, "  ", 24, s, "lambda(Theta_l)");
	EXPECT_EQ(out.str(), "  FUNCTION = " + std::string(13, ' ') + "lambda(Theta_l)\n" +
	                         "      0                0.5              \n"
	                         "      1                2                \n");
}

TEST(SectionWriting, BaseParameterChecks) {
	MM::Material m;
	const char* location = "[AirTransport::prepareCalculation]";
	const double nan = std::numeric_limits<double>::quiet_NaN();
	struct Case {
		bool set;
		double value;
		bool ok;
		std::string message;
	};
	const std::vector<Case> cases = {
	    {false, 0, false, "Parameter KG missing for standard airflow model."},
	    {true, 1e-20, true, ""},
	    {true, 1.7976931348623157e308, true, ""},
	    {true, 0, false, "Parameter KG (=0) should be >= 1e-20."},
	    {true, 2, false, "Parameter KG (=2) should be <= 1."},
	    {true, nan, false, "Parameter KG (=1.#QNAN) should be >= 1e-20."},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.message);
		m.m_paraTransport[MM::Material::MP_KG].clear();
		if (c.set)
			m.m_paraTransport[MM::Material::MP_KG].set("KG", c.value);
		CaptureMessages messages;
		// Only the case with value 2 gets an upper bound of 1; the others use the largest double,
		// which then passes, so the upper bound is inclusive.
		const double max = c.value == 2 ? 1.0 : 1.7976931348623157e308;
		EXPECT_EQ(MM::checkTransportParameter(&m, MM::Material::MP_KG, "standard airflow model", location,
		                                      1e-20, max),
		          c.ok);
		if (c.ok)
			EXPECT_TRUE(messages.messages().empty());
		else {
			ASSERT_EQ(messages.messages().size(), 1u);
			EXPECT_EQ(messages.messages()[0].text, c.message);
			EXPECT_EQ(messages.messages()[0].type, ARX::MSG_WARNING);
			EXPECT_EQ(messages.messages()[0].verbosityLevel, 3);
			EXPECT_EQ(messages.messages()[0].location, location);
		}
	}
	CaptureMessages messages;
	m.m_paraStorage[MM::Material::MP_THETA_POR].set("THETA_POR", 0.4);
	// Equal bounds 0.4 and 0.4 accept 0.4, so both ends are inclusive; an unset THETA_EFF fails
	// with the "missing" message.
	EXPECT_TRUE(MM::checkStorageParameter(&m, MM::Material::MP_THETA_POR, "x", location, 0.4, 0.4));
	EXPECT_FALSE(MM::checkStorageParameter(&m, MM::Material::MP_THETA_EFF, "sorption", location, 0, 1));
	EXPECT_EQ(messages.messages().back().text, "Parameter THETA_EFF missing for sorption.");
}
