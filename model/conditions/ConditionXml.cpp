/*
 * Appends one condition as a named XML element to a parent, preceded by an empty comment that sets
 * it apart.
 */
#include "model/conditions/ConditionXml.h"

#include <tinyxml.h>

#include "arx/xml/XmlWriters.h"

namespace ZORIVAN {

TiXmlElement* append_condition_element(TiXmlElement* parent, const char* tag, const std::string& name,
                                       const std::string& type) {
	ARX::XML::addComment(parent, "");
	TiXmlElement* e = new TiXmlElement(tag);
	parent->LinkEndChild(e);
	e->SetAttribute("name", name);
	e->SetAttribute("type", type);
	return e;
}

} // namespace ZORIVAN
