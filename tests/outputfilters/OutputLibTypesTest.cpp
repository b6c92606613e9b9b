/*
 * Checks the text forms of the output library's three enumerations in both directions. operator<<
 * prints each named value and UNKNOWN for anything else. The string2 functions find a value when
 * its name is contained anywhere in the text. Also checks that Grid::clear resets the derived
 * geometry type to -1, and that the default notify_str and notify_progress of ReadNotification
 * both fall back to notify.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "outputfilters/zorivan_output_lib_types.h"

using namespace ZORIVAN5_OUTPUT_FILE_FILTERS;

namespace {

// Prints the value through its stream operator, the same way the library's users print it.
template <typename T> std::string text(T value) {
	std::ostringstream out;
	out << value;
	return out.str();
}

} // namespace

TEST(OutputLibTypes, TextFormsOfTheEnumerations) {
	EXPECT_EQ(text(type_t::FIELD), "FIELD");
	EXPECT_EQ(text(type_t::FLUX), "FLUX");
	EXPECT_EQ(text(type_t::UNDEFINED), "UNKNOWN");
	// 7 is not one of the named values, so the operator falls back to UNKNOWN.
	EXPECT_EQ(text(static_cast<type_t>(7)), "UNKNOWN");
	EXPECT_EQ(text(spaceType_t::SINGLE), "SINGLE");
	EXPECT_EQ(text(spaceType_t::MEAN), "MEAN");
	EXPECT_EQ(text(spaceType_t::INTEGRAL), "INTEGRAL");
	EXPECT_EQ(text(spaceType_t::UNDEFINED), "UNKNOWN");
	EXPECT_EQ(text(timeType_t::NONE), "NONE");
	EXPECT_EQ(text(timeType_t::MEAN), "MEAN");
	EXPECT_EQ(text(timeType_t::INTEGRAL), "INTEGRAL");
	EXPECT_EQ(text(timeType_t::UNDEFINED), "UNKNOWN");
}

TEST(OutputLibTypes, TextsReadBackByContainment) {
	struct Row {
		const char* text;
		type_t type;
		spaceType_t space;
		timeType_t time;
	};
	// Matching is by substring and case-sensitive. "FLUXFIELD" yields FIELD, so FIELD wins over
	// FLUX. "GEOMEANS" contains MEAN. In "SINGLE MEAN" the space type takes SINGLE and the time
	// type MEAN. In "NONE INTEGRAL" the time type takes NONE. Lower-case "single" matches nothing.
	const Row rows[] = {
	    {"FIELD", type_t::FIELD, spaceType_t::UNDEFINED, timeType_t::UNDEFINED},
	    {"FLUX", type_t::FLUX, spaceType_t::UNDEFINED, timeType_t::UNDEFINED},
	    {"FLUXFIELD", type_t::FIELD, spaceType_t::UNDEFINED, timeType_t::UNDEFINED},
	    {"INTEGRAL", type_t::UNDEFINED, spaceType_t::INTEGRAL, timeType_t::INTEGRAL},
	    {"GEOMEANS", type_t::UNDEFINED, spaceType_t::MEAN, timeType_t::MEAN},
	    {"SINGLE MEAN", type_t::UNDEFINED, spaceType_t::SINGLE, timeType_t::MEAN},
	    {"NONE INTEGRAL", type_t::UNDEFINED, spaceType_t::INTEGRAL, timeType_t::NONE},
	    {"", type_t::UNDEFINED, spaceType_t::UNDEFINED, timeType_t::UNDEFINED},
	    {"single", type_t::UNDEFINED, spaceType_t::UNDEFINED, timeType_t::UNDEFINED},
	};
	for (const Row& row : rows) {
		SCOPED_TRACE(row.text);
		EXPECT_EQ(string2type(row.text), row.type);
		EXPECT_EQ(string2spaceType(row.text), row.space);
		EXPECT_EQ(string2timeType(row.text), row.time);
	}
}

TEST(OutputLibTypes, GridClearResetsTheDerivedType) {
	Grid g;
	g.m_dx = {1};
	g.m_yLines = {1, 0};
	g.m_geometryType = 2;
	// clear empties the vectors and sets the geometry type to -1, not 0.
	g.clear();
	EXPECT_TRUE(g.m_dx.empty());
	EXPECT_TRUE(g.m_yLines.empty());
	EXPECT_EQ(g.m_geometryType, -1);
}

TEST(OutputLibTypes, NotificationDefaultsForwardToNotify) {
	struct Counter : ReadNotification {
		void notify() override { ++count; }
		int count = 0;
	} counter;
	ReadNotification& n = counter;
	n.notify_str("text");
	// The value 110 is not checked against any range; the default only forwards to notify.
	n.notify_progress(110);
	EXPECT_EQ(counter.count, 2);
	// m_abort starts false, and neither default changes it.
	EXPECT_FALSE(counter.m_abort);
}
