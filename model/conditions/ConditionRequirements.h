#ifndef ZORIVAN_ConditionRequirementsH
#define ZORIVAN_ConditionRequirementsH

#include <bitset>
#include <string>
#include <vector>

#include "model/basics/ZorInit.h"

namespace ZORIVAN {

class ZorBoundaryCond;
class ZorFieldCond;

/// Checks, before a run, that every boundary and field condition that the
/// balance equations of the run evaluate has the climate conditions, the wall
/// data and a kind that its type and kind need (the climate dependency
/// tables), whatever its active time window: a condition that starts late
/// would otherwise fail only in the middle of the run. Throws ARX::Exception
/// with the text the flux code would give.
void check_condition_requirements(const std::vector<ZorBoundaryCond>& boundaryConds,
                                  const std::vector<ZorFieldCond>& fieldConds,
                                  const std::bitset<ZorInit::NUM_BE>& balanceEquations);

/// "Error in boundary condition '<name>' with type '<type>'.\nWall definition
/// needs to be specified!" (type: its description).
std::string missing_walldata_text(const ZorBoundaryCond& bc);

} // namespace ZORIVAN

#endif // ZORIVAN_ConditionRequirementsH
