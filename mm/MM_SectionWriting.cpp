/*
 * Writes keyword lines and FUNCTION blocks of a material section to a stream, and checks storage
 * and transport base parameters of a material against a range. Both parameter checks look up the
 * keyword text for the id and hand the parameter to one shared range check. That check reports
 * each failure as a warning and returns false rather than throwing.
 */
#include "mm/MM_SectionWriting.h"

#include <ostream>

#include "arx/FormatString.h"
#include "arx/LinearSpline.h"
#include "arx/MessageHandler.h"
#include "mm/MM_KeywordList.h"

namespace MM {

std::ostream& write_keyword(std::ostream& out, const std::string& indent, unsigned int width,
                            const char* keyword) {
	out << indent;
	// The width applies only to the next output, the keyword, which is padded with blanks on the
	// right to width columns.
	out.width(width);
	out.setf(std::ios::left, std::ios::adjustfield);
	// A null keyword sets badbit, so the following " = " and every later write to the stream is
	// dropped until the caller clears the state.
	if (keyword)
		out << keyword;
	else
		out.setstate(std::ios::badbit);
	out << " = ";
	return out;
}

std::ostream& write_spline(std::ostream& out, const std::string& indent, unsigned int width,
                           const ARX::LinearSpline& spline, const std::string& name) {
	// Nothing at all is written for an empty spline, not even the FUNCTION line.
	if (spline.size() == 0)
		return out;
	out << indent;
	out.width(width);
	out.setf(std::ios::left, std::ios::adjustfield);
	// Here the padding applies to the text "FUNCTION = " itself, so when width is wider the name
	// starts after width columns.
	out << "FUNCTION = " << name << std::endl;
	// The value lines are indented four blanks deeper than the FUNCTION line; an indent of two
	// blanks gives six.
	spline.write(out, static_cast<unsigned int>(indent.size()) + 4);
	return out;
}

namespace {

/// The range check shared by both parameter kinds. A NaN value is out of
/// range: it would pass both comparisons and reach the physics unnoticed.
bool checkParameter(const ARX::Parameter& para, const char* keyword, const std::string& what,
                    const char* location, double min, double max) {
	// A parameter without a name counts as not set in the material.
	if (para.name.empty()) {
		ARX::ARX_Message(ARX::FormatString("Parameter %1 missing for %2.").arg(keyword).arg(what),
		                 ARX::MSG_WARNING, location, 3);
		return false;
	}
	const double v = para.value;
	if (!(v >= min)) {
		ARX::ARX_Message(ARX::FormatString("Parameter %1 (=%2) should be >= %3.")
		                     .arg(keyword)
		                     .arg(v, 0, 'g', -1, ' ')
		                     .arg(min, 0, 'g', -1, ' '),
		                 ARX::MSG_WARNING, location, 3);
		return false;
	}
	if (v > max) {
		ARX::ARX_Message(ARX::FormatString("Parameter %1 (=%2) should be <= %3.")
		                     .arg(keyword)
		                     .arg(v, 0, 'g', -1, ' ')
		                     .arg(max, 0, 'g', -1, ' '),
		                 ARX::MSG_WARNING, location, 3);
		return false;
	}
	return true;
}

} // namespace

bool checkStorageParameter(const Material* material, Material::ParaStorage id, const std::string& what,
                           const char* const& location, double min, double max) {
	// The keyword text for the id names the parameter in the warnings.
	return checkParameter(material->m_paraStorage[id], KeywordList::Keyword("Material::ParaStorage", id),
	                      what, location, min, max);
}

bool checkTransportParameter(const Material* material, Material::ParaTransport id, const std::string& what,
                             const char* const& location, double min, double max) {
	return checkParameter(material->m_paraTransport[id], KeywordList::Keyword("Material::ParaTransport", id),
	                      what, location, min, max);
}

} // namespace MM
