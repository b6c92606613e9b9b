// Conversion of a project read from the version-5 text form into the layout
// of the version-6 project format, and the name look-ups that go with it.

#include <algorithm>
#include <map>
#include <sstream>
#include <vector>

#include "arx/Exception.h"
#include "arx/FileUtils.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/StringUtils.h"
#include "model/basics/KeywordList.h"
#include "model/project/LegacyProjectMaterialNames.h"
#include "model/project/LocalProjectFiles.h"
#include "model/project/ZorProject.h"

namespace ZORIVAN {

namespace {

const char* const LOCATION = "[Project::Z5toZ6Conversion]";
/// Location of the renaming texts, as the earlier program wrote them.
const char* const RENAME_LOCATION = "Project::read";

const char* const PROJECT_DIRECTORY = "${Project Directory}";
const char* const MATERIAL_DATABASE = "${Material Database}";
/// First ID of materials that the conversion numbers itself.
const unsigned int USER_MAT_ID = 16777216;

void progress(const ARX::FormatString& text) { ARX::ARX_Message(text, ARX::MSG_PROGRESS, LOCATION, -1); }

/// Text of a material's name for its file: English, else the first
/// language in sorted order, else the text without language.
std::string materialNameText(const MM::Material& material) {
	const ARX::MultiLanguageString& name = material.m_identification.m_name;
	std::string text = name.string("en", false);
	if (!text.empty())
		return text;
	const std::vector<std::string> languages = name.languages();
	if (!languages.empty())
		return name.string(languages.front(), false);
	return name.string("en", true);
}

/// "<name>_<id>.m6" as one plain file name.
std::string numberedFileName(const std::string& name, unsigned int id) {
	return localFileName(name + "_" + ARX::val2string(id) + ".m6");
}

/// Materials become files below the project directory (embedded ones, and
/// external ones that are copied), or keep their reference in version-6
/// placeholder form. Returns the next free material ID.
unsigned int convertMaterials(ZorProject& project, const ARX::Path& projectDir, bool copyLocalFiles,
                              const ARX::Path& materialSubDir, bool ignoreMissingMaterials) {
	unsigned int counter = USER_MAT_ID;
	for (MaterialDescription& entry : project.m_materials.m_materials) {
		if (entry.referenceState() == MaterialDescription::REF_EMBEDDED) {
			const std::string fileName = numberedFileName(materialNameText(entry.material()), counter);
			entry.material().m_id = counter++;
			createNewLocalMaterial(entry.material(), fileName, projectDir, materialSubDir);
			entry.setFilename(ARX::Path(PROJECT_DIRECTORY) / materialSubDir / fileName);
			continue;
		}
		if (entry.referenceState() != MaterialDescription::REF_EXTERNAL)
			continue;

		const ARX::Path path = entry.filename();
		const std::string extension = path.extension();
		const unsigned int fileID = ARX::extract_ID_from_filename(path);
		if (copyLocalFiles || extension == "mat" || fileID == 0) {
			ARX::Path resolved;
			try {
				resolved = project.m_placeholders.resolvePath(path);
			}
			catch (ARX::Exception&) {
				// an unknown placeholder: the file cannot be found, as below
			}
			if (!resolved.isValid() || !resolved.isFile()) {
				if (ignoreMissingMaterials) {
					progress(ARX::FormatString("Ignoring Material: %1\n").arg(resolved.isValid() ? resolved : path));
					continue;
				}
				throw ARX::Exception(ARX::FormatString("Cannot resolve material filename with path placeholders "
				                                       "'%1', probably because path placeholders are missing.")
				                         .arg(path),
				                     LOCATION);
			}
			MM::Material material;
			material.read(resolved.absolutePath());
			std::string fileName = path.filename().str();
			if (fileID == 0 || extension == "mat") {
				fileName = numberedFileName(path.filename().withoutExtension().str(), counter);
				material.m_id = counter++;
			}
			entry.setMaterial(material);
			createNewLocalMaterial(entry.material(), fileName, projectDir, materialSubDir);
			entry.setFilename(ARX::Path(PROJECT_DIRECTORY) / materialSubDir / fileName);
		}
		else if (path.hasPlaceholder()) {
			ARX::Path converted;
			const std::string placeholder = path.placeholderString();
			if (placeholder == "MATERIALS_DIR")
				converted = ARX::replace_string(path.str(), "$(MATERIALS_DIR)", MATERIAL_DATABASE, ARX::REPLACE_ALL);
			else if (placeholder == "PROJECT_DIR")
				converted = ARX::replace_string(path.str(), "$(PROJECT_DIR)", PROJECT_DIRECTORY, ARX::REPLACE_ALL);
			else
				converted = project.m_placeholders.resolvePath(path);
			progress(ARX::FormatString("    .Material reference: '%1'\n     --> '%2'\n").arg(path).arg(converted));
			entry.setFilename(converted);
		}
	}
	return counter;
}

/// Data-file climate conditions get a local copy of their file, or their
/// path without placeholders.
void convertClimateFiles(ZorProject& project, const ARX::Path& projectDir, bool copyLocalFiles,
                         const ARX::Path& climateSubDir) {
	for (ZorClimateCond& cc : project.m_conditions.m_climateConds) {
		if (cc.m_kind != ZorClimateCond::CK_DATLINEAR)
			continue;
		if (!cc.m_filename.isValid())
			throw ARX::Exception(ARX::FormatString("Missing climate data filename for CC '%1'.").arg(cc.m_name),
			                     LOCATION);
		const ARX::Path resolved = project.m_placeholders.resolvePath(cc.m_filename);
		if (copyLocalFiles) {
			const ARX::Path file = resolved.absolutePath();
			copyClimateDataFile(file, projectDir, climateSubDir);
			cc.m_filename = ARX::Path(PROJECT_DIRECTORY) / climateSubDir / file.filename();
		}
		else {
			cc.m_filename = resolved;
		}
	}
}

/// Every material assignment carries the ID of its material; materials
/// without one get the next free ID.
void assignMaterialIDs(ZorProject& project, unsigned int& counter) {
	std::vector<MaterialDescription>& materials = project.m_materials.m_materials;
	for (ZorSelection& selection : project.m_assignments.m_selections) {
		// "VOID" marks cells without material
		if (selection.type != ZorSelection::MATERIAL || selection.name == "VOID")
			continue;
		auto entry = std::find_if(materials.begin(), materials.end(), FindMaterialByName(selection.name));
		if (entry == materials.end())
			throw ARX::Exception(ARX::FormatString("Material with ID name '%1' was assigned but not defined in "
			                                       "the project.")
			                         .arg(selection.name),
			                     LOCATION);
		unsigned int id = entry->material().m_id;
		if (id == 0 && entry->filename().isValid())
			id = ZorProject::extractMaterialID(entry->filename().str());
		if (id == 0) {
			id = ++counter;
			entry->material().m_id = id;
			progress(ARX::FormatString("    .New ID 'USER_MAT_ID + %1' for material '%2'\n")
			             .arg(id - USER_MAT_ID)
			             .arg(selection.name));
		}
		selection.setName(id, selection.name);
	}
}

/// Assignments to several sides at once become one assignment per side: the
/// lowest side stays in place, copies for the others go to the end.
void splitSides(std::list<ZorSelection>& selections) {
	std::vector<ZorSelection> copies;
	for (ZorSelection& selection : selections) {
		if (selection.location.count() < 2)
			continue;
		bool first = true;
		for (std::size_t bit = 0; bit < selection.location.size(); ++bit) {
			if (!selection.location.test(bit))
				continue;
			if (first) {
				first = false;
				continue;
			}
			ZorSelection copy = selection;
			copy.location.reset();
			copy.location.set(bit);
			copies.push_back(copy);
			selection.location.reset(bit);
		}
	}
	selections.insert(selections.end(), copies.begin(), copies.end());
}

/// Version 6 counts grid rows from the bottom: reverse the row heights and
/// mirror the row ranges.
void reverseRows(ZorProject& project) {
	std::vector<double>& heights = project.m_disc.ySteps.m_data;
	std::reverse(heights.begin(), heights.end());
	const int n = heights.empty() ? 1 : static_cast<int>(heights.size());
	for (ZorSelection& selection : project.m_assignments.m_selections) {
		const int y1 = selection.range.top;
		const int y2 = selection.range.bottom;
		selection.range.top = n - 1 - y2;
		selection.range.bottom = n - 1 - y1;
	}
}

/// The name up to its last "."; a name without "." unchanged.
std::string withoutFileExtension(const std::string& name) {
	const std::size_t dot = name.rfind('.');
	return dot == std::string::npos ? name : name.substr(0, dot);
}

/// Output names lose their file extension; the output file definitions are
/// cut alike, so that the assignments still find them.
void cutOutputNames(ZorProject& project) {
	for (ZorSelection& selection : project.m_assignments.m_selections)
		if (selection.type == ZorSelection::FIELDOUTPUT || selection.type == ZorSelection::FLUXOUTPUT)
			selection.name = withoutFileExtension(selection.name);
	for (ZorOutputFile& file : project.m_outputs.m_outputFiles)
		file.m_name = withoutFileExtension(file.m_name);
}

/// The comment up to the copy of the directories section that earlier
/// versions appended to it.
std::string commentWithoutDirectories(const std::string& comment) {
	std::istringstream in(comment);
	std::string kept;
	std::string line;
	while (std::getline(in, line)) {
		if (!line.empty() && line.find("[DIRECTORIES]") != std::string::npos)
			break;
		kept += line + "\n";
	}
	return ARX::trim_copy(kept, " \t\r\n");
}

/// The interval START_TIME..END_TIME with each number as read in its own
/// unit (stored unconverted, as the schedule's XML form expects it).
Interval timeWindow(const ARX::Parameter& start, const ARX::Parameter& end, bool startFallsBackToEndUnit) {
	Interval interval;
	ARX::Parameter& s = interval.m_para[Interval::START];
	ARX::Parameter& e = interval.m_para[Interval::END];
	s.name = "Start";
	s.value = start.get_value_or_default(start.IO_unit, 0);
	s.IO_unit = (startFallsBackToEndUnit && start.IO_unit.id() == 0) ? end.IO_unit : start.IO_unit;
	e.name = "End";
	e.value = end.get_value_or_default(end.IO_unit, 0);
	e.IO_unit = end.IO_unit;
	return interval;
}

/// The name of the schedule whose first interval is the condition's time
/// window, made when none is; empty when the condition is always active.
template <typename Condition>
void assignSchedule(Condition& condition, bool startFallsBackToEndUnit, std::vector<Schedule>& schedules,
                    unsigned int& scheduleNumber) {
	const Interval window = timeWindow(condition.m_startTime, condition.m_endTime, startFallsBackToEndUnit);
	if (window.m_para[Interval::START].value == 0 && window.m_para[Interval::END].value == 0)
		return;
	for (const Schedule& schedule : schedules)
		if (!schedule.m_intervals.empty() && !(schedule.m_intervals.front() != window)) {
			condition.m_schedule = schedule.m_name;
			return;
		}
	Schedule schedule;
	schedule.clear();
	schedule.m_name = "Schedule" + ARX::val2string(scheduleNumber++);
	schedule.m_intervals.push_back(window);
	schedules.push_back(schedule);
	condition.m_schedule = schedule.m_name;
}

/// Of boundary conditions sharing a name, all but the last get their type
/// appended; their assignments (same name, the type as condition type) follow.
void makeBoundaryNamesUnique(ZorProject& project) {
	std::list<ZorBoundaryCond>& conditions = project.m_conditions.m_boundaryConds;
	for (auto x = conditions.begin(); x != conditions.end(); ++x) {
		for (auto earlier = conditions.begin(); earlier != x; ++earlier) {
			if (earlier->m_name != x->m_name)
				continue;
			const std::string type = KeywordList::Keyword("ZorBoundaryCond::condition_t", earlier->m_type);
			const std::string oldName = earlier->m_name;
			const std::string newName = oldName + " [" + type + "]";
			ARX::ARX_Message(ARX::FormatString("    .Renaming BC of type '%1' with name '%2' to '%3'.\n")
			                     .arg(type)
			                     .arg(oldName)
			                     .arg(newName),
			                 ARX::MSG_PROGRESS, RENAME_LOCATION, -1);
			earlier->m_name = newName;
			for (ZorSelection& selection : project.m_assignments.m_selections)
				if (selection.type == ZorSelection::BOUNDARYCOND && selection.name == oldName &&
				    selection.conditionType == type)
					selection.name = newName;
		}
	}
}

Interface* findInterface(std::vector<Interface>& interfaces, const std::string& name) {
	for (Interface& i : interfaces)
		if (i.m_name == name)
			return &i;
	return nullptr;
}

/// Boundary conditions assigned to the same sides of the same range form an
/// interface; each gets an Interface assignment of that range.
void createInterfaces(ZorProject& project) {
	std::list<ZorSelection>& selections = project.m_assignments.m_selections;
	ZorConditions& conditions = project.m_conditions;

	// groups by range and side, in order of first occurrence
	std::vector<std::vector<const ZorSelection*>> groups;
	for (const ZorSelection& selection : selections) {
		if (selection.type != ZorSelection::BOUNDARYCOND || selection.location.test(ZorSelection::ELEMENT))
			continue;
		auto group = std::find_if(groups.begin(), groups.end(), [&](const std::vector<const ZorSelection*>& g) {
			const ZorSelection& s = *g.front();
			return s.range.left == selection.range.left && s.range.top == selection.range.top &&
			       s.range.right == selection.range.right && s.range.bottom == selection.range.bottom &&
			       s.location == selection.location;
		});
		if (group == groups.end())
			groups.push_back({&selection});
		else
			group->push_back(&selection);
	}

	std::vector<ZorSelection> interfaceSelections;
	for (const std::vector<const ZorSelection*>& group : groups) {
		std::vector<const ZorBoundaryCond*> found;
		for (const ZorSelection* selection : group) {
			auto bc = std::find_if(conditions.m_boundaryConds.begin(), conditions.m_boundaryConds.end(),
			                       [&](const ZorBoundaryCond& c) { return c.m_name == selection->name; });
			if (bc == conditions.m_boundaryConds.end()) {
				ARX::ARX_Message(ARX::FormatString("Cannot find BC with name: '%1'").arg(selection->name),
				                 ARX::MSG_WARNING, RENAME_LOCATION, -1);
				continue;
			}
			found.push_back(&*bc);
		}

		const std::string baseName = "Interface at [" + group.front()->rangeAsString() + "]";
		std::string name = baseName;
		for (const ZorBoundaryCond* bc : found) {
			const std::string& wallName = bc->m_idNames[ZorBoundaryCond::ID_WALLDATA];
			if (wallName.empty())
				continue;
			const std::string candidate = baseName + " " + wallName;
			auto wd = std::find_if(conditions.m_wallData.begin(), conditions.m_wallData.end(),
			                       [&](const ZorWallData& w) { return w.name == wallName; });
			if (wd != conditions.m_wallData.end() && findInterface(conditions.m_interfaces, candidate) == nullptr) {
				Interface iface;
				iface.m_name = candidate;
				iface.m_type = Interface::DETAILED;
				if (!wd->para[ZorWallData::ORIENTATION].name.empty())
					iface.m_para[Interface::P_ORIENTATION] = wd->para[ZorWallData::ORIENTATION];
				if (!wd->para[ZorWallData::INCLINATION].name.empty())
					iface.m_para[Interface::P_INCLINATION] = wd->para[ZorWallData::INCLINATION];
				if (!wd->para[ZorWallData::LATITUDE].name.empty())
					project.m_init.m_latitude = wd->para[ZorWallData::LATITUDE];
				conditions.m_interfaces.push_back(iface);
			}
			name = candidate;
		}
		if (findInterface(conditions.m_interfaces, name) == nullptr) {
			Interface iface;
			iface.m_name = name;
			iface.m_type = Interface::DETAILED;
			iface.m_para[Interface::P_ORIENTATION] = ARX::Parameter("Orientation", 0, "Deg");
			iface.m_para[Interface::P_INCLINATION] = ARX::Parameter("Inclination", 90, "Deg");
			conditions.m_interfaces.push_back(iface);
		}
		Interface* iface = findInterface(conditions.m_interfaces, name);
		for (const ZorBoundaryCond* bc : found)
			iface->m_bcReferences.push_back(bc->m_name);
		if (!iface->m_bcReferences.empty()) {
			ZorSelection selection = *group.front();
			selection.type = ZorSelection::INTERFACE;
			selection.name = name;
			interfaceSelections.push_back(selection);
		}
	}
	selections.insert(selections.end(), interfaceSelections.begin(), interfaceSelections.end());
}

/// Interfaces are numbered ("Interface 1", or "<wall data> 1"); interfaces
/// made of the same boundary conditions merge into the first of them.
void numberInterfaces(ZorProject& project) {
	std::vector<Interface>& interfaces = project.m_conditions.m_interfaces;
	std::map<std::string, std::string> renamed;
	for (std::size_t i = 0; i < interfaces.size(); ++i) {
		const std::string& oldName = interfaces[i].m_name;
		const std::string number = ARX::val2string(i + 1);
		std::string newName = "Interface " + number;
		const std::size_t bracket = oldName.rfind(']');
		if (bracket != std::string::npos && bracket + 1 < oldName.size())
			newName = oldName.substr(bracket + 2) + " " + number;
		renamed[oldName] = newName;
		for (std::size_t j = i + 1; j < interfaces.size();) {
			if (interfaces[j].m_bcReferences == interfaces[i].m_bcReferences) {
				renamed[interfaces[j].m_name] = newName;
				interfaces.erase(interfaces.begin() + static_cast<std::ptrdiff_t>(j));
			}
			else {
				++j;
			}
		}
	}
	for (Interface& iface : interfaces) {
		auto it = renamed.find(iface.m_name);
		if (it != renamed.end())
			iface.m_name = it->second;
	}
	for (ZorSelection& selection : project.m_assignments.m_selections) {
		auto it = renamed.find(selection.name);
		if (it != renamed.end())
			selection.name = it->second;
	}
}

} // namespace

void ZorProject::Z5toZ6Conversion(const ARX::Path& projectDir, bool copyLocalFiles, const ARX::Path& materialSubDir,
                                  const ARX::Path& climateSubDir, bool ignoreMissingMaterials) {
	ARX::ARX_Message(".Z5 -> Z6 Conversion\n", ARX::MSG_PROGRESS, LOCATION, 1);
	m_placeholders.setPlaceholder(PathPlaceholders::PROJECT, projectDir);

	unsigned int counter = convertMaterials(*this, projectDir, copyLocalFiles, materialSubDir, ignoreMissingMaterials);

	m_init.m_longitude = ARX::Parameter("Longitude", 13, "Deg");
	m_init.m_height = ARX::Parameter("Height", 100, "m");
	m_init.m_defaultInitialConds[0] = m_conditions.m_defaultConds[ZorConditions::DEFAULT_TEMPERATURE];
	m_init.m_defaultInitialConds[0].name = "DefaultTemperature";
	m_init.m_defaultInitialConds[1] = m_conditions.m_defaultConds[ZorConditions::DEFAULT_RELHUM];
	m_init.m_defaultInitialConds[1].name = "DefaultRelativeHumidity";

	convertClimateFiles(*this, projectDir, copyLocalFiles, climateSubDir);
	assignMaterialIDs(*this, counter);
	splitSides(m_assignments.m_selections);
	reverseRows(*this);
	cutOutputNames(*this);
	m_comment = commentWithoutDirectories(m_comment);

	unsigned int scheduleNumber = 0;
	for (ZorBoundaryCond& bc : m_conditions.m_boundaryConds)
		assignSchedule(bc, true, m_conditions.m_schedules, scheduleNumber);
	for (ZorFieldCond& fc : m_conditions.m_fieldConds)
		assignSchedule(fc, false, m_conditions.m_schedules, scheduleNumber);

	makeBoundaryNamesUnique(*this);
	createInterfaces(*this);
	numberInterfaces(*this);
}

unsigned int ZorProject::extractMaterialID(const std::string& fileName) {
	const std::size_t extension = fileName.rfind(".m6");
	if (extension == std::string::npos)
		return 0;
	const std::size_t underscore = fileName.rfind('_', extension);
	if (underscore == std::string::npos)
		return 0;
	const std::string digits = fileName.substr(underscore + 1, extension - underscore - 1);
	// an unsigned decimal number and nothing else
	if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos)
		return 0;
	try {
		return ARX::string2val<unsigned int>(digits);
	}
	catch (...) {
		return 0;
	}
}

std::string ZorProject::currentPlaceholderFromZ5_6Name(const std::string& name) {
	if (name == "MATERIALS_DIR")
		return "Material Database";
	if (name == "USER_MATERIALS")
		return "User Materials";
	return name;
}

std::string ZorProject::currentNameFromZ5_6Name(const std::string& fileName) {
	return MM::currentNameFromLegacyTable(fileName, projectLegacyNameTable());
}

} // namespace ZORIVAN
