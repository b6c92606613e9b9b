/*
 * Tests Interface: its defaults, what clear() resets and keeps, and the XML element writeXML adds.
 * The XML checks cover attribute and child order, the text of each climate, TRY and type value,
 * and the omission of unset values. para2Z6String gives the XML name of each parameter index and
 * throws past the last one.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <tinyxml.h>

#include "arx/xml/XmlPrinter.h"
#include "model/conditions/Interface.h"

using ZORIVAN::Interface;

TEST(Interface, ClearKeepsTheReferences) {
	Interface i;
	EXPECT_TRUE(i.m_name.empty());
	EXPECT_EQ(i.m_type, Interface::DETAILED);
	// The NUM_ values stand for "not set", and the checked counts pin the sizes of both enums.
	EXPECT_EQ(i.m_climateType, Interface::NUM_CLIMATE_TYPES);
	EXPECT_EQ(static_cast<int>(Interface::NUM_CLIMATE_TYPES), 6);
	EXPECT_EQ(i.m_trySpecification, Interface::NUM_TRY);
	EXPECT_EQ(static_cast<int>(Interface::NUM_TRY), 4);
	EXPECT_TRUE(i.m_bcReferences.empty());

	i.m_name = "Outside";
	i.m_type = Interface::STANDARD;
	ASSERT_TRUE(i.m_para[Interface::P_AREA].set("Area", "2 m2"));
	i.m_climateType = Interface::OUTDOOR_TRY;
	i.m_climateId = "TRY04";
	i.m_trySpecification = Interface::EXTREME_WINTER;
	i.m_bcReferences = {"Outside heat", "Outside vapour"};
	i.clear();
	EXPECT_TRUE(i.m_name.empty());
	EXPECT_EQ(i.m_type, Interface::DETAILED);
	EXPECT_TRUE(i.m_para[Interface::P_AREA].name.empty());
	EXPECT_EQ(i.m_climateType, Interface::NUM_CLIMATE_TYPES);
	EXPECT_TRUE(i.m_climateId.empty());
	EXPECT_EQ(i.m_trySpecification, Interface::NUM_TRY);
	// clear() resets everything else but keeps the boundary condition references.
	EXPECT_EQ(i.m_bcReferences.size(), 2u);
}

TEST(Interface, ClearedInterfaceXml) {
	TiXmlElement root("Interfaces");
	Interface().writeXML(&root);
	// writeXML adds exactly one child to the parent.
	EXPECT_EQ(root.FirstChild(), root.LastChild()); // no comment before it
	// An unset climate type or TRY specification writes no child element, while the name attribute
	// is written even when empty.
	EXPECT_EQ(ARX::XML::printToString(root.FirstChild(), 0), "<Interface name=\"\" type=\"Detailed\" />");
}

TEST(Interface, FullXmlElement) {
	Interface i;
	i.m_name = "Outside wall";
	i.m_type = Interface::STANDARD;
	i.m_bcReferences = {"Outside heat", "Outside vapour"};
	i.m_trySpecification = Interface::EXTREME_SUMMER;
	i.m_climateType = Interface::OUTDOOR_TRY;
	i.m_climateId = "TRY 12";
	ASSERT_TRUE(i.m_para[Interface::P_INCLINATION].set("INCLINATION", "90 Deg"));
	ASSERT_TRUE(i.m_para[Interface::P_ALPHA].set("Alpha", "25 W/m2K"));
	ASSERT_TRUE(i.m_para[Interface::P_EMISSIONCOEFFICIENT].set("x", "0.9 ---"));
	// Children follow a fixed order regardless of assignment order: references, TRY specification,
	// climate type, parameters by index, then climate id.
	TiXmlElement root("Interfaces");
	i.writeXML(&root);
	// parameters are named by their index, in the unit they were given in
	EXPECT_EQ(ARX::XML::printToString(root.FirstChild(), 0),
	          "<Interface name=\"Outside wall\" type=\"Standard\">\n"
	          "\t<BCReference>Outside heat</BCReference>\n"
	          "\t<BCReference>Outside vapour</BCReference>\n"
	          "\t<TRYSpecification>ExtremeSummer</TRYSpecification>\n"
	          "\t<ClimateType>OutdoorTRY</ClimateType>\n"
	          "\t<ARX:Parameter name=\"Inclination\" unit=\"Deg\">90</ARX:Parameter>\n"
	          "\t<ARX:Parameter name=\"Alpha\" unit=\"W/m2K\">25</ARX:Parameter>\n"
	          "\t<ARX:Parameter name=\"EmissionCoefficient\" unit=\"---\">0.9</ARX:Parameter>\n"
	          "\t<ClimateId>TRY 12</ClimateId>\n"
	          "</Interface>");
}

TEST(Interface, XmlTexts) {
	struct Case {
		Interface::climateType_t climate;
		const char* climateText;
	};
	const Case climates[] = {{Interface::INDOOR_CONSTANT, "IndoorConstant"},
	                         {Interface::INDOOR_DIN4108, "IndoorDIN4108"},
	                         {Interface::OUTDOOR_DIN4108, "OutdoorDIN4108"},
	                         {Interface::OUTDOOR_STATION, "OutdoorStation"},
	                         {Interface::OUTDOOR_TRY, "OutdoorTRY"},
	                         {Interface::OUTDOOR_USER_DEFINED, "OutdoorUserDefined"}};
	for (const Case& c : climates) {
		SCOPED_TRACE(c.climateText);
		Interface i;
		i.m_climateType = c.climate;
		TiXmlElement root("Interfaces");
		i.writeXML(&root);
		// Each climate type is written as the text of a ClimateType child.
		EXPECT_STREQ(root.FirstChildElement()->FirstChildElement("ClimateType")->GetText(), c.climateText);
	}
	const char* const tries[] = {"Normal", "ExtremeSummer", "ExtremeWinter", "ExtremeYear"};
	const char* const types[] = {"Standard", "Detailed", "External"};
	// k runs over the four TRY values; the first three values of k also serve as interface types,
	// and k = 3 uses NUM_TYPES instead.
	for (int k = 0; k < 4; ++k) {
		SCOPED_TRACE(k);
		Interface i;
		i.m_trySpecification = static_cast<Interface::trySpecification_t>(k);
		if (k < 3)
			i.m_type = static_cast<Interface::type_t>(k);
		else
			i.m_type = Interface::NUM_TYPES; // no type attribute
		TiXmlElement root("Interfaces");
		i.writeXML(&root);
		const TiXmlElement* e = root.FirstChildElement();
		EXPECT_STREQ(e->FirstChildElement("TRYSpecification")->GetText(), tries[k]);
		if (k < 3) {
			EXPECT_STREQ(e->Attribute("type"), types[k]);
		}
		else {
			// TinyXML returns a null pointer for a missing attribute.
			EXPECT_EQ(e->Attribute("type"), nullptr);
		}
	}
}

TEST(Interface, ParameterNames) {
	const char* const names[] = {"Orientation",           "Inclination",        "Area", "Alpha", "Beta",
	                             "AdsorptionCoefficient", "EmissionCoefficient"};
	// Names follow the para_t order, and they are the names writeXML uses for parameters.
	for (int p = 0; p < Interface::NUM_P; ++p)
		EXPECT_EQ(Interface::para2Z6String(static_cast<Interface::para_t>(p)), names[p]);
	try {
		// Index 7 lies past the seven named parameters and must raise std::runtime_error with this
		// text.
		Interface::para2Z6String(static_cast<Interface::para_t>(7));
		ADD_FAILURE() << "no exception";
	}
	catch (std::runtime_error& ex) {
		EXPECT_STREQ(ex.what(), "Implement boundary condition parameter!!!");
	}
}
