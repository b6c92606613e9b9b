#ifndef ARX_ScalarFunctionH
#define ARX_ScalarFunctionH

namespace ARX {

/// A function of one variable given by a formula, e.g. a moisture retention
/// model, that LinearSpline::generate can sample into a table.
class ScalarFunction {
public:
	virtual ~ScalarFunction() = default;

	/// The function value at x.
	virtual double operator()(double x) const = 0;
	/// The derivative at x; by default a backward difference with a step of
	/// 1e-8 relative to |x| (absolute 1e-8 at x = 0).
	virtual double df(double x) const;
};

} // namespace ARX

#endif // ARX_ScalarFunctionH
