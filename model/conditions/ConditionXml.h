#ifndef ZORIVAN_ConditionXmlH
#define ZORIVAN_ConditionXmlH

#include <string>

class TiXmlElement;

namespace ZORIVAN {

// The XML form of the conditions: every condition is an element of its own,
// set apart by an empty comment and named by its name and type attributes.

/// Appends an empty comment and the element `tag` with the attributes name
/// and type (the XML name of the condition's type) to parent; returns the
/// element, owned by parent.
TiXmlElement* append_condition_element(TiXmlElement* parent, const char* tag, const std::string& name,
                                       const std::string& type);

} // namespace ZORIVAN

#endif // ZORIVAN_ConditionXmlH
