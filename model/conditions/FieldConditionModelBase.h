#ifndef ZORIVAN_FieldConditionModelBaseH
#define ZORIVAN_FieldConditionModelBaseH

#include <iosfwd>
#include <vector>

#include "model/basics/simple_matrix.h"

namespace ZORIVAN {

class ZorClimateCond;
class ZorElement;
class ZorFieldCond;
class ZorSelection;

/// The common interface of the physical models behind some field-condition
/// types (leakage convection, gas-cavity convection, cavity radiation). Every
/// field condition embeds one of each by value; the model of the condition's
/// type does the work, the others stay empty. The field condition reads,
/// writes, links and clears its models, the calculation set-up prepares them
/// once per assignment and the solver lets them calculate at every
/// right-hand-side evaluation.
///
/// The models are never owned or deleted through this base, hence the
/// protected non-virtual destructor.
class FieldConditionModelBase {
public:
	/// Writes the model's lines of the field-condition block.
	virtual void write(std::ostream& out, unsigned int indent) const = 0;
	/// Reads the rest of a field-condition block (everything but its TYPE
	/// line) into the condition and the model.
	virtual void read(ZorFieldCond& condition, std::istream& in) = 0;
	/// Resolves the model's own climate references.
	virtual void assignClimateCond(const std::vector<ZorClimateCond>& climateConds) = 0;
	/// Sets the model up for one assignment of the condition: its cell range,
	/// the map from grid cells (column, row) to element numbers (-1 for a
	/// cell without element) and the element vector.
	virtual void prepare(ZorFieldCond& condition, const ZorSelection& selection, const matrix<int>& cellToElement,
	                     std::vector<ZorElement>& elements) = 0;
	/// Updates the model's state from the current element temperatures [K]
	/// and moisture contents [m3/m3], both indexed by element number.
	virtual void calculate(const ZorFieldCond& condition, const std::vector<ZorElement>& elements,
	                       const math_vector<double>& temperatures, const math_vector<double>& moistureContents) = 0;
	/// Back to the state after construction.
	virtual void clear() = 0;

protected:
	FieldConditionModelBase() = default;
	FieldConditionModelBase(const FieldConditionModelBase&) = default;
	FieldConditionModelBase& operator=(const FieldConditionModelBase&) = default;
	~FieldConditionModelBase() = default;
};

} // namespace ZORIVAN

#endif // ZORIVAN_FieldConditionModelBaseH
