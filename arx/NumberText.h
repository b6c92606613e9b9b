#ifndef ARX_NumberTextH
#define ARX_NumberTextH

#include <ios>
#include <string>

namespace ARX {

// Numbers as text without the stream machinery: the digits of std::to_chars
// equal those of a stream in the "C" locale (and of printf), at a fraction
// of the cost, which counts where result and restart lines are written at
// every output time.

/// Writes v into [first, last) as a stream with the given float field
/// (fixed, scientific or neither) and precision writes it in the "C"
/// locale; returns the end of the text. The range must hold it.
char* formatNumber(char* first, char* last, double v, std::ios_base::fmtflags floatfield, int precision);

/// Appends v in fixed notation with `decimals` digits after the point, as
/// `out << std::fixed << std::setprecision(decimals) << v` would.
void appendFixed(std::string& text, double v, int decimals);

/// The shortest text that reads back as v (whole numbers without a point:
/// "1", "8760"; "1e+07" where that is shorter than the digits).
std::string shortestText(double v);

} // namespace ARX

#endif // ARX_NumberTextH
