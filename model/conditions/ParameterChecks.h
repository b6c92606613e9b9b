#ifndef ZORIVAN_ParameterChecksH
#define ZORIVAN_ParameterChecksH

namespace ARX {
class Parameter;
}

namespace ZORIVAN {

// The checks of the parameters that a project gives: a value is compared with
// a limit in the limit's unit (which the value's unit must convert into), and
// a value outside throws ARX::Exception naming the parameter's keyword.

/// How a parameter must compare with its limit.
enum class Limit { ABOVE, AT_LEAST, BELOW, AT_MOST };

/// Requires p to compare with limit [unit] as op says; keyword names the
/// parameter in the failure.
void require_limit(const ARX::Parameter& p, const char* keyword, Limit op, double limit, const char* unit);

/// Requires low <= p <= high [unit].
void require_range(const ARX::Parameter& p, const char* keyword, double low, double high, const char* unit);

} // namespace ZORIVAN

#endif // ZORIVAN_ParameterChecksH
