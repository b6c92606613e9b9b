/*
 * Checks the XML that ZorProject writes. A wall fixture is read, written with writeXML and loaded
 * back with TinyXML, so the declaration, the root attributes and the section order can be
 * compared. writeProjectInfoXML is called directly on a bare root element to show when ProjectInfo
 * is written. Other tests cover an empty project, a target in a folder that does not exist, and a
 * section whose writing throws. CaptureMessages collects the messages the code reports, so the
 * tests stay quiet or can inspect them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tinyxml.h>

#include "tests/model/project/WallProject.h"
#include "arx/MessageHandler.h"
#include "arx/xml/Document.h"
#include "model/project/ZorProject.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/TempDir.h"
#include "tests/support/Thrown.h"

using testing_support::CaptureMessages;
using testing_support::fileBytes;
using testing_support::TempDir;
using testing_support::thrown;
using testing_support::WallProjectCopy;
using ZORIVAN::ZorProject;

namespace {

// Walks only element siblings, so comments and text nodes between sections are skipped; an element
// without children gives an empty vector.
std::vector<std::string> childElementNames(const TiXmlElement* parent) {
	std::vector<std::string> names;
	for (const TiXmlElement* e = parent->FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
		names.push_back(e->Value());
	return names;
}

// Keeps the order TinyXML stores the attributes in, so the tests also check the order in which
// they were written.
std::vector<std::pair<std::string, std::string>> attributes(const TiXmlElement* element) {
	std::vector<std::pair<std::string, std::string>> result;
	for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next())
		result.emplace_back(a->Name(), a->Value());
	return result;
}

} // namespace

TEST(ZorProjectXml, WallFixtureGivesTheDocumentFrameAndSectionOrder) {
	CaptureMessages quiet;
	WallProjectCopy copy;
	ZorProject project;
	std::string error;
	// read returns 0 on success and otherwise fills error, which is then printed with the failure.
	ASSERT_EQ(project.read(copy.wall(), error), 0) << error;
	const std::string file = (copy / "wall.xml").str();
	project.writeXML(file);

	ARX::XML::Document document;
	ASSERT_TRUE(document.LoadFile(file)) << document.ErrorDesc();
	// The very first node must be the declaration, ahead of any comment or the root element.
	const TiXmlDeclaration* declaration = document.FirstChild()->ToDeclaration();
	ASSERT_NE(declaration, nullptr);
	EXPECT_STREQ(declaration->Version(), "1.0");
	EXPECT_STREQ(declaration->Encoding(), "UTF-8");
	// TinyXML returns an empty string, not null, when the declaration has no standalone attribute.
	EXPECT_STREQ(declaration->Standalone(), "");

	const TiXmlElement* root = document.RootElement();
	ASSERT_NE(root, nullptr);
	EXPECT_STREQ(root->Value(), "ZorivanProject");
	const auto rootAttributes = attributes(root);
	ASSERT_EQ(rootAttributes.size(), 5u);
	// The namespace value itself is not fixed here. The test only requires that it starts with
	// "http" and that the ARX namespace and the schema location are built from it.
	const std::string projectNamespace = rootAttributes[0].second;
	EXPECT_EQ(rootAttributes[0].first, "xmlns");
	// rfind starting at position 0 can only match at the start, so this is a prefix test.
	EXPECT_EQ(projectNamespace.rfind("http", 0), 0u);
	EXPECT_EQ(rootAttributes[1], std::make_pair(std::string("xmlns:xsi"),
	                                            std::string("http://www.w3.org/2001/XMLSchema-instance")));
	EXPECT_EQ(rootAttributes[2], std::make_pair(std::string("xmlns:ARX"), projectNamespace + "/ARX"));
	EXPECT_EQ(rootAttributes[3],
	          std::make_pair(std::string("xsi:schemaLocation"), projectNamespace + " ZorivanProject.xsd"));
	EXPECT_EQ(rootAttributes[4], std::make_pair(std::string("fileVersion"), std::string("6.2")));

	// Sections that have nothing to write are left out, as the empty-project test below shows.
	EXPECT_EQ(childElementNames(root), (std::vector<std::string>{"ProjectInfo", "Init", "Materials", "Discretization",
	                                                              "Conditions", "Outputs", "Assignments"}));
	const TiXmlElement* info = root->FirstChildElement("ProjectInfo");
	EXPECT_EQ(attributes(info), (std::vector<std::pair<std::string, std::string>>{
	                                {"created", "Thu Sep 14 09:12:05 2023"}, {"lastEdited", "Fri Sep 15 16:40:31 2023"}}));
	ASSERT_NE(info->FirstChildElement("Comment"), nullptr);
	// The project comment is written unchanged as the text of a Comment child.
	EXPECT_STREQ(info->FirstChildElement("Comment")->GetText(), project.m_comment.c_str());
	// the information is followed by a separator comment
	ASSERT_NE(info->NextSibling(), nullptr);
	EXPECT_NE(info->NextSibling()->ToComment(), nullptr);
}

TEST(ZorProjectXml, ProjectInfoOnlyWithAComment) {
	CaptureMessages quiet;
	// Each case sets the two dates and the comment, and states the ProjectInfo attributes expected
	// and whether the element appears at all.
	const struct {
		const char* what;
		const char* created;
		const char* lastEdited;
		const char* comment;
		std::vector<std::pair<std::string, std::string>> attributes; // of ProjectInfo
		bool written;
	} cases[] = {
	    {"no comment, dates set", "Monday", "Tuesday", "", {}, false},
	    {"a comment without creation date", "", "Tuesday", "note", {{"lastEdited", "Tuesday"}}, true},
	    {"a comment and no dates", "", "", "note", {}, true},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.what);
		ZorProject project;
		project.m_created = c.created;
		project.m_lastEdited = c.lastEdited;
		project.m_comment = c.comment;
		TiXmlElement root("ZorivanProject");
		// Only a non-empty comment makes ProjectInfo appear; dates alone give nothing, and an
		// empty date leaves its attribute out.
		project.writeProjectInfoXML(&root);
		const TiXmlElement* info = root.FirstChildElement("ProjectInfo");
		ASSERT_EQ(info != nullptr, c.written);
		if (!c.written) {
			// When ProjectInfo is skipped, nothing at all is added to root, not even the separator
			// comment.
			EXPECT_EQ(root.FirstChild(), nullptr);
			continue;
		}
		EXPECT_EQ(attributes(info), c.attributes);
		EXPECT_EQ(childElementNames(info), std::vector<std::string>{"Comment"});
		EXPECT_STREQ(info->FirstChildElement("Comment")->GetText(), c.comment);
	}
}

TEST(ZorProjectXml, WithoutAssignmentsTheDocumentEndsWithTheOutputs) {
	CaptureMessages quiet;
	TempDir dir;
	ZorProject project;
	const std::string file = dir.path("empty.xml");
	// A default project yields only these three sections and no Assignments.
	project.writeXML(file);
	ARX::XML::Document document;
	ASSERT_TRUE(document.LoadFile(file));
	EXPECT_EQ(childElementNames(document.RootElement()),
	          (std::vector<std::string>{"Init", "Discretization", "Outputs"}));
}

TEST(ZorProjectXml, AnUnwritableTargetThrows) {
	CaptureMessages quiet;
	TempDir dir;
	ZorProject project;
	// The folder "missing" is not created, so the file cannot be opened for writing.
	const std::string file = dir.path("missing/project.xml");
	const ARX::Exception ex = thrown([&] { project.writeXML(file); });
	// The text ends with a full stop after the path, and the location names writeXML as the
	// thrower.
	EXPECT_STREQ(ex.what(), ("Could not save file: " + file + ".").c_str());
	EXPECT_EQ(ex.location(), "[ZorProject::writeXML]");
}

TEST(ZorProjectXml, AFailingSectionSavesNothing) {
	TempDir dir;
	ZorProject project;
	project.m_comment = "wall";
	// a climate condition without quantity has no XML name
	ZORIVAN::ZorClimateCond unnamed;
	unnamed.m_name = "nothing";
	project.m_conditions.m_climateConds.push_back(unnamed);

	const std::string file = dir.path("failed.xml");
	CaptureMessages capture;
	// The climate condition without a quantity makes writeXMLRoot throw; writeXML lets that
	// exception through unchanged.
	const ARX::Exception ex = thrown([&] { project.writeXML(file); });
	const std::string expected = "Error while writing project file. Reason : Unsupported climate condition ID: 31";
	EXPECT_EQ(ex.what(), expected);
	EXPECT_EQ(ex.location(), "[ZorProject::writeXMLRoot]");
	// The same text and location are also reported once as an error message.
	ASSERT_EQ(capture.ofType(ARX::MSG_ERROR).size(), 1u);
	EXPECT_EQ(capture.ofType(ARX::MSG_ERROR)[0].text, expected);
	EXPECT_EQ(capture.ofType(ARX::MSG_ERROR)[0].location, "[ZorProject::writeXMLRoot]");
	// A failing section leaves no file behind, not even a partial one.
	EXPECT_FALSE(ARX::Path(file).exists());
}
