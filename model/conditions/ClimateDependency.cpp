/*
 * Constructs climate dependency entries and extracts, from a set of them, the additional flags
 * that select flag-dependent entries.
 */
#include "model/conditions/ClimateDependency.h"

namespace ZORIVAN {

const std::int32_t ClimateDependency::MAX_FLAG = 2147483647;

ClimateDependency::ClimateDependency(ZorClimateCond::condition_t condition_, const std::string& description_,
                                     climate_handling_t handling_)
    : condition(condition_), description(description_), handling(handling_), option(0), flag(MAX_FLAG),
      additionalFlag(MAX_FLAG) {}

ClimateDependency::ClimateDependency(ZorClimateCond::condition_t condition_, const std::string& description_,
                                     climate_handling_t handling_, std::uint32_t option_, std::int32_t flag_,
                                     std::int32_t additionalFlag_)
    : condition(condition_), description(description_), handling(handling_), option(option_), flag(flag_),
      additionalFlag(additionalFlag_) {}

std::vector<int> additionalFlags(const std::set<ClimateDependency>& dependencies) {
	std::vector<int> flags;
	// Example in quantity order: CH_FIRST_FLAG with flag 7, then CH_SECOND_FLAG with 5, gives {7,
	// 5}. In the reverse order the second-flag entry gives {5}, and the first-flag entry finds
	// size 1 not below 1, so the result stays {5}.
	for (const ClimateDependency& d : dependencies) {
		std::size_t limit = 0;
		switch (d.handling) {
		case ClimateDependency::CH_FIRST_FLAG:
			limit = 1;
			break;
		case ClimateDependency::CH_SECOND_FLAG:
			limit = 2;
			break;
		case ClimateDependency::CH_THIRD_FLAG:
			limit = 3;
			break;
		// Other handlings keep limit 0 and never contribute.
		default:
			break;
		}
		if (flags.size() < limit)
			flags.push_back(d.additionalFlag);
	}
	return flags;
}

} // namespace ZORIVAN
