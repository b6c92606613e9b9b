/*
 * Helpers for tests of section readers and writers. written() captures what a record's write puts
 * on a stream. sectionBody() cuts one section's body out of a project text the same way the
 * project reader does. The two constants hold the default SALT_SETTINGS and SOLVER_SETTINGS
 * subsections exactly as [INIT] writes them, including indentation and blank lines, so tests can
 * compare written output against them.
 */
#ifndef TESTS_MODEL_SectionTextsH
#define TESTS_MODEL_SectionTextsH

#include <sstream>
#include <string>
#include <vector>

#include "arx/StringUtils.h"

namespace testing_support {

/// What record.write(out, args...) puts on a fresh stream.
template <typename T, typename... Args> std::string written(const T& record, Args... args) {
	// A fresh stream per call keeps output from one write apart from the next.
	std::ostringstream out;
	// Extra arguments are passed on by value to the record's write method.
	record.write(out, args...);
	return out.str();
}

/// The body of the section or subsection `title` as the project reader hands
/// it over: without its header, blank lines and comment lines.
inline std::string sectionBody(const std::string& text, const std::string& title) {
	std::vector<std::string> bodies;
	// Only one title is given, so the wanted body is at index 0; at(0) throws std::out_of_range if
	// no body was stored.
	ARX::explode_sections(text, {title}, bodies);
	return bodies.at(0);
}

/// The SALT_SETTINGS subsection with its defaults, as [INIT] writes it.
const std::string SALT_SETTINGS_DEFAULTS = "\n"
                                           "  [SALT_SETTINGS]\n"
                                           "    USE_EXTRA_SALT_OUTPUT    = no\n"
                                           "    USE_OVERSATURATION       = no\n"
                                           "    USE_DENSITY              = yes\n"
                                           "    FLOW_RESISTANCE_FACTOR   = 0\n"
                                           "\n";

/// The SOLVER_SETTINGS subsection with its defaults, as [INIT] writes it.
const std::string SOLVER_SETTINGS_DEFAULTS = "\n"
                                             "  [SOLVER_SETTINGS]\n"
                                             "\n"
                                             "    [CVODE_SOLVER_SETTINGS]\n"
                                             "      INITIAL_DT               = 0.01 s\n"
                                             "      MAX_DT                   = 30 min\n"
                                             "      MIN_DT                   = 1e-09 s\n"
                                             "      REL_TOL                  = 1e-05\n"
                                             "      ABS_TOL_ENERGY           = 1\n"
                                             "      ABS_TOL_MOISTURE         = 1e-06\n"
                                             "      ABS_TOL_AIR              = 1e-06\n"
                                             "      ABS_TOL_SALT             = 1e-10\n"
                                             "      ABS_TOL_POLLUTANT        = 1e-12\n"
                                             "      USE_AUTO_RECOVER         = yes\n"
                                             "      MAX_ORDER                = 5\n"
                                             "      MAX_STEPS                = 1000000\n"
                                             "      USE_MONITORS_FILE        = no\n"
                                             "      USE_ONE_STEP_MONITORS    = no\n"
                                             "      PREVENT_OVERFILLING      = yes\n"
                                             "      USE_STRICT_RANGE_CHECKING = no\n"
                                             "\n"
                                             "\n";

} // namespace testing_support

#endif // TESTS_MODEL_SectionTextsH
