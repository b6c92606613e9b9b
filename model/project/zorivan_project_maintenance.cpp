// Removal of the project entries that no assignment reaches.

#include <algorithm>
#include <exception>
#include <list>
#include <vector>

#include "arx/Exception.h"
#include "arx/MessageHandler.h"
#include "model/project/ZorProject.h"
#include "model/project/zorivan_solver_setup.h"

namespace ZORIVAN {

namespace {

// Location given to every message and exception raised while removing unused entries.
const char* const LOCATION = "[ZorProject::removeUnused]";

/// A grid of this name stays while any output file remains, named or not.
const char* const UPDATE_GRID = "UPDATE_GRID";

// The used flag of an entry, whatever the record calls it.
template <typename T> bool& usedFlag(T& entry) { return entry.m_used; }
// Initial conditions and wall data call their flag "used", not "m_used"; these plain overloads are
// picked over the template for those two types.
bool& usedFlag(ZorInitialCond& entry) { return entry.used; }
bool& usedFlag(ZorWallData& entry) { return entry.used; }

// Each flag is reset first, so only the marking that follows decides what stays.
template <typename T> void clearUsed(std::list<T>& entries) {
	for (T& e : entries)
		usedFlag(e) = false;
}

// Drops the entries whose flag is still false after marking; std::list::remove_if keeps the order
// of the others.
template <typename T> void eraseUnused(std::list<T>& entries) {
	entries.remove_if([](T& e) { return !usedFlag(e); });
}

/// Runs one phase; any failure is reported and becomes the phase's message.
template <typename F> void phase(const char* failureText, F f) {
	// Only failures derived from std::exception are caught; their own text goes to the message
	// handler as an error, and the caller sees just the phase's fixed text.
	try {
		f();
	}
	catch (std::exception& ex) {
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, LOCATION, -1);
		throw ARX::Exception(failureText, LOCATION);
	}
}

/// Marks the climate conditions that solution definitions name as their
/// PERCENTAGE: the calculation set-up needs them.
void markPercentageClimates(const std::list<ZorSolutionDefinition>& definitions,
                            std::list<ZorClimateCond>& climateConds) {
	for (const ZorSolutionDefinition& def : definitions) {
		// A definition without PERCENTAGE keeps nothing alive, and a name that matches no climate
		// condition is skipped without a message.
		if (def.percentage.empty())
			continue;
		auto cc = std::find_if(climateConds.begin(), climateConds.end(),
		                       [&](const ZorClimateCond& c) { return c.m_name == def.percentage; });
		if (cc != climateConds.end())
			cc->m_used = true;
	}
}

// True when at least one output file names formatName as its format; false for an empty list.
bool namedByFile(const std::list<ZorOutputFile>& files, const std::string& formatName) {
	return std::any_of(files.begin(), files.end(),
	                   [&](const ZorOutputFile& f) { return f.m_outputFormatName == formatName; });
}

} // namespace

void ZorProject::removeUnused() {
	// used flags from earlier calls or a set-up must not keep entries alive
	phase("Error in material assignment!", [&] {
		std::vector<MaterialDescription>& materials = m_materials.m_materials;
		for (MaterialDescription& m : materials)
			m.setUsed(false);
		mark_used_mat(m_assignments, materials);
		materials.erase(std::remove_if(materials.begin(), materials.end(),
		                               [](const MaterialDescription& m) { return !m.isUsed(); }),
		                materials.end());
	});

	phase("Error in condition assignments!", [&] {
		ZorConditions& c = m_conditions;
		clearUsed(c.m_boundaryConds);
		clearUsed(c.m_initialConds);
		clearUsed(c.m_contactConds);
		clearUsed(c.m_fieldConds);
		clearUsed(c.m_wallData);
		clearUsed(c.m_climateConds);

		mark_used<ZorBoundaryCond, ZorSelection::BOUNDARYCOND>(m_assignments, c.m_boundaryConds);
		mark_used<ZorInitialCond, ZorSelection::INITIALCOND>(m_assignments, c.m_initialConds);
		mark_used<ZorContactCond, ZorSelection::CONTACTCOND>(m_assignments, c.m_contactConds);
		mark_used<ZorFieldCond, ZorSelection::FIELDCOND>(m_assignments, c.m_fieldConds);
		// Conditions are pruned before wall data and climate conditions are marked, so an entry
		// reached only through a removed boundary or field condition is removed as well.
		eraseUnused(c.m_boundaryConds);
		eraseUnused(c.m_initialConds);
		eraseUnused(c.m_contactConds);
		eraseUnused(c.m_fieldConds);

		mark_used_wd(c.m_boundaryConds, c.m_wallData);
		eraseUnused(c.m_wallData);

		mark_used_cc(c.m_boundaryConds, c.m_climateConds);
		mark_used_cc(c.m_fieldConds, c.m_climateConds);
		markPercentageClimates(c.m_solutionDefs, c.m_climateConds);
		eraseUnused(c.m_climateConds);
	});

	phase("Error in output file assignments!", [&] {
		std::list<ZorOutputFile>& files = m_outputs.m_outputFiles;
		clearUsed(files);
		// A file stays when it is assigned as field output or as flux output.
		mark_used<ZorOutputFile, ZorSelection::FIELDOUTPUT>(m_assignments, files);
		mark_used<ZorOutputFile, ZorSelection::FLUXOUTPUT>(m_assignments, files);
		eraseUnused(files);

		// Runs after the files are erased, so a format named only by a removed file goes too.
		m_outputs.m_outputFormats.remove_if(
		    [&](const ZorOutputFormat& format) { return !namedByFile(files, format.m_name); });
		m_outputs.m_outputGrids.remove_if([&](const ZorOutputGrid& grid) {
			// With no files left every grid goes, UPDATE_GRID included; otherwise UPDATE_GRID
			// stays and another grid stays only if a file names it, e.g. files naming G1 and ""
			// keep G1 and UPDATE_GRID but drop G2.
			if (files.empty())
				return true;
			return grid.m_name != UPDATE_GRID &&
			       std::none_of(files.begin(), files.end(),
			                    [&](const ZorOutputFile& f) { return f.m_outputGridName == grid.m_name; });
		});
	});
}

} // namespace ZORIVAN
