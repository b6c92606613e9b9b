// Messages raised at every step: the first ten of a text are given, the rest
// counted per text and reported once at the end of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "arx/RepeatedMessages.h"
#include "tests/support/CaptureMessages.h"

using ARX::RepeatedMessages;
using testing_support::CaptureMessages;

namespace {

// A fixed text without placeholders, given at verbosity level 1; its held-back report must come at
// that same level, which the report check tells apart by the substring "rMRC".
const char* const NOT_CONVERGED = "Error converging on rMRC calculation with given number of iteration. Returning "
                                  "best bet so far (may lead to Newton convergence errors).";
// A template whose %1..%3 are filled on each call; every filled copy counts under this one
// template, so count(CLIPPED) sums all calls of clip.
const char* const CLIPPED = "Ol = %1 < 0 in element %2 at t = %3, limiting mw to 0 kg/m3";

/// Gives the clipped-moisture message of element e at time t n times.
void clip(unsigned int e, double t, int n) {
	// The lambda captures k by reference, so the expected times 100, 101, ... require it to run
	// within give while k still holds this call's value.
	for (int k = 0; k < n; ++k)
		RepeatedMessages::give(CLIPPED, ARX::MSG_WARNING, "[Limiter]", 3,
		                       [&](ARX::FormatString& text) { text.arg(-0.5).arg(e).arg(t + k); });
}

} // namespace

// Worked row: 12 fixed texts and 40 templates give 10 + 10 messages at once, then a report of 2
// and 30 more.
TEST(RepeatedMessages, FirstTenOfEachTextAreGivenTheRestCountedAndReportedOnce) {
	struct Row {
		const char* what;
		int notConverged; // occurrences of the fixed text
		int clipped;      // occurrences of the template
		std::vector<std::string> report;
	};
	const Row rows[] = {
	    {"none", 0, 0, {}},
	    {"ten of one text: nothing held back", 10, 0, {}},
	    {"the eleventh is held back", 11, 0,
	     {std::string("Warning '") + NOT_CONVERGED + "' repeated 1 more times (not shown)."}},
	    {"each text counts for itself", 25, 10,
	     {std::string("Warning '") + NOT_CONVERGED + "' repeated 15 more times (not shown)."}},
	    {"two texts, each past ten", 12, 40,
	     {std::string("Warning '") + NOT_CONVERGED + "' repeated 2 more times (not shown).",
	      std::string("Warning '") + CLIPPED + "' repeated 30 more times (not shown)."}},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.what);
		// The counters are static and shared by all rows and tests; without reset, a row would
		// start with the previous row's counts and hold messages back too early.
		RepeatedMessages::reset();
		CaptureMessages messages;
		for (int k = 0; k < r.notConverged; ++k)
			RepeatedMessages::give(NOT_CONVERGED, ARX::MSG_WARNING, "[MoistureStorage::pC_Thetal_iterative]", 1);
		clip(7, 100, r.clipped);
		// count is the total number of calls, shown ones included: the row of 25 gives 25, of
		// which 15 are reported.
		EXPECT_EQ(RepeatedMessages::count(NOT_CONVERGED), static_cast<std::uint64_t>(r.notConverged));
		EXPECT_EQ(RepeatedMessages::count(CLIPPED), static_cast<std::uint64_t>(r.clipped));

		// given as they are, with their own arguments, type, location and level
		const std::vector<testing_support::CapturedMessage> given = messages.messages();
		// All fixed texts are given before any clip call, so the clipped messages start at index
		// min(notConverged, 10); for 12 and 40 they sit at 10..19.
		ASSERT_EQ(given.size(), static_cast<std::size_t>(std::min(r.notConverged, 10) + std::min(r.clipped, 10)));
		for (int k = 0; k < std::min(r.clipped, 10); ++k) {
			const testing_support::CapturedMessage& m = given[std::min(r.notConverged, 10) + k];
			// The double time 100 + k is expected without decimals, as in "t = 103".
			EXPECT_EQ(m.text, "Ol = -0.5 < 0 in element 7 at t = " + std::to_string(100 + k) +
			                      ", limiting mw to 0 kg/m3");
			EXPECT_EQ(m.type, ARX::MSG_WARNING);
			EXPECT_EQ(m.location, "[Limiter]");
			EXPECT_EQ(m.verbosityLevel, 3);
		}

		// Clearing here leaves only what report raises for the next comparison.
		messages.clear();
		RepeatedMessages::report();
		// Reports arrive as MSG_WARNING whatever the kind of their text; an empty vector means no
		// text went past ten.
		EXPECT_EQ(messages.texts(ARX::MSG_WARNING), r.report);
		// each report at the level and location of its text: hidden where
		// the text itself is
		for (const testing_support::CapturedMessage& m : messages.messages())
			EXPECT_EQ(m.verbosityLevel, m.text.find("rMRC") != std::string::npos ? 1 : 3) << m.text;

		// reported once: a second report has nothing left
		messages.clear();
		// report empties what it reported, so a second call raises nothing.
		RepeatedMessages::report();
		EXPECT_TRUE(messages.messages().empty());
	}
}

TEST(RepeatedMessages, ResetStartsEveryTextAfresh) {
	RepeatedMessages::reset();
	CaptureMessages messages;
	// 15 calls show 10 messages and hold back 5.
	clip(1, 0, 15);
	EXPECT_EQ(messages.messages().size(), 10u);
	// the next run gives its first ten again and reports only its own
	RepeatedMessages::reset();
	EXPECT_EQ(RepeatedMessages::count(CLIPPED), 0u);
	messages.clear();
	// After reset the text is new again: 10 of 12 are shown, and the report counts only this run's
	// 2, not 7.
	clip(1, 0, 12);
	EXPECT_EQ(messages.messages().size(), 10u);
	messages.clear();
	RepeatedMessages::report();
	EXPECT_EQ(messages.texts(ARX::MSG_WARNING),
	          std::vector<std::string>{std::string("Warning '") + CLIPPED + "' repeated 2 more times (not shown)."});
}

// templateOf replaces each standalone number, with sign, leading point or exponent such as
// "-2.5E+3" or ".5", by %1, %2, ... in order of appearance; text without numbers, the empty text
// included, is kept as it is.
TEST(RepeatedMessages, FilledTextsAreOneTextWhenOnlyTheirNumbersDiffer) {
	struct Row {
		const char* text;
		const char* key;
	};
	const Row rows[] = {
	    {"At t = 0.500277 and h = 1e-06, the corrector convergence test failed repeatedly or with |h| = hmin.",
	     "At t = %1 and h = %2, the corrector convergence test failed repeatedly or with |h| = hmin."},
	    {"Internal t = 12.5 and h = 3.1e-17 are such that t + h = t on the next step.",
	     "Internal t = %1 and h = %2 are such that t + h = t on the next step."},
	    {"Negative or zero value in log function, x = -2.5E+3", "Negative or zero value in log function, x = %1"},
	    {"x = .5, y = -.25 and z = +7", "x = %1, y = %2 and z = %3"},
	    // digits inside words and names stay
	    {"log10 of pC(Theta_l) in element #12", "log10 of pC(Theta_l) in element #%1"},
	    {"No convergence", "No convergence"},
	    {"", ""},
	};
	for (const Row& r : rows) {
		SCOPED_TRACE(r.text);
		// 512 bytes hold every key in the rows together with its terminator.
		char key[512];
		RepeatedMessages::templateOf(r.text, key, sizeof key);
		EXPECT_STREQ(key, r.key);
	}
	// a key is cut to the room given, never in the middle of a placeholder
	char small[8];
	// The full key "t = %1 and %2" has 13 characters; 8 bytes allow 7 plus the terminator, giving
	// "t = %1 ".
	RepeatedMessages::templateOf("t = 1 and 2", small, sizeof small);
	EXPECT_STREQ(small, "t = %1 ");

	RepeatedMessages::reset();
	CaptureMessages messages;
	// admitFilled takes the finished text, derives its key and only answers whether to show it;
	// the caller raises the message itself. Fourteen texts that differ only in t and h share one
	// key, so 10 pass and 4 are reported.
	for (int k = 0; k < 14; ++k) {
		const std::string text = "At t = " + std::to_string(0.5 + k) + " and h = 1e-0" + std::to_string(k % 9) +
		                         ", the corrector convergence test failed repeatedly or with |h| = hmin.";
		if (RepeatedMessages::admitFilled(text.c_str(), ARX::MSG_WARNING, "[CVODE]", -1))
			ARX::ARX_Message(text, ARX::MSG_WARNING, "[CVODE]", -1);
	}
	EXPECT_EQ(messages.messages().size(), 10u);
	messages.clear();
	RepeatedMessages::report();
	EXPECT_EQ(messages.texts(ARX::MSG_WARNING),
	          std::vector<std::string>{"Warning 'At t = %1 and h = %2, the corrector convergence test failed "
	                                   "repeatedly or with |h| = hmin.' repeated 4 more times (not shown)."});
	// The report keeps the location and verbosity level that came with the filled texts.
	EXPECT_EQ(messages.messages().at(0).location, "[CVODE]");
	EXPECT_EQ(messages.messages().at(0).verbosityLevel, -1);
}

TEST(RepeatedMessages, ReportNamesTheKindAndLeavesTheLineEndOut) {
	RepeatedMessages::reset();
	CaptureMessages messages;
	for (int k = 0; k < 13; ++k) {
		// A null location is accepted, and the report then carries an empty location.
		RepeatedMessages::give("No convergence", ARX::MSG_ERROR, nullptr, -1);
		RepeatedMessages::give("Decomposition algorithm reported recoverable error: %1 (time step too large?) in "
		                       "element %2 (coordinates: %3, %4)!\n",
		                       ARX::MSG_PROGRESS, "[Solver::extract]", 1,
		                       [k](ARX::FormatString& text) { text.arg(1).arg(k).arg(0.5).arg(0.25); });
	}
	// Each text keeps its own count: 13 calls of each show 10 and hold back 3.
	EXPECT_EQ(messages.ofType(ARX::MSG_ERROR).size(), 10u);
	EXPECT_EQ(messages.ofType(ARX::MSG_PROGRESS).size(), 10u);
	messages.clear();
	RepeatedMessages::report();
	// The report names the kind (Error, Message) in front of the quoted text, yet both lines are
	// raised as warnings; the template's final newline is left out of the quote.
	EXPECT_EQ(messages.texts(ARX::MSG_WARNING),
	          (std::vector<std::string>{"Error 'No convergence' repeated 3 more times (not shown).",
	                                    "Message 'Decomposition algorithm reported recoverable error: %1 (time step "
	                                    "too large?) in element %2 (coordinates: %3, %4)!' repeated 3 more times "
	                                    "(not shown)."}));
	ASSERT_EQ(messages.messages().size(), 2u);
	EXPECT_EQ(messages.messages()[0].location, "");
	EXPECT_EQ(messages.messages()[1].location, "[Solver::extract]");
}

// The table has room for a fixed number of texts; a text beyond it is never
// held back (nothing is lost), and the texts in the table still are.
TEST(RepeatedMessages, TextsBeyondTheTableAreAlwaysGiven) {
	RepeatedMessages::reset();
	CaptureMessages messages;
	std::vector<std::string> texts;
	// k runs from 0 to MAX_TEXTS, making MAX_TEXTS + 1 distinct texts: the letter for k % 26
	// followed by k / 26 x's, so k = 27 gives "text bx".
	for (unsigned int k = 0; k <= RepeatedMessages::MAX_TEXTS; ++k)
		texts.push_back("text " + std::string(1, static_cast<char>('a' + k % 26)) + std::string(k / 26, 'x'));
	// The first admission of every text is shown, whether or not the table has room for it.
	for (const std::string& text : texts)
		EXPECT_TRUE(RepeatedMessages::admit(text.c_str(), ARX::MSG_WARNING, nullptr, 1));
	// The last text has no place in the table, so it is admitted every time.
	for (int k = 0; k < 20; ++k)
		EXPECT_TRUE(RepeatedMessages::admit(texts.back().c_str(), ARX::MSG_WARNING, nullptr, 1));
	// A text beyond the table is not tracked, so its count stays 0 however often it is admitted.
	EXPECT_EQ(RepeatedMessages::count(texts.back().c_str()), 0u);
	int given = 0;
	for (int k = 0; k < 20; ++k)
		given += RepeatedMessages::admit(texts.front().c_str(), ARX::MSG_WARNING, nullptr, 1) ? 1 : 0;
	// The first text was already shown once above, so only 9 more of its ten pass among these 20
	// calls.
	EXPECT_EQ(given, 9);
	// Clears the shared table so its full state does not carry into later tests.
	RepeatedMessages::reset();
}
