#ifndef MM_MrcGAUSS_dpCH
#define MM_MrcGAUSS_dpCH

#include <string>
#include <vector>

#include "arx/ScalarFunction.h"

namespace MM {

class ModelDataContainer;

/// Pore-size density of the GAUSS retention model over x = log10(pC / Pa):
/// a sum of normal densities, one per pore mode, each centred at the
/// capillary pressure 2 sigma_w / r_i of its pore radius. Its integral from
/// x = 0 is the part of the pore space already drained at x.
class MrcGAUSS_dpC : public ARX::ScalarFunction {
public:
	MrcGAUSS_dpC() = default;
	/// Reads a leading mode count (ignored), then every following number
	/// as consecutive triples (w_i, r_i, s_i). Throws for a radius or width
	/// that is not positive.
	explicit MrcGAUSS_dpC(const std::string& text);

	/// Density [1/decade] at x = log10(pC / Pa); 0 without modes.
	double operator()(double x) const override;

	/// Removes all modes.
	void clear() { m_parameters.clear(); }
	/// Reads the modes from lists of weights, pore radii [m] and widths
	/// [decades], one number per mode; surplus numbers of a longer list are
	/// ignored. Throws when a radius or width is not positive or when the
	/// weights do not sum to 1.
	void setData(const std::string& w, const std::string& r, const std::string& s);
	/// The same from the lists GAUSS_Wi, GAUSS_Ri and GAUSS_Si of a model block.
	void setData(const ModelDataContainer& block);

	/// Throws when a mode has a radius or width that is not positive
	/// (either would give a curve of NaN values); `location` names the caller.
	void checkModes(const char* location) const;

	/// Modes as consecutive triples (w_i, r_i [m], s_i [decades]); only
	/// complete triples count.
	std::vector<double> m_parameters;
};

} // namespace MM

#endif // MM_MrcGAUSS_dpCH
