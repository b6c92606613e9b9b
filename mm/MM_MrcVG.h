#ifndef MM_MrcVGH
#define MM_MrcVGH

#include <cstdint>
#include <string>
#include <vector>

#include "arx/ScalarFunction.h"

namespace MM {

class ModelDataContainer;

/// Multi-modal van Genuchten retention model over the liquid pressure pl:
///   norm_w(pl) = sum_i l_i (1 + (c_i (-pl))^n_i)^((1 - n_i) / n_i).
/// Recognised in material files but not used for calculations.
class MrcVG : public ARX::ScalarFunction {
public:
	MrcVG() = default;
	/// Reads the number of modes, then every following number as
	/// consecutive triples (l_i, c_i, n_i).
	explicit MrcVG(const std::string& text);

	/// Water content [m3/m3] at x = log10(pC / Pa).
	double operator()(double x) const override;
	/// Normalised water content [-] at liquid pressure pl [Pa]; throws for pl > 0.
	double norm_w(double pl) const;
	/// Derivative of norm_w over pl [1/Pa]; throws for pl > 0.
	double norm_cap(double pl) const;

	/// thetaMax back to 1, modes removed.
	void clear();
	/// Sets thetaMax [m3/m3] and reads one number from each list in turn
	/// (weights l_i, scalings c_i [1/Pa], exponents n_i) until a list runs
	/// out; the number of modes becomes the number of complete triples.
	void setData(double thetaMax, const std::string& l, const std::string& c, const std::string& n);
	/// The same from the lists VG_Li, VG_Ci, VG_Ni of a model block.
	void setData(double thetaMax, const ModelDataContainer& block);

	/// Water content at full saturation [m3/m3].
	double m_thetaMax = 1;
	/// Number of modes summed; never more than the triples present are used.
	std::uint32_t m_modality = 0;
	/// Modes as consecutive triples (l_i, c_i [1/Pa], n_i).
	std::vector<double> m_parameters;

private:
	/// Modes that both the count and the data cover.
	std::size_t modes() const;
};

/// Same number of modes and equal parameters; thetaMax is not compared.
bool operator==(const MrcVG& a, const MrcVG& b);
inline bool operator!=(const MrcVG& a, const MrcVG& b) { return !(a == b); }

} // namespace MM

#endif // MM_MrcVGH
