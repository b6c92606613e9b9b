#ifndef MM_ThermalStorageH
#define MM_ThermalStorageH

#include "arx/LinearSpline.h"
#include "mm/MM_MaterialFunctionBase.h"

namespace MM {

class Material;

/// Thermal storage of a material: the energy content u(T) of the
/// THERMAL_STORAGE section and its inverse T(u), built at preparation.
/// Building T(u) proves that u(T) rises strictly, i.e. that every energy
/// content belongs to exactly one temperature.
class ThermalStorage : public MaterialFunctionBase {
public:
	enum Functions {
		F_u_T, ///< "u(T)": energy content over temperature
		F_T_u, ///< inverse of u(T); built, never read or written
		NUM_F
	};

	void read(const std::string& text) override;
	void read(const std::vector<std::string>& lines) override;
	void readBinary(std::istream& in) override;
	void write(std::ostream& out, unsigned int indent, MaterialDirection direction,
	           bool writeAll) const override;
	void writeBinary(std::ostream& out) const override;
	/// Removes models and both functions.
	void clear() override;

	/// Builds T(u) from u(T); the material is not used. Throws
	/// ARX::Exception when u(T) cannot be inverted.
	void prepareCalculation(const Material* material);

	ARX::LinearSpline m_functions[NUM_F];
};

} // namespace MM

#endif // MM_ThermalStorageH
