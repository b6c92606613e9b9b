#ifndef ZORIVAN_ClimateDependencyH
#define ZORIVAN_ClimateDependencyH

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "model/conditions/ZorClimateCond.h"

namespace ZORIVAN {

/// One climate quantity that a boundary-condition model uses, with what it
/// uses it for. Sets of these describe, per type and kind of a boundary
/// condition, which climate slots the model reads; they order by quantity
/// alone, so a set holds at most one entry per quantity.
class ClimateDependency {
public:
	/// How a model uses the quantity.
	enum climate_handling_t {
		CH_DIRECT = 0,      ///< read as it is
		CH_RESERVED = 1,    ///< not used by any model
		CH_POLLUTANT = 2,   ///< pollutant density in the gas phase
		CH_FIRST_FLAG = 3,  ///< used only under the model's first additional flag
		CH_SECOND_FLAG = 4, ///< used only under the second additional flag
		CH_THIRD_FLAG = 5   ///< used only under the third additional flag
	};

	/// "No flag": the largest signed 32-bit value.
	static const std::int32_t MAX_FLAG;

	/// Option 0, no flag, no additional flag.
	ClimateDependency(ZorClimateCond::condition_t condition_, const std::string& description_,
	                  climate_handling_t handling_);
	ClimateDependency(ZorClimateCond::condition_t condition_, const std::string& description_,
	                  climate_handling_t handling_, std::uint32_t option_, std::int32_t flag_,
	                  std::int32_t additionalFlag_);

	/// Order by quantity only.
	bool operator<(const ClimateDependency& other) const { return condition < other.condition; }

	/// The climate quantity used.
	ZorClimateCond::condition_t condition;
	/// What the model uses it for ("Temperature", "Heat Flux Density" ...).
	std::string description;
	climate_handling_t handling;
	/// 1 where vapour diffusion may take the humidity from either relative
	/// humidity or vapour pressure, else 0.
	std::uint32_t option = 0;
	/// Boundary-condition flag that selects this entry (ZorBoundaryCond::flag_t), or MAX_FLAG.
	std::int32_t flag;
	/// Flag under which an entry of handling CH_FIRST_FLAG .. CH_THIRD_FLAG is used, or MAX_FLAG.
	std::int32_t additionalFlag;
};

/// The additional flags of a dependency set, in quantity order: an entry of
/// handling CH_FIRST_FLAG contributes its flag while the result is empty,
/// CH_SECOND_FLAG while it holds fewer than two, CH_THIRD_FLAG fewer than three.
std::vector<int> additionalFlags(const std::set<ClimateDependency>& dependencies);

} // namespace ZORIVAN

#endif // ZORIVAN_ClimateDependencyH
