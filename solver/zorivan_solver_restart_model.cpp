// What a restart file's state belongs to: the model it lies on (geometry,
// cell widths, the material of every element, balance equations, START_TIME)
// and the project and result folder of the run that wrote it. A continued
// run refuses the state of another model or of another project writing into
// its result folder before anything is cut: laid onto other cells or
// materials, or continued into another project's result files, it gives
// results that look plausible and are wrong.
//
// The keyword lines (format: see zorivan_solver_restart.cpp):
//   MODEL_GEOMETRY PLANE2D|RSYM
//   CELL_WIDTHS_X n w_1 .. w_n        cell widths [m], also _Y and _Z
//   MATERIAL k digest file            per material k (from 1): a digest of
//                                     the bytes of its file (of its text
//                                     for one embedded in the project)
//   MATERIAL_NAME k name              its name in the project
//   ELEMENT_MATERIALS m_1 .. m_n      the material k of each element
//   BALANCE_EQUATIONS ENERGY ..       the balance equations solved
//   START_TIME s                      START_TIME [s]
//   PROJECT_FILE path                 the project file, absolute
//   RESULT_FOLDER path                the result folder, absolute

#include "solver/ZorivanCvodeSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "arx/Exception.h"
#include "arx/FileIdentity.h"
#include "arx/FormatString.h"
#include "arx/MessageHandler.h"
#include "arx/NumberText.h"
#include "arx/StringUtils.h"
#include "model/basics/KeywordList.h"
#include "model/basics/PathUtils.h"
#include "solver/RestartText.h"

namespace ZORIVAN_SOLVER_LIB {

namespace {

const char* const CHECK_ID = "[ZorivanCvodeSolver::checkRestartModel]";

const char* const WIDTH_KEYWORDS[3] = {"CELL_WIDTHS_X", "CELL_WIDTHS_Y", "CELL_WIDTHS_Z"};

/// Cell widths read back from their shortest text are exact; this leaves
/// room for widths computed in another way (units, sums).
const double WIDTH_TOLERANCE = 1e-9;

/// FNV-1a over the bytes: any edit of a material file changes it (it tells
/// edits apart, it is no protection against a forged file).
std::string digest(const std::string& bytes) {
	std::uint64_t h = 14695981039346656037ULL;
	for (unsigned char c : bytes) {
		h ^= c;
		h *= 1099511628211ULL;
	}
	char text[17];
	std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(h));
	return text;
}

/// The digest of a material: of its file's bytes, or of its text when it
/// is part of the project (or its file cannot be read). The text leaves out
/// name and colour, which the project may change, and the date that the
/// writer puts in for a material without one (the day of the run).
std::string materialDigest(const MM::Material& material) {
	if (material.m_filename.isValid()) {
		std::ifstream in(material.m_filename.absolutePath().str(), std::ios_base::in | std::ios_base::binary);
		std::ostringstream bytes;
		if (in && bytes << in.rdbuf())
			return digest(bytes.str());
	}
	MM::Material data = material;
	data.m_identification.m_name = ARX::MultiLanguageString();
	data.m_identification.m_color = ARX::Color();
	if (data.m_identification.m_date.empty())
		data.m_identification.m_date = "-";
	std::ostringstream text;
	data.writeASCII(text, 0, true);
	return digest(text.str());
}

/// The rest of a line after its keyword, without the blanks around it.
std::string afterKeyword(const std::string& line) {
	const std::size_t begin = line.find_first_not_of(" \t");
	const std::size_t end = line.find_first_of(" \t", begin);
	std::string rest = end == std::string::npos ? std::string() : line.substr(end);
	ARX::trim(rest, " \t\r");
	return rest;
}

ARX::Exception lineFailure(const ARX::Path& file, unsigned long lineNumber, const std::string& keyword,
                           const std::string& what) {
	return ARX::Exception(ARX::FormatString("Error reading restart file '%4'! Line %1 (%2) %3.")
	                          .arg(lineNumber)
	                          .arg(ARX::printable_excerpt(keyword))
	                          .arg(ARX::printable_excerpt(what, std::string::npos))
	                          .arg(ZORIVAN::outputPathString(file))
	                          .str(),
	                      CHECK_ID);
}

bool sameWidths(const std::vector<double>& a, const std::vector<double>& b) {
	if (a.size() != b.size())
		return false;
	for (std::size_t i = 0; i < a.size(); ++i)
		if (!(std::fabs(a[i] - b[i]) <= WIDTH_TOLERANCE * std::max(std::fabs(a[i]), std::fabs(b[i]))))
			return false;
	return true;
}

/// A material as the messages name it: its file, or the project file that
/// holds it.
std::string materialSource(const std::string& file, const std::string& name, const std::string& projectFile) {
	if (file.empty())
		return "no material";
	if (file == projectFile)
		return "the material '" + name + "' held in the project file '" + file + "'";
	return "the material file '" + file + "'";
}

std::string widthsText(const std::vector<double>& widths) {
	std::string text;
	for (std::size_t i = 0; i < widths.size() && i < 8; ++i)
		text += (i > 0 ? " " : "") + ARX::shortestText(widths[i]);
	if (widths.size() > 8)
		text += " ... (" + std::to_string(widths.size()) + " cells)";
	return widths.empty() ? std::string("none") : text + " m";
}

} // namespace

bool ZorivanCvodeSolver::isRestartModelKeyword(const std::string& keyword) {
	static const std::set<std::string> keywords = {
	    "MODEL_GEOMETRY",    "CELL_WIDTHS_X", "CELL_WIDTHS_Y", "CELL_WIDTHS_Z", "MATERIAL",     "MATERIAL_NAME",
	    "ELEMENT_MATERIALS", "BALANCE_EQUATIONS", "START_TIME", "PROJECT_FILE", "RESULT_FOLDER"};
	return keywords.count(keyword) > 0;
}

void ZorivanCvodeSolver::setRestartModel() {
	RestartModel& model = m_restartModel;
	model = RestartModel();
	model.geometry = m_disc.geometry < ZORIVAN::ZorDisc::NUM_GEOMETRY_TYPES
	                     ? ZORIVAN::KeywordList::Keyword("ZorDisc::geometry_t", m_disc.geometry)
	                     : "NONE";
	model.widths = {m_disc.xSteps.m_data, m_disc.ySteps.m_data, m_disc.zSteps.m_data};
	for (const ZORIVAN::MaterialDescription& md : m_materials) {
		const MM::Material& material = md.material();
		model.digests.push_back(materialDigest(material));
		model.materialFiles.push_back(material.m_filename.isValid() ? material.m_filename.absolutePath().str()
		                                                            : m_projectFile.absolutePath().str());
		model.materialNames.push_back(md.name());
	}
	for (const ZORIVAN::ZorElement& e : m_elements)
		model.elementMaterials.push_back(e.material != nullptr ? ZORIVAN::materialIndex(e.material, m_materials) + 1
		                                                       : 0);
	for (int be = 0; be < ZORIVAN::ZorInit::NUM_BE; ++be)
		if (m_init.m_balanceEquationSet.test(static_cast<std::size_t>(be)))
			model.balanceEquations +=
			    std::string(model.balanceEquations.empty() ? "" : " ") +
			    ZORIVAN::KeywordList::Keyword("ZorInit::balance_equations_t", be);
	model.startTime = m_init.m_startTime;
	model.projectFile = m_projectFile.absolutePath().str();
	model.resultFolder = m_outputDir.absolutePath().str();

	std::string& text = model.lines;
	text = "MODEL_GEOMETRY " + model.geometry + '\n';
	for (std::size_t d = 0; d < 3; ++d) {
		text += WIDTH_KEYWORDS[d];
		text += ' ' + std::to_string(model.widths[d].size());
		for (double w : model.widths[d])
			text += ' ' + ARX::shortestText(w);
		text += '\n';
	}
	for (std::size_t k = 0; k < model.digests.size(); ++k) {
		text += "MATERIAL " + std::to_string(k + 1) + ' ' + model.digests[k] + ' ' + model.materialFiles[k] + '\n';
		text += "MATERIAL_NAME " + std::to_string(k + 1) + ' ' + model.materialNames[k] + '\n';
	}
	text += "ELEMENT_MATERIALS";
	for (unsigned int m : model.elementMaterials)
		text += ' ' + std::to_string(m);
	text += '\n';
	text += "BALANCE_EQUATIONS " + model.balanceEquations + '\n';
	text += "START_TIME " + ARX::shortestText(model.startTime) + '\n';
	text += "PROJECT_FILE " + model.projectFile + '\n';
	text += "RESULT_FOLDER " + model.resultFolder + '\n';
}

void ZorivanCvodeSolver::appendRestartModelLines(std::string& text) const { text += m_restartModel.lines; }

bool ZorivanCvodeSolver::checkRestartModel(const std::vector<std::string>& lines, const ARX::Path& file) const {
	const RestartModel& expected = m_restartModel;
	if (expected.lines.empty())
		return false;
	RestartModel found;
	std::set<std::string> seen;
	std::map<unsigned long, std::pair<std::string, std::string>> materials; // k: digest, file
	std::map<unsigned long, std::string> names;
	for (std::size_t i = 0; i < lines.size(); ++i) {
		std::istringstream words(lines[i]);
		std::string keyword;
		words >> keyword;
		if (!isRestartModelKeyword(keyword))
			continue;
		const unsigned long lineNumber = static_cast<unsigned long>(i + 1);
		const std::string rest = afterKeyword(lines[i]);
		// a line that a run writes with a value, written without one
		if (rest.empty() && keyword != "BALANCE_EQUATIONS" && keyword != "ELEMENT_MATERIALS")
			throw lineFailure(file, lineNumber, keyword, "holds no value");
		std::string once = keyword;
		std::size_t k = 0;
		if (keyword == "MATERIAL" || keyword == "MATERIAL_NAME") {
			std::string word;
			if (!(words >> word) || !readRestartCount(word, k) || k == 0)
				throw lineFailure(file, lineNumber, keyword, "holds '" + word + "', no material number from 1 up");
			once += ' ' + word;
		}
		if (!seen.insert(once).second)
			throw lineFailure(file, lineNumber, keyword, "repeats a line that a restart file holds once");
		if (keyword == "MODEL_GEOMETRY")
			found.geometry = rest;
		else if (keyword.compare(0, 12, "CELL_WIDTHS_") == 0) {
			const std::size_t d = static_cast<std::size_t>(keyword.back() - 'X');
			std::string word;
			std::size_t n = 0;
			if (!(words >> word) || !readRestartCount(word, n))
				throw lineFailure(file, lineNumber, keyword, "holds '" + word + "', no count of cells from 0 up");
			std::vector<double>& widths = found.widths[d];
			while (words >> word) {
				char* end = nullptr;
				const double w = std::strtod(word.c_str(), &end);
				if (*end != '\0' || !std::isfinite(w) || !(w > 0))
					throw lineFailure(file, lineNumber, keyword, "holds the width '" + word + "', no width above 0 m");
				widths.push_back(w);
			}
			if (widths.size() != n)
				throw lineFailure(file, lineNumber, keyword,
				                  ARX::FormatString("holds %1 widths where its count says %2")
				                      .arg(static_cast<unsigned long>(widths.size()))
				                      .arg(n)
				                      .str());
		}
		else if (keyword == "MATERIAL") {
			std::string hash;
			words >> hash;
			std::string path;
			std::getline(words, path);
			ARX::trim(path, " \t\r");
			if (hash.size() != 16 || hash.find_first_not_of("0123456789abcdef") != std::string::npos || path.empty())
				throw lineFailure(file, lineNumber, keyword, "holds no digest and file");
			materials[k] = {hash, path};
		}
		else if (keyword == "MATERIAL_NAME") {
			std::string name;
			std::getline(words, name);
			ARX::trim(name, " \t\r");
			names[k] = name;
		}
		else if (keyword == "ELEMENT_MATERIALS") {
			std::string word;
			std::size_t m = 0;
			while (words >> word) {
				if (!readRestartCount(word, m))
					throw lineFailure(file, lineNumber, keyword, "holds '" + word + "', no material number");
				found.elementMaterials.push_back(static_cast<unsigned int>(m));
			}
		}
		else if (keyword == "BALANCE_EQUATIONS")
			found.balanceEquations = rest;
		else if (keyword == "START_TIME") {
			char* end = nullptr;
			found.startTime = std::strtod(rest.c_str(), &end);
			if (rest.empty() || *end != '\0' || !std::isfinite(found.startTime))
				throw lineFailure(file, lineNumber, keyword, "holds '" + rest + "', no time");
		}
		else if (keyword == "PROJECT_FILE")
			found.projectFile = rest;
		else if (keyword == "RESULT_FOLDER")
			found.resultFolder = rest;
	}
	const std::string fileText = ZORIVAN::outputPathString(file);
	const auto missing = [&](const char* keyword) { return seen.count(keyword) == 0; };
	// A run writes all of these lines or, in an earlier version, none: a
	// file with some of them lacks what would tell another model.
	if (!seen.empty()) {
		std::vector<std::string> absent;
		for (const char* keyword : {"MODEL_GEOMETRY", "CELL_WIDTHS_X", "CELL_WIDTHS_Y", "CELL_WIDTHS_Z",
		                            "ELEMENT_MATERIALS", "BALANCE_EQUATIONS", "START_TIME", "PROJECT_FILE",
		                            "RESULT_FOLDER"})
			if (missing(keyword))
				absent.push_back(keyword);
		for (const auto& m : materials)
			if (names.count(m.first) == 0)
				absent.push_back("MATERIAL_NAME " + std::to_string(m.first));
		for (const auto& n : names)
			if (materials.count(n.first) == 0)
				absent.push_back("MATERIAL " + std::to_string(n.first));
		if (!absent.empty()) {
			std::string list;
			for (const std::string& a : absent)
				list += (list.empty() ? "" : ", ") + a;
			// the model lines come last: a file that ends among them without
			// the last of them was cut there
			std::string lastKeyword;
			std::istringstream(lines.back()) >> lastKeyword;
			if (missing("RESULT_FOLDER") && isRestartModelKeyword(lastKeyword))
				throw restart_text::cutShort(file, lines.size(),
				                             "it lacks the line" + std::string(absent.size() > 1 ? "s " : " ") + list +
				                                 ", which a run writes after it");
			throw ARX::Exception(ARX::FormatString("Error reading restart file '%1'! It lacks the line%2 %3, "
			                                       "which a run writes beside its other model lines.")
			                         .arg(fileText)
			                         .arg(absent.size() > 1 ? "s" : "")
			                         .arg(list)
			                         .str(),
			                     CHECK_ID);
		}
	}

	for (const auto& m : materials)
		if (m.first > materials.size())
			throw ARX::Exception(ARX::FormatString("Error reading restart file '%3'! Its %2 MATERIAL lines are not "
			                                       "numbered 1 to %2: one is numbered %1.")
			                         .arg(m.first)
			                         .arg(static_cast<unsigned long>(materials.size()))
			                         .arg(fileText)
			                         .str(),
			                     CHECK_ID);
	for (unsigned int m : found.elementMaterials)
		if (m > materials.size())
			throw ARX::Exception(ARX::FormatString("Error reading restart file '%3'! ELEMENT_MATERIALS names "
			                                       "material %1, its MATERIAL lines %2.")
			                         .arg(m)
			                         .arg(static_cast<unsigned long>(materials.size()))
			                         .arg(fileText)
			                         .str(),
			                     CHECK_ID);

	// an earlier version wrote none of these lines, and may have read
	// START_TIME otherwise: its state may belong to another start
	if (seen.empty()) {
		checkContinuedStartTime();
		return true;
	}

	// Another project's state in this run's result folder: continued, it
	// would carry that project's state into its result files.
	const ARX::Path recordedProject(found.projectFile);
	if (!ARX::same_file(recordedProject, ARX::Path(expected.projectFile))) {
		if (recordedProject.isFile() &&
		    ARX::same_file(ARX::Path(found.resultFolder), ARX::Path(expected.resultFolder)))
			throw ARX::Exception(
			    ARX::FormatString("Restart file '%1' holds the state of the project '%2', which writes into "
			                      "the same result folder '%3'; this run's project is '%4'. Give each "
			                      "project its own OUTPUT_FOLDER.")
			        .arg(ZORIVAN::outputPathString(file))
			        .arg(ARX::printable_excerpt(found.projectFile, std::string::npos))
			        .arg(expected.resultFolder)
			        .arg(expected.projectFile)
			        .str(),
			    CHECK_ID);
		// moved, or its folder copied together with its results
		ARX::ARX_Message(ARX::FormatString("Restart file '%1' was written by the project '%2' (result folder "
		                                   "'%3'); this run's project is '%4': the run continues its state.\n")
		                     .arg(ZORIVAN::outputPathString(file))
		                     .arg(ARX::printable_excerpt(found.projectFile, std::string::npos))
		                     .arg(ARX::printable_excerpt(found.resultFolder, std::string::npos))
		                     .arg(expected.projectFile)
		                     .str(),
		                 ARX::MSG_WARNING, CHECK_ID, -1);
	}

	// The model the state lies on: every difference is named.
	std::vector<std::string> differences;
	if (found.geometry != expected.geometry)
		differences.push_back("the geometry type was " + found.geometry + ", it is " + expected.geometry);
	for (std::size_t d = 0; d < 3; ++d)
		if (!sameWidths(found.widths[d], expected.widths[d]))
			differences.push_back(ARX::FormatString("the cell widths in %1 were %2, they are %3")
			                          .arg(std::string(1, static_cast<char>('x' + d)))
			                          .arg(widthsText(found.widths[d]))
			                          .arg(widthsText(expected.widths[d]))
			                          .str());
	if (found.elementMaterials.size() != expected.elementMaterials.size())
		differences.push_back(ARX::FormatString("the state lies on %1 elements, this run has %2")
		                          .arg(static_cast<unsigned long>(found.elementMaterials.size()))
		                          .arg(static_cast<unsigned long>(expected.elementMaterials.size()))
		                          .str());
	else {
		// each pair of recorded and present material once
		std::set<std::pair<unsigned int, unsigned int>> pairs, renamed;
		for (std::size_t e = 0; e < expected.elementMaterials.size(); ++e) {
			const unsigned int was = found.elementMaterials[e];
			const unsigned int is = expected.elementMaterials[e];
			const bool same = was == 0 || is == 0 ? was == is
			                                       : materials.at(was).first == expected.digests.at(is - 1);
			if (!same) {
				if (pairs.insert({was, is}).second && pairs.size() <= 5) {
					const std::string wasFile = was == 0 ? std::string() : materials.at(was).second;
					const std::string isFile = is == 0 ? std::string() : expected.materialFiles[is - 1];
					const std::string wasName = names.count(was) > 0 ? names.at(was) : std::string();
					const std::string isName = is == 0 ? std::string() : expected.materialNames[is - 1];
					if (was != 0 && is != 0 && ARX::same_file(ARX::Path(wasFile), ARX::Path(isFile)))
						differences.push_back(ARX::FormatString("%1 (element %2) has changed since")
						                          .arg(materialSource(isFile, isName, expected.projectFile))
						                          .arg(static_cast<unsigned long>(e))
						                          .str());
					else
						differences.push_back(ARX::FormatString("element %1 was of %2, it is of %3")
						                          .arg(static_cast<unsigned long>(e))
						                          .arg(materialSource(wasFile, wasName, found.projectFile))
						                          .arg(materialSource(isFile, isName, expected.projectFile))
						                          .str());
				}
			}
			else if (was != 0 && names.count(was) > 0 && names.at(was) != expected.materialNames[is - 1] &&
			         renamed.insert({was, is}).second)
				ARX::ARX_Message(ARX::FormatString("The material '%1' of the restart file is named '%2' "
				                                   "in the project now.\n")
				                     .arg(ARX::printable_excerpt(names.at(was)))
				                     .arg(expected.materialNames[is - 1])
				                     .str(),
				                 ARX::MSG_WARNING, CHECK_ID, -1);
		}
		if (pairs.size() > 5)
			differences.push_back(ARX::FormatString("%1 more changes of materials")
			                          .arg(static_cast<unsigned long>(pairs.size() - 5))
			                          .str());
	}
	if (found.balanceEquations != expected.balanceEquations)
		differences.push_back("the balance equations were " + found.balanceEquations + ", they are " +
		                      expected.balanceEquations);
	if (found.startTime != expected.startTime)
		differences.push_back(ARX::FormatString("START_TIME was %1 s, it is %2 s")
		                          .arg(ARX::shortestText(found.startTime))
		                          .arg(ARX::shortestText(expected.startTime))
		                          .str());
	if (differences.empty())
		return false;
	std::string list;
	for (const std::string& d : differences)
		list += "\n  " + ARX::printable_excerpt(d, std::string::npos) + ";";
	list.back() = '.';
	throw ARX::Exception(ARX::FormatString("Restart file '%1' holds the state of another model:%2\nStart the "
	                                       "run anew (without -r), or continue it with the model it was written "
	                                       "with.")
	                         .arg(ZORIVAN::outputPathString(file))
	                         .arg(list)
	                         .str(),
	                     CHECK_ID);
}

void ZorivanCvodeSolver::reportEarlierRestartVersion(const ARX::Path& file) {
	ARX::ARX_Message("Restart file '" + ZORIVAN::outputPathString(file) +
	                     "' is of an earlier version: that its state belongs to this run goes unchecked for "
	                     "the project and result folder it belongs to, the geometry type, the cell widths, the "
	                     "materials of the elements, the balance equations and START_TIME.\n",
	                 ARX::MSG_WARNING, CHECK_ID, -1);
}

} // namespace ZORIVAN_SOLVER_LIB
