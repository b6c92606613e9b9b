#ifndef TESTS_CommaLocaleH
#define TESTS_CommaLocaleH

#include <locale>
#include <string>

namespace testing_support {

/// Decimal comma and digit grouping, as many national locales have: a global
/// locale made with it shows whether numbers are read and written in the
/// classic locale all the same.
struct CommaPunct : std::numpunct<char> {
	char do_decimal_point() const override { return ','; }
	char do_thousands_sep() const override { return '.'; }
	std::string do_grouping() const override { return "\3"; }
};

} // namespace testing_support

#endif // TESTS_CommaLocaleH
