#ifndef ZORIVAN_ZorSolutionDefinitionH
#define ZORIVAN_ZorSolutionDefinitionH

#include <iosfwd>
#include <string>
#include <vector>

class TiXmlElement;

namespace ZORIVAN {

/// A salt solution: the salt species it contains and their concentrations.
/// Boundary conditions may name one; salt transport is not simulated, so the
/// record is only read, written and listed in the XML form. A
/// [SOLUTION_DEFINITION] block of the conditions section in the project file.
class ZorSolutionDefinition {
public:
	/// How the concentrations are given ("ZorSolutionDefinition::concentration_t").
	enum concentration_t : int {
		MASSFRAC, ///< mass of the salt species over the mass of water
		MOLALITY, ///< molality of the salt species
		NUM_CONCENTRATION_TYPES
	};

	ZorSolutionDefinition() { clear(); }
	virtual ~ZorSolutionDefinition() = default;

	/// No name, species or percentage text; concentrations as MOLALITY.
	void clear();
	/// Reads the lines of one [SOLUTION_DEFINITION] block (without its header).
	/// Species names and concentrations are appended to those held. Throws
	/// ARX::Exception "Error reading salt solution definition data!" after
	/// reporting the cause.
	void read(const std::string& data);
	/// Writes the block with its header; the species lines only when species
	/// names are given. Throws ARX::Exception (and writes nothing) when the
	/// record cannot be written.
	void write(std::ostream& out, unsigned int indent) const;
	/// Appends an empty comment and the element "SolutionDefinition" (name only).
	void writeXML(TiXmlElement* parent) const;

	std::string name;
	concentration_t concentrationType;
	std::vector<std::string> speciesNames;
	/// One concentration per species, in the order of the names; no unit.
	std::vector<double> speciesConcentrations;
	/// Kept with the definition and written back; not interpreted.
	std::string percentage;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorSolutionDefinitionH
