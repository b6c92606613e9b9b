#ifndef ZORIVAN_ZorConditionsH
#define ZORIVAN_ZorConditionsH

#include <iosfwd>
#include <list>
#include <string>
#include <vector>

#include "arx/Parameter.h"
#include "model/conditions/Interface.h"
#include "model/conditions/Schedule.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "model/conditions/ZorClimateCond.h"
#include "model/conditions/ZorContactCond.h"
#include "model/conditions/ZorFieldCond.h"
#include "model/conditions/ZorInitialCond.h"
#include "model/conditions/ZorSolutionDefinition.h"
#include "model/conditions/ZorWallData.h"

class TiXmlElement;

namespace ZORIVAN {

/// Every condition of a project: wall data, climate, boundary, initial, field
/// and contact conditions and salt solution definitions (each list in file
/// order), the interfaces and schedules of the XML form, and the default
/// temperature and relative humidity that apply to elements without an
/// initial condition. Reads and writes the [CONDITIONS] section of the
/// project file, in which each list is opened by its list keyword and holds
/// one bracketed block per entry, and writes the conditions element of the
/// XML form. Assignments and conditions refer to entries by name; nothing
/// here enforces unique names.
class ZorConditions {
public:
	/// The lists of the text form, by their keyword ("ZorConditions::conditionList_t").
	enum conditionList_t : int {
		CL_WALLS,
		CL_CLIMATE_CONDITIONS,
		CL_BOUNDARY_CONDITIONS,
		CL_INITIAL_CONDITIONS,
		CL_FIELD_CONDITIONS,
		CL_CONTACT_CONDITIONS,
		CL_SOLUTION_DEFINITIONS,
		CL_DEFAULT_CONDITIONS, ///< the two default conditions, one line each; no blocks
		NUM_CL
	};
	/// The block headers of the lists, index for index ("ZorConditions::conditionType_t").
	enum conditionType_t {
		CT_WALL_DATA,
		CT_CLIMATE_COND,
		CT_BOUND_COND,
		CT_INIT_COND,
		CT_FIELD_COND,
		CT_CONTACT_COND,
		CT_SOLUTION_DEFINITION,
		NUM_CT
	};
	/// The default conditions ("ZorConditions::defaultInitialCond_t").
	enum defaultInitialCond_t { DEFAULT_TEMPERATURE, DEFAULT_RELHUM, NUM_DEFAULT_CONDS };
	/// The lists of the XML form ("ZorConditions::newConditionList_t").
	enum newConditionList_t {
		NCL_WALLS,
		NCL_CLIMATE_CONDITIONS,
		NCL_BOUNDARY_CONDITIONS,
		NCL_INITIAL_CONDITIONS,
		NCL_FIELD_CONDITIONS,
		NCL_CONTACT_CONDITIONS,
		NCL_SOLUTION_DEFINITIONS,
		NCL_DEFAULT_CONDITIONS,
		NCL_SCHEDULES,
		NCL_INTERFACES,
		NUM_NCL
	};

	/// Appends the entries of a [CONDITIONS] section (without its header) to
	/// the lists and sets the default conditions the section names. On any
	/// failure reports the cause and "Error reading conditions!" and throws
	/// std::runtime_error with that text; what was read before stays.
	void read(const std::string& data);
	/// Replaces blocks by the blocks of one list's text: the lines after each
	/// header of the list's block kind, comments removed. Text before the
	/// first header throws ARX::Exception.
	static void explodeList(conditionList_t list, const std::string& text, std::vector<std::string>& blocks);
	/// Writes the [CONDITIONS] section; nothing when all seven lists are empty
	/// and the default conditions hold their initial values. Throws (and
	/// writes nothing) when an entry cannot be written.
	void write(std::ostream& out) const;
	/// Writes one list: its bracketed keyword and every entry's block.
	void writeList(std::ostream& out, conditionList_t list) const;
	/// Appends a comment, the element "Conditions" with every non-empty list
	/// except the wall data, and a separator comment; nothing when there is
	/// nothing to write.
	void writeXML(TiXmlElement* parent) const;
	/// Appends an empty comment and the element of one list holding its entries.
	void writeListXML(TiXmlElement* parent, newConditionList_t list) const;
	/// Element name of a list of the XML form; throws ARX::Exception for the
	/// wall data, the default conditions and values outside the enumeration.
	static std::string conditionList2Z6String(newConditionList_t list);

	/// The entry with the 0-based index; throws ARX::Exception "Index out of
	/// range!" when the list is shorter.
	std::list<ZorWallData>::iterator WD(unsigned long index);
	std::list<ZorClimateCond>::iterator CC(unsigned long index);
	std::list<ZorBoundaryCond>::iterator BC(unsigned long index);
	std::list<ZorInitialCond>::iterator IC(unsigned long index);
	std::list<ZorFieldCond>::iterator FC(unsigned long index);
	std::list<ZorContactCond>::iterator KC(unsigned long index);
	std::list<ZorSolutionDefinition>::iterator SolDef(unsigned long index);

	/// base + "_" + the smallest k >= 1 that no boundary condition carries as name.
	std::string getNewBoundaryName(const std::string& base) const;
	/// base + "_" + the smallest k >= 1 that no climate condition carries as name.
	std::string getNewClimateName(const std::string& base) const;

	/// Empties the seven condition lists and sets the default conditions to
	/// 20 C and 80 %; interfaces and schedules stay.
	void clear();

	std::vector<Interface> m_interfaces;
	std::vector<Schedule> m_schedules;
	std::list<ZorWallData> m_wallData;
	std::list<ZorClimateCond> m_climateConds;
	std::list<ZorBoundaryCond> m_boundaryConds;
	std::list<ZorInitialCond> m_initialConds;
	std::list<ZorFieldCond> m_fieldConds;
	std::list<ZorContactCond> m_contactConds;
	std::list<ZorSolutionDefinition> m_solutionDefs;
	/// Default temperature and relative humidity, set when the name is not empty.
	ARX::Parameter m_defaultConds[NUM_DEFAULT_CONDS];

private:
	/// Calls f(entry) for every entry of the condition list with that value
	/// of conditionList_t (the condition lists of newConditionList_t share it).
	template <typename F> void forEachCondition(int list, F f) const;
	/// True when a default condition is set to another value than the one
	/// clear() gives it, so that the section must be written to keep it.
	bool defaultsChanged() const;
};

} // namespace ZORIVAN

#endif // ZORIVAN_ZorConditionsH
