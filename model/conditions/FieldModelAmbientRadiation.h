#ifndef ZORIVAN_FieldModelAmbientRadiationH
#define ZORIVAN_FieldModelAmbientRadiationH

#include "model/conditions/FieldConditionModelBase.h"

namespace ZORIVAN {

/// Long-wave radiation exchange of a line of elements with the air space on
/// one of their sides, e.g. a surface layer facing a room or cavity (model of
/// AMBIENTRADIATION field conditions). The model only decides the radiating
/// side, from the emission coefficients that the condition sets, and checks
/// the range against it; the solver's source calculation computes the
/// radiation itself.
class FieldModelAmbientRadiation : public FieldConditionModelBase {
public:
	/// The radiating side.
	enum side_t { LEFT, RIGHT, TOP, BOTTOM, NONE };

	FieldModelAmbientRadiation() = default;

	/// The model has no lines of its own, no climate references and no
	/// per-step state.
	void write(std::ostream&, unsigned int) const override {}
	void read(ZorFieldCond&, std::istream&) override {}
	void assignClimateCond(const std::vector<ZorClimateCond>&) override {}
	void calculate(const ZorFieldCond&, const std::vector<ZorElement>&, const math_vector<double>&,
	               const math_vector<double>&) override {}
	/// Selects the radiating side (the last set of the LEFT, RIGHT, TOP and
	/// BOTTOM emission coefficients) and checks that the range is one row
	/// radiating left or right, or one column radiating up or down, with an
	/// air element next to it on that side. Throws ARX::Exception otherwise.
	void prepare(ZorFieldCond& condition, const ZorSelection& selection, const matrix<int>& cellToElement,
	             std::vector<ZorElement>& elements) override;
	void clear() override { m_side = NONE; }

	/// Radiating side: 0 left, 1 right, 2 top, 3 bottom, 4 none.
	int m_side = NONE;
};

} // namespace ZORIVAN

#endif // ZORIVAN_FieldModelAmbientRadiationH
