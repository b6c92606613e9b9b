#ifndef ZORIVAN_ClimateLinksH
#define ZORIVAN_ClimateLinksH

#include <exception>
#include <iosfwd>
#include <string>
#include <vector>

#include "model/conditions/ZorClimateCond.h"

class TiXmlElement;

namespace ZORIVAN {

// Conditions name the climate condition that supplies each quantity they
// need; before a run these names are resolved into pointers to the solver's
// own climate conditions.

/// The first climate condition called name. The match is exact and strict:
/// throws ARX::Exception at location "Could not find climate condition with
/// type '<slotKeyword>' and name '<name>'!" when there is none, and "Invalid
/// climate condition assignment with name '<name>', should be of type
/// '<quantity keyword>'" when it supplies another quantity than quantity.
const ZorClimateCond* find_climate_cond(const std::vector<ZorClimateCond>& climateConds, const std::string& name,
                                        ZorClimateCond::condition_t quantity, const std::string& slotKeyword,
                                        const char* location);

/// Points every named slot of a condition at its climate condition
/// (find_climate_cond, with the quantity's keyword as slot keyword); slots
/// without a name are left as they are.
void link_climate_slots(const std::vector<ZorClimateCond>& climateConds,
                        const std::string (&names)[ZorClimateCond::NUM_CC],
                        const ZorClimateCond* (&slots)[ZorClimateCond::NUM_CC], const char* location);

/// Reports the cause of a failed link and "Error linking climate conditions
/// to boundary condtions!" as errors at location, then throws
/// std::runtime_error with the latter text.
[[noreturn]] void fail_climate_link(const std::exception& cause, const char* location);

/// Text of the failure of a condition that lacks the climate condition of a
/// quantity: "Error in <condition> '<name>' with type '<type>'.\nClimate
/// condition of type '<quantity>' needs to be specified!" (condition: "boundary
/// condition", or "in field condition" as field conditions have always said;
/// type and quantity: descriptions).
std::string missing_climate_text(const char* condition, const std::string& name, const char* type,
                                 const char* quantity);

/// Writes a keyword line "<quantity keyword> = <name>" for every quantity
/// whose climate condition is named, in quantity order.
void write_climate_names(std::ostream& out, unsigned int indent, const std::string (&names)[ZorClimateCond::NUM_CC]);

/// Appends a CCReference element (type: the quantity's XML name, text: the
/// name) for every quantity whose climate condition is named.
void append_climate_references(TiXmlElement* parent, const std::string (&names)[ZorClimateCond::NUM_CC]);

} // namespace ZORIVAN

#endif // ZORIVAN_ClimateLinksH
