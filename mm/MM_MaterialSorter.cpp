/*
 * Compares two material list entries by the key chosen in MaterialSorter, for the standard sorting
 * algorithms. On a tie each comparison falls through a chain of helpers: a text key goes to the
 * name, the name to the density, and the density back to the name. These tie-break steps use
 * English names, except when density or another number is the sort key, which keeps the sorter's
 * language. Names and texts compare without regard to case; category names and free texts compare
 * byte-wise.
 */
#include "mm/MM_MaterialSorter.h"

#include <cmath>

#include "arx/StringUtils.h"
#include "arx/Unit.h"

namespace MM {

namespace {

typedef MaterialSorter::Entry Entry;

const Material& mat(const Entry& e) { return e.second; }

std::string name(const Entry& e, const std::string& langId) {
	return mat(e).m_identification.m_name.string(langId, true);
}

/// Names without regard to case; the last word of every tie-break.
bool lessByName(const Entry& a, const Entry& b, const std::string& langId) {
	return ARX::string_nocase_less(name(a, langId), name(b, langId));
}

/// Numbers; names decide between equal values. A value that is not a
/// number is never before (nor after) another.
bool lessByValue(double va, double vb, const Entry& a, const Entry& b, const std::string& langId) {
	// Equal values, including two equal infinities, go to the name. A NaN is unequal to
	// everything, even another NaN, so it answers false without reaching the name.
	if (va != vb) {
		if (std::isnan(va) || std::isnan(vb))
			return false;
		return va < vb;
	}
	return lessByName(a, b, langId);
}

bool lessByDensity(const Entry& a, const Entry& b, const std::string& langId) {
	const ARX::Unit unit("kg/m3");
	return lessByValue(mat(a).m_paraStorage[Material::MP_RHO].get_value(unit),
	                   mat(b).m_paraStorage[Material::MP_RHO].get_value(unit), a, b, langId);
}

/// Names without regard to case; byte-wise equal names go to the density.
bool lessByNameThenDensity(const Entry& a, const Entry& b, const std::string& langId) {
	// Names differing only in case are not byte-wise equal and neither is less than the other, so
	// they count as equivalent without looking at the density.
	const std::string na = name(a, langId);
	const std::string nb = name(b, langId);
	if (na == nb)
		return lessByDensity(a, b, "en");
	return ARX::string_nocase_less(na, nb);
}

/// Texts without regard to case; byte-wise equal texts go to the name.
bool lessByText(const std::string& ta, const std::string& tb, const Entry& a, const Entry& b) {
	if (ta == tb)
		return lessByNameThenDensity(a, b, "en");
	return ARX::string_nocase_less(ta, tb);
}

bool lessByCategory(const Entry& a, const Entry& b) {
	const MaterialCategory& ca = mat(a).m_identification.m_category;
	const MaterialCategory& cb = mat(b).m_identification.m_category;
	// All three levels equal: order by name, then density.
	if (ca.m_first == cb.m_first && ca.m_second == cb.m_second && ca.m_third == cb.m_third)
		return lessByNameThenDensity(a, b, "en");
	// Two entries without a valid first level compare their free texts byte-wise.
	if (ca.m_first == MaterialCategory::INVALID && cb.m_first == MaterialCategory::INVALID)
		return ca.m_freeText < cb.m_freeText;
	// category names in the language of the first entry's category
	const std::string& lang = ca.m_defaultLanguage;
	const std::string fa = ca.firstString(lang);
	const std::string fb = cb.firstString(lang);
	// Compares the first level, then the second, then the third, each in byte-wise string order.
	if (fa != fb)
		return fa < fb;
	const std::string sa = ca.secondString(lang);
	const std::string sb = cb.secondString(lang);
	if (sa != sb)
		return sa < sb;
	return ca.thirdString(lang) < cb.thirdString(lang);
}

} // namespace

bool MaterialSorter::operator()(const Entry& a, const Entry& b) const {
	const MaterialIdentification& ia = mat(a).m_identification;
	const MaterialIdentification& ib = mat(b).m_identification;
	switch (m_sortKey) {
	case SK_NAME:
		return lessByNameThenDensity(a, b, m_langId);
	case SK_CATEGORY:
		return lessByCategory(a, b);
	case SK_LABORATORY:
		return lessByText(ia.m_laboratory.string(m_langId, false), ib.m_laboratory.string(m_langId, false), a,
		                  b);
	case SK_PRODUCER:
		return lessByText(ia.m_producer.string(m_langId, false), ib.m_producer.string(m_langId, false), a, b);
	case SK_DENSITY:
		return lessByDensity(a, b, m_langId);
	case SK_LAMBDA: {
		const ARX::Unit unit("W/mK");
		return lessByValue(mat(a).m_paraTransport[Material::MP_LAMBDA].get_value(unit),
		                   mat(b).m_paraTransport[Material::MP_LAMBDA].get_value(unit), a, b, m_langId);
	}
	case SK_MEW: {
		const ARX::Parameter& pa = mat(a).m_paraTransport[Material::MP_MEW];
		const ARX::Parameter& pb = mat(b).m_paraTransport[Material::MP_MEW];
		// MEW values are read each in its own parameter's IO unit, not converted to a common unit.
		return lessByValue(pa.get_value(pa.IO_unit), pb.get_value(pb.IO_unit), a, b, m_langId);
	}
	default:
		// Any other key, including SK_FILENAME, orders by the path text byte-wise.
		return a.first.str() < b.first.str();
	}
}

} // namespace MM
