#ifndef ZORIVAN_ZorProjectH
#define ZORIVAN_ZorProjectH

#include <iosfwd>
#include <string>
#include <vector>

#include "arx/Path.h"
#include "model/basics/PathPlaceholders.h"
#include "model/project/ProjectObserver.h"
#include "model/basics/SolverFlags.h"
#include "model/outputs/ZorAssignments.h"
#include "model/conditions/ZorConditions.h"
#include "model/basics/ZorDisc.h"
#include "model/basics/ZorInit.h"
#include "model/basics/ZorMaterials.h"
#include "model/outputs/ZorOutputs.h"

class TiXmlElement;

namespace ZORIVAN {

class ZorElement;
class ZorSide;

/// A whole project: the command-line flags of the run, the project file and
/// its data-directory placeholders, the project information and one object
/// per section of the project file. Reads and writes the section/keyword text
/// form (cutting the file into its sections and handing each to its owner),
/// re-bases project-relative paths when written elsewhere, and writes the XML
/// form. Held by value by the program and never copied.
class ZorProject {
public:
	/// The sections of the text form, in the order of the keyword category
	/// "ZorProject::projectParts_t".
	enum projectParts_t {
		PROJECT_INFO,
		DIRECTORIES,
		INIT,
		MATERIALS,
		CONDITIONS,
		DISCRETISATION,
		OUTPUTS,
		ASSIGNMENTS,
		NUM_PROJECT_PARTS
	};

	/// An empty project (default conditions set), marked modified.
	ZorProject() { clear(); }
	ZorProject(const ZorProject&) = delete;
	ZorProject& operator=(const ZorProject&) = delete;

	/// Empties every section, the project information and the placeholder
	/// paths, and marks the project modified. The file path, the file version
	/// and the command-line flags stay.
	void clear();

	/// Reads the project file (placeholders in its path are replaced). Returns
	/// 0 when read, 2 when the file does not exist and 1 when reading failed;
	/// on 1 and 2 errorMessage holds the text for the user. The project is not
	/// cleared first; sections read before a failure keep what they read.
	int read(const ARX::Path& projectFile, std::string& errorMessage);
	/// Writes the whole text form to fileName, re-basing $(PROJECT_DIR) paths
	/// to the file's directory. Returns true; throws ARX::Exception when the
	/// file cannot be opened or written.
	bool write(const ARX::Path& fileName);

	/// Reads the body of the PROJECT_INFO section; throws ARX::Exception for
	/// a line that is neither a keyword line nor the comment marker.
	void readProjectInfo(const std::string& sectionText);
	/// Writes the PROJECT_INFO section. Failures are reported, not thrown.
	void writeProjectInfo(std::ostream& out) const;

	/// Stores the modified flag and tells the observer, if there is one.
	void setModified(bool modified);
	bool isModified() const { return m_modified; }

	/// Rewrites the $(PROJECT_DIR) paths of climate data files and external
	/// materials, valid for the absolute directory oldDir, so that they name
	/// the same files from newDir. Returns true; throws ARX::Exception when a
	/// path cannot be resolved against oldDir (the paths re-based so far stay).
	bool updateProjectPaths(const ARX::Path& oldDir, const ARX::Path& newDir);

	/// Writes the XML form (file version 6.2) to fileName. Throws
	/// ARX::Exception, saving nothing, when a section cannot be written or
	/// the file cannot be saved.
	void writeXML(const std::string& fileName);
	/// Sets the attributes of the root element and appends the sections.
	/// A failing section writer is reported and ends in ARX::Exception.
	void writeXMLRoot(TiXmlElement* root);
	/// Appends the ProjectInfo element; nothing without a comment.
	void writeProjectInfoXML(TiXmlElement* parent) const;

	/// Turns the project into the solver's calculation model: copies of the
	/// materials, conditions and output definitions that the assignments use,
	/// the numbered elements and sides pointing into them, one row of contact
	/// parameters per side, the band width of the numbering and the resolved
	/// output folder (created when missing). Every output vector is emptied
	/// first. Throws ARX::Exception ending in "Error during project setup for
	/// calculation!".
	void setup_calculation(std::vector<MaterialDescription>& materials, std::vector<ZorWallData>& wallData,
	                       std::vector<ZorClimateCond>& climateConds,
	                       std::vector<ZorBoundaryCond>& boundaryConds,
	                       std::vector<ZorInitialCond>& initialConds, std::vector<ZorFieldCond>& fieldConds,
	                       std::vector<ZorContactCond>& contactConds,
	                       std::vector<ZorOutputFormat>& outputFormats,
	                       std::vector<ZorOutputFile>& outputFiles, std::vector<ZorOutputGrid>& outputGrids,
	                       std::vector<ZorElement>& elements, std::vector<ZorSide>& sides,
	                       std::vector<std::vector<double>>& contactTable, unsigned int& bandWidth,
	                       ARX::Path& outputFolder) const;

	/// Removes the materials, conditions, wall data, climate conditions,
	/// output files, formats and grids that no assignment reaches, directly
	/// or through an entry that stays; the others keep their order. Throws
	/// ARX::Exception naming the phase (materials, conditions, outputs) that
	/// met an assignment without entry; earlier phases keep their effect.
	void removeUnused();

	/// Brings a project read from the version-5 text form into the version-6
	/// layout, in memory: materials become numbered files in materialSubDir
	/// below projectDir (external ones only when copyLocalFiles, or when they
	/// carry no ID), climate data files are copied into climateSubDir or
	/// referenced absolutely, grid rows count from the bottom, condition
	/// time windows become schedules, boundary conditions on shared sides
	/// become interfaces, and names are made unique. Throws ARX::Exception;
	/// the project then holds what was converted so far.
	void Z5toZ6Conversion(const ARX::Path& projectDir, bool copyLocalFiles, const ARX::Path& materialSubDir,
	                      const ARX::Path& climateSubDir, bool ignoreMissingMaterials);
	/// The number between the last "_" and the last ".m6" of a file name; 0
	/// when there is none.
	static unsigned int extractMaterialID(const std::string& fileName);
	/// The version-6 name of a version-5 placeholder name ("MATERIALS_DIR"
	/// gives "Material Database"); other names unchanged.
	static std::string currentPlaceholderFromZ5_6Name(const std::string& name);
	/// The current file name of a material file of the version 5.6 database
	/// named by its old name anywhere in fileName; empty when none.
	static std::string currentNameFromZ5_6Name(const std::string& fileName);

	/// Copy of the command-line flags, filled in by the program entry; the
	/// executable's path locates the install directory.
	SolverFlags m_solverFlags;
	/// Absolute path of the project file, set by read().
	ARX::Path m_projectFile;
	/// INSTALL, PROJECT and the data directories of the DIRECTORIES section.
	PathPlaceholders m_placeholders;
	/// CREATED, LAST_EDIT and the comment of the PROJECT_INFO section.
	std::string m_created;
	std::string m_lastEdited;
	std::string m_comment;
	/// FILE_VERSION as read; always written as the current model version.
	std::string m_fileVersion;
	/// Told of every change of the modified flag; not owned, may be null.
	ProjectObserver* m_observer = nullptr;

	ZorInit m_init;
	ZorMaterials m_materials;
	ZorConditions m_conditions;
	ZorDisc m_disc;
	ZorOutputs m_outputs;
	ZorAssignments m_assignments;

	/// Coupled room models on either side of the construction; not owned.
	/// This program has no room model, so they stay null, and the set-up and
	/// the solver skip the room coupling.
	void* m_roomInterfaceLeft = nullptr;
	void* m_roomInterfaceRight = nullptr;

private:
	/// Set by every change; cleared by a successful read() or write().
	bool m_modified = true;
};

/// The project of the running program, published by the program entry.
extern ZorProject* Project;

} // namespace ZORIVAN

#endif // ZORIVAN_ZorProjectH
