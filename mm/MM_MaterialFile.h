#ifndef MM_MaterialFileH
#define MM_MaterialFileH

namespace MM {

/// Format version written into new material files (6.1), as major * 256 + minor.
constexpr unsigned int MATERIAL_FILE_VERSION = 0x0601;
/// Bytes of the header in front of the section text of a material file.
constexpr unsigned int MATERIAL_FILE_HEADER_SIZE = 16;

/// Splits a version word (major * 256 + minor) into the two 4-byte groups of
/// the file header: first holds " " and the three digits of the major
/// version, second "." and the three digits of the minor version. Each group
/// holds its bytes in file order from the lowest byte up, so that writing it
/// little-endian reproduces the header text.
void toASCIIEncoding(unsigned int version, unsigned int& first, unsigned int& second);
/// The version word of two header groups; the first byte of each group is
/// not looked at, the other three are taken as decimal digits.
unsigned int fromASCIIEncoding(unsigned int first, unsigned int second);

} // namespace MM

#endif // MM_MaterialFileH
