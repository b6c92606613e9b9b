#ifndef MM_CubicMRCTransferFunctionH
#define MM_CubicMRCTransferFunctionH

namespace ARX {
class LinearSpline;
}

namespace MM {

/// Polynomial Theta_l(pl) [m3/m3] that bridges a retention curve between
/// -100 Pa and saturation, where log10(pC) of the tabulated curve breaks down.
class CubicMRCTransferFunction {
public:
	/// Fits the bridge to a retention curve Theta_l(log10 pC): value and
	/// slope of the curve at -100 Pa, `slope` [1/Pa] at saturation, close to
	/// `thetaSat` [m3/m3] at 0 Pa. A cubic that would turn between -100 Pa and
	/// 0 Pa is replaced by a quadratic through thetaSat at -1 Pa. Every call
	/// chooses the form anew.
	void init(const ARX::LinearSpline& spline, double slope, double thetaSat);

	/// Water content [m3/m3] at liquid pressure pl [Pa].
	double Thetal_pl(double pl) const {
		return m_useCubic ? m_a0 + pl * (m_a1 + pl * (m_a2 + pl * m_a3)) : m_b0 + pl * (m_b1 + pl * m_b2);
	}

	/// Coefficients of a0 + a1 pl + a2 pl^2 + a3 pl^3.
	double m_a0 = 0;
	double m_a1 = 0;
	double m_a2 = 0;
	double m_a3 = 0;
	/// Coefficients of b0 + b1 pl + b2 pl^2.
	double m_b0 = 0;
	double m_b1 = 0;
	double m_b2 = 0;
	/// Cubic form when true, quadratic otherwise.
	bool m_useCubic = true;
};

} // namespace MM

#endif // MM_CubicMRCTransferFunctionH
