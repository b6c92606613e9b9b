#ifndef ZORIVAN5_OUTPUT_FILE_FILTERS_Zorivan5OutputDataH
#define ZORIVAN5_OUTPUT_FILE_FILTERS_Zorivan5OutputDataH

#include <cstdint>
#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

#include "arx/Path.h"
#include "outputfilters/zorivan_output_lib_types.h"

namespace ZORIVAN5_OUTPUT_FILE_FILTERS {

/// The in-memory image of one result file: header (kind, quantity, units,
/// reductions), the geometry of the construction, the numbers of the elements
/// or sides whose values follow, and the data records. The solver fills the
/// header and writes it; display and conversion programs read whole files
/// back, in text or binary form, and derive the drawing data of a field.
///
/// Text form: "# " key lines, an empty line, optional geometry tables, the
/// number line ("ELEMENTS = " or "SIDES = "), then one line per output time.
/// Binary form: a 40-byte magic, the same header as binary fields, an
/// optional geometry block, the numbers and "HDR_END", then per output time
/// the time and one double per number.
class Zorivan5OutputData {
public:
	Zorivan5OutputData() { clear(); }

	/// Resets every member: texts, paths and vectors empty, not binary, all
	/// types UNDEFINED, grid and reader data cleared.
	void clear();

	// ---- writing ----

	/// Writes the header in the form chosen by m_binary, with or without the
	/// geometry. False with errmsg when the type is not set (nothing written)
	/// or when the stream has failed by the end. The binary form seeks back
	/// to store the size of the geometry block, so its stream must be seekable.
	/// Throws std::runtime_error for missing geometry (see writeGeometryData).
	bool writeHeader(std::ostream& out, bool withGeometry, std::string& errmsg) const;
	/// Text geometry tables. Throws std::runtime_error
	/// "[Zorivan5OutputData::writeGeometryData]  " and the missing part when a
	/// table has no data; the tables before it are written then.
	void writeGeometryData(std::ostream& out) const;
	/// Binary geometry block; fails as writeGeometryData.
	void writeBinaryGeometryData(std::ostream& out) const;
	/// Header and every record held in m_timePoints and m_values. Geometry is
	/// written unless the space type is INTEGRAL or there is exactly one number.
	/// False with errmsg as writeHeader, or when writing the records failed.
	bool write(std::ostream& out, std::string& errmsg) const;

	// ---- reading ----

	/// Reads a result file, or only its header, in text or binary form; a
	/// path ending in "ccd" (any case) is read as a CCD climate data file.
	/// postproc asks for generatePostprocInfo() after the header; useFileHandle
	/// reads text files through C file input. Never throws: a damaged file
	/// gives false with the reason and "Error reading output file '<path>'!".
	bool read(const ARX::Path& fname, bool headerOnly, std::string& errmsg, bool postproc,
	          ReadNotification* notify, bool useFileHandle);

	/// Text header from a stream standing at the first line.
	bool readHeader(std::istream& in, const ARX::Path& fname, std::string& errmsg, bool postproc,
	                ReadNotification* notify);
	/// Text header from a C file standing at the first line.
	bool readHeader(std::FILE* file, const ARX::Path& fname, std::string& errmsg, bool postproc,
	                ReadNotification* notify);
	/// Binary header from a stream standing at the magic.
	bool readBinaryHeader(std::istream& in, const ARX::Path& fname, std::string& errmsg, bool postproc,
	                      ReadNotification* notify);

	/// True for the number line that ends a text header: it begins with
	/// "ELEMENTS =" or "SIDES =" (a material name or a path holding these
	/// words never ends it).
	static bool isNumberLine(const std::string& line);
	/// True for the line that opens a geometry table: it begins with "TABLE".
	static bool isTableLine(const std::string& line);

	/// The key lines and the number line of a text header; the lines from
	/// the first "TABLE" line up to the number line go into geometry. True
	/// when quantity and value unit were found and the number line was reached.
	bool parseHeader(std::istream& in, std::string& geometry, std::string& errmsg, ReadNotification* notify);
	/// The same from a C file; the geometry text goes into buffer as a
	/// zero-terminated text. Throws std::out_of_range "Too many data" when it
	/// does not fit into bufferSize bytes.
	bool parseHeader(std::FILE* file, char* buffer, std::size_t bufferSize, ReadNotification* notify);

	/// Text geometry tables; derives the grid coordinates and geometry type.
	bool parseGeometryData(std::istream& in, std::string& errmsg, ReadNotification* notify);
	bool parseGeometryData(const std::string& text, std::string& errmsg, ReadNotification* notify);
	/// Binary geometry block; derives the grid coordinates and geometry type.
	/// False when the stream fails. Throws std::runtime_error for a count
	/// above MAX_BINARY_COUNT.
	bool readBinaryGeometryData(std::istream& in, std::string& errmsg, ReadNotification* notify);

	/// All data records behind the header, in the form m_binary says.
	bool readData(std::istream& in, std::string& errmsg, ReadNotification* notify);
	/// All text data records from a C file.
	bool readData(std::FILE* file, std::string& errmsg, ReadNotification* notify);

	// ---- post-processing ----

	/// Derives the kind of data set (m_postProcType) and, for a field over
	/// elements, the element matrices and the bounding box of the selection.
	bool generatePostprocInfo(std::string& errmsg);
	/// Outline of the selected region (boundary lines) and, in addition, the
	/// interfaces between different materials inside it (construction lines).
	/// Only for two-dimensional fields; both lists are emptied first.
	void generateConstructionLines();
	/// The construction lines, generated first when there are none.
	const std::vector<LineData>& constructionLines();
	/// The boundary lines, generated first when there are no construction lines.
	const std::vector<LineData>& boundaryLines();

	/// Path of the file last read.
	ARX::Path m_filename;
	type_t m_type;
	/// Project file that produced the results.
	ARX::Path m_projectFile;
	/// Quantity description or keyword.
	std::string m_quantity;
	spaceType_t m_spaceType;
	timeType_t m_timeType;
	/// Unit names of the values and of the times.
	std::string m_valueUnit;
	std::string m_timeUnit;
	/// True for the binary form.
	bool m_binary;
	std::vector<MaterialDef> m_materials;
	Grid m_grid;
	/// One row per element of the construction; row n describes element n.
	std::vector<ElementGeometry> m_elementGeometry;
	/// One row per side of the construction; row n describes side n.
	std::vector<SidesGeometry> m_sidesGeometry;
	/// Numbers of the elements (FIELD) or sides (FLUX) in record order.
	std::vector<std::int32_t> m_nums;
	/// Time of each record held, in m_timeUnit.
	std::vector<double> m_timePoints;
	/// Values of each record held, one inner vector per time point.
	std::vector<std::vector<double>> m_values;

	/// 0 one value per record, 1 profile, 2 two-dimensional field, 3 side
	/// values, 4 not determined.
	int m_postProcType;
	/// [column - m_iMin][row - m_jMin]: element number, -1 where none is selected.
	std::vector<std::vector<std::int32_t>> m_elementMatrix;
	/// Same shape: the number of m_nums placed at that cell, -1 elsewhere.
	std::vector<std::vector<std::int32_t>> m_numsMatrix;
	/// Grid columns and rows spanned by the selection.
	std::uint32_t m_iMin;
	std::uint32_t m_jMin;
	std::uint32_t m_iMax;
	std::uint32_t m_jMax;
	/// Bounding box of the selection [m].
	double m_xLeft;
	double m_yTop;
	double m_xRight;
	double m_yBottom;
	std::vector<LineData> m_constructionLines;
	std::vector<LineData> m_boundaryLines;

	/// Size of the file last read [bytes].
	std::uint64_t m_fileSize;
	/// Version after "binary" in the first line of a binary file; empty for text.
	std::string m_binaryVersion;

private:
	void writeTextHeader(std::ostream& out, bool withGeometry) const;
	void writeBinaryHeader(std::ostream& out, bool withGeometry) const;
	/// Reads a CCD climate data file as one value per record in days.
	bool readCCD(std::istream& in, bool headerOnly, std::string& errmsg);
	bool readBinaryData(std::istream& in, std::string& errmsg, ReadNotification* notify);
	bool readTextData(std::istream& in, std::string& errmsg, ReadNotification* notify);
	/// Checks common to every data reader once all records are in.
	bool checkDataRead(std::string& errmsg) const;
	/// Geometry type from the grid widths.
	void setGeometryType();
};

} // namespace ZORIVAN5_OUTPUT_FILE_FILTERS

#endif // ZORIVAN5_OUTPUT_FILE_FILTERS_Zorivan5OutputDataH
