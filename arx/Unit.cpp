/*
 * Unit methods check an identifier or name against the process-wide UnitList when a unit is set.
 * Name, base and relations are then read from the table by identifier on every call. Errors carry
 * the location text of the calling method.
 */
#include "arx/Unit.h"

#include <istream>
#include <ostream>

#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/UnitList.h"

namespace ARX {

namespace {

// On an empty table the signed cast prints the range as 0..-1.
void check_index(unsigned int id, const char* location) {
	const UnitList& list = UnitList::instance();
	if (id >= list.size())
		throw Exception(
		    FormatString("Unit index %1 out of range 0..%2.").arg(id).arg(static_cast<int>(list.size()) - 1),
		    location);
}

unsigned int find_id(const std::string& name, const char* location) {
	const UnitData* data = UnitList::instance().retrieve(name);
	if (data == nullptr)
		throw Exception(FormatString("Unit '%1' not found.").arg(name), location);
	return data->m_id;
}

} // namespace

Unit::Unit(unsigned int id) {
	check_index(id, "[Unit::Unit]");
	m_id = id;
}

Unit::Unit(const std::string& name) : m_id(find_id(name, "[Unit::Unit]")) {}

void Unit::set(unsigned int id) {
	check_index(id, "[Unit::set]");
	m_id = id;
}

void Unit::set(const std::string& name) { m_id = find_id(name, "[Unit::set]"); }

// The identifier is checked only when it is set; retrieve throws if the table has since been
// re-read with fewer entries.
const std::string& Unit::name() const { return UnitList::instance().retrieve(m_id)->m_name; }

unsigned int Unit::base_id() const { return UnitList::instance().retrieve(m_id)->m_baseUnit; }

void Unit::relate_to(unsigned int id, double& factor, unsigned int& kind) const {
	// Equal identifiers return the identity without any table lookup, even for a square-root or
	// logarithmic unit.
	if (id == m_id) {
		factor = 1;
		kind = UnitData::OP_MULTIPLY;
		return;
	}
	const UnitList& list = UnitList::instance();
	list.relate_units(list.retrieve(m_id), list.retrieve(id), factor, kind);
}

void Unit::relate_to(const std::string& name, double& factor, unsigned int& kind) const {
	relate_to(find_id(name, "[Unit::relate_to]"), factor, kind);
}

void Unit::relate_to(Unit unit, double& factor, unsigned int& kind) const {
	relate_to(unit.id(), factor, kind);
}

std::ostream& operator<<(std::ostream& out, const Unit& unit) { return out << unit.name(); }

std::istream& operator>>(std::istream& in, Unit& unit) {
	std::string token;
	in >> token;
	// The unit is assigned only after a successful read. Unit(token) throws before the assignment,
	// so an unknown name also leaves the unit unchanged.
	if (in)
		unit = Unit(token);
	return in;
}

FormatString& FormatString::arg(const Unit& unit) { return arg(unit.name()); }

} // namespace ARX
