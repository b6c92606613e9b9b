#ifndef MM_SectionWritingH
#define MM_SectionWritingH

#include <iosfwd>
#include <string>

#include "mm/MM_Material.h"

namespace ARX {
class LinearSpline;
}

namespace MM {

/// Writes indent, the keyword left-aligned in `width` columns and " = ";
/// the caller writes the value and the line break.
std::ostream& write_keyword(std::ostream& out, const std::string& indent, unsigned int width,
                            const char* keyword);

/// Writes a FUNCTION block: indent, "FUNCTION = " padded to `width`, the
/// name, then the x and the y line indented by indent + 4 blanks. An empty
/// spline writes nothing.
std::ostream& write_spline(std::ostream& out, const std::string& indent, unsigned int width,
                           const ARX::LinearSpline& spline, const std::string& name);

/// Checks a storage base parameter of the material against [min, max]. A
/// missing, out-of-range or not-a-number value is warned about (at
/// `location`, naming `what` when missing) and gives false.
bool checkStorageParameter(const Material* material, Material::ParaStorage id, const std::string& what,
                           const char* const& location, double min, double max);
/// The same for a transport base parameter.
bool checkTransportParameter(const Material* material, Material::ParaTransport id, const std::string& what,
                             const char* const& location, double min, double max);

} // namespace MM

#endif // MM_SectionWritingH
