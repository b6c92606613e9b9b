#ifndef MM_MaterialH
#define MM_MaterialH

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "arx/Parameter.h"
#include "arx/Path.h"
#include "mm/MM_AirTransport.h"
#include "mm/MM_MaterialFunctionBase.h"
#include "mm/MM_MaterialIdentification.h"
#include "mm/MM_MeasuredData.h"
#include "mm/MM_MoistureStorage.h"
#include "mm/MM_MoistureTransport.h"
#include "mm/MM_ThermalStorage.h"
#include "mm/MM_ThermalTransport.h"
#include "mm/MM_VaporContactResistanceModel.h"

namespace MM {

/// One building material: identification, base parameters and the storage
/// and transport functions for moisture, heat and air, per direction for the
/// transport. A plain value: it owns everything it holds and is copied member
/// by member, so the solver can work on its own copies of prepared records.
/// The solver and the air flow model read the prepared members directly.
class Material {
public:
	/// Sections of a material file, in file order.
	enum Sections {
		IDENTIFICATION,
		STORAGE_BASE_PARAMETERS,
		TRANSPORT_BASE_PARAMETERS,
		MECHANICAL_BASE_PARAMETERS,
		THERMAL_STORAGE,
		MOISTURE_STORAGE,
		MOISTURE_TRANSPORT,
		HEAT_TRANSPORT,
		AIR_TRANSPORT,
		MOISTURE_TRANSPORT_V,
		HEAT_TRANSPORT_V,
		AIR_TRANSPORT_V,
		MOISTURE_TRANSPORT_W,
		HEAT_TRANSPORT_W,
		AIR_TRANSPORT_W,
		MEASURED_DATA,
		VAPOR_CONTACT_RESISTANCE,
		NUM_SECTIONS
	};

	/// Sections of the older file form.
	enum SectionsPreV6 {
		PRE_V6_MATERIAL,
		PRE_V6_IDENTIFICATION,
		PRE_V6_GENERAL,
		PRE_V6_MRC,
		PRE_V6_MOISTTRANS,
		PRE_V6_HEATTRANS,
		PRE_V6_AIRTRANS,
		PRE_V6_PARAMETER,
		PRE_V6_PCMMATERIAL,
		NUM_SECTIONS_PRE_V6
	};

	/// Storage base parameters.
	enum ParaStorage {
		MP_RHO,           ///< bulk density of the dry material [kg/m3]
		MP_CE,            ///< specific heat capacity of the dry material [J/kgK]
		MP_THETA_POR,     ///< open porosity [m3/m3]
		MP_THETA_EFF,     ///< effective saturation [m3/m3]
		MP_THETA_CAP,     ///< capillary saturation content [m3/m3]
		MP_THETA_LIM_HYG, ///< maximum moisture content allowed [m3/m3]
		MP_THETA_80,      ///< sorption moisture content at 80 % RH [m3/m3]
		NUM_STORAGE_PARAMETERS
	};

	/// Transport base parameters; the V and W blocks repeat the first seven.
	enum ParaTransport {
		MP_LAMBDA, ///< thermal conductivity (dry) [W/mK]
		MP_AW,     ///< water uptake coefficient [kg/m2s05]
		MP_MEW,    ///< vapour diffusion resistance factor [-]
		MP_SD,     ///< diffusion-equivalent air layer thickness [m]
		MP_KLEFF,  ///< liquid conductivity at effective saturation [s]
		MP_DLEFF,  ///< liquid diffusivity at effective saturation [m2/s]
		MP_KG,     ///< air permeability [s]
		MP_LAMBDA_V,
		MP_AW_V,
		MP_MEW_V,
		MP_SD_V,
		MP_KLEFF_V,
		MP_DLEFF_V,
		MP_KG_V,
		MP_LAMBDA_W,
		MP_AW_W,
		MP_MEW_W,
		MP_SD_W,
		MP_KLEFF_W,
		MP_DLEFF_W,
		MP_KG_W,
		MP_LAMBDA_DESIGN, ///< design value of the thermal conductivity [W/mK]
		NUM_TRANSPORT_PARAMETERS
	};

	/// Mechanical base parameters; the V and W blocks repeat the first three.
	enum ParaMechanical {
		MP_ALPHA,         ///< thermal expansion coefficient [mm/mK]
		MP_BETA_THETA_L,  ///< hygric expansion coefficient [m3m/m3m]
		MP_BETA_THETA_L2, ///< fibre saturation point (wood) [m3/m3]
		MP_ALPHA_V,
		MP_BETA_THETA_L_V,
		MP_BETA_THETA_L2_V,
		MP_ALPHA_W,
		MP_BETA_THETA_L_W,
		MP_BETA_THETA_L2_W,
		NUM_MECHANICAL_PARAMETERS
	};

	/// Balance equations the material is parametrised for, in every direction it has.
	enum Capabilities {
		CAP_HEAT_TRANSPORT = 1,
		CAP_VAPOR_TRANSPORT = 2,
		CAP_LIQUID_TRANSPORT = 4,
		CAP_AIR_TRANSPORT = 8
	};

	/// An empty record, equal to a cleared one.
	Material();
	Material(const Material&) = default;
	Material& operator=(const Material&) = default;
	virtual ~Material();

	/// Back to the empty record: no file, no direction, everything cleared.
	void clear();

	/// Capability bits stored by the last preparation.
	unsigned int capabilities() const { return m_capabilities; }
	/// Capability bits computed from the current data, not stored.
	unsigned int getCapabilities() const;
	/// Prepares every function group for evaluation, fills in a missing
	/// THETA_80 and stores the capabilities. Throws ARX::Exception.
	void prepareCalculation();

	/// Reads a material file, with or without the version header, and
	/// prepares it. Throws ARX::Exception.
	void read(const ARX::Path& path);
	/// The same as read(); the name is kept for callers of older versions.
	void readXML(const ARX::Path& path) { read(path); }
	/// Reads section text given as lines; preV6 selects the older section names.
	void readASCII(const std::vector<std::string>& lines, bool preV6);
	/// Reads section text from a stream.
	void readASCII(std::istream& in, bool preV6);
	/// Reads a material embedded in a project file. Does not clear first.
	void fromString(const std::string& text, bool preV6);
	/// Older stream-based reader with the result of read(); unused.
	void readOld(const ARX::Path& path);

	/// Writes the material file; the extension becomes "m6" ("m6b" for the
	/// binary kind, which has a header only). Updates m_filename. Throws
	/// ARX::Exception when the file cannot be written completely.
	void write(const ARX::Path& path, bool binary, bool writeAll) const;
	/// write(path, false, false), keeping path itself as the file name.
	void writeXML(const ARX::Path& path) const;
	/// Writes the section text; writeAll writes unset keywords too.
	void writeASCII(std::ostream& out, unsigned int indent, bool writeAll) const;
	/// The section text of writeASCII as a string.
	std::string toString(unsigned int indent, bool writeAll) const;

	/// Reads one base parameter line "KEYWORD = value unit" of any of the
	/// three parameter sections; older aliases are warned about. NAME and
	/// FLAGS lines of the older file form go to the identification.
	void readASCIIParameterFromLine(const std::string& line);
	/// Reads the lines in order.
	void readASCIIParameters(const std::vector<std::string>& lines);
	/// Reads the lines of the text in order.
	void readASCIIParameters(const std::string& text);
	/// Writes the storage, transport and mechanical parameter sections; a
	/// section without set parameters only when writeAll is true. Never throws.
	void writeASCIIParameters(std::ostream& out, unsigned int indent, bool writeAll) const;

	/// The record has no binary form: these read and write nothing.
	void readBinary(std::istream&) {}
	void writeBinary(std::ostream&) const {}

	/// File the record was last read from or written to; empty for a
	/// material embedded in a project file. Writing updates it.
	mutable ARX::Path m_filename;
	/// Highest direction with transport data (MD_NONE when empty).
	MaterialDirection m_anisotropy;
	/// Material ID taken from the file name; 0 for none.
	std::uint32_t m_id;
	MaterialIdentification m_identification;
	ARX::Parameter m_paraStorage[NUM_STORAGE_PARAMETERS];
	ARX::Parameter m_paraTransport[NUM_TRANSPORT_PARAMETERS];
	ARX::Parameter m_paraMechanical[NUM_MECHANICAL_PARAMETERS];
	ThermalStorage m_thermalStorage;
	MoistureStorage m_moistureStorage;
	/// Per direction, indexed by MD_U, MD_V, MD_W.
	MoistureTransport m_moistureTransport[3];
	ThermalTransport m_thermalTransport[3];
	AirTransport m_airTransport[3];
	MeasuredData m_measuredData;
	VaporContactResistanceModel m_vaporContactResistanceModel;
	/// File format version the record was read from.
	std::uint32_t m_versionMajor;
	std::uint32_t m_versionMinor;
	/// Capabilities bit set (see Capabilities).
	std::uint32_t m_capabilities;

	/// Stricter consistency checks while preparing; stays false.
	static bool m_useStrictConsistencyChecking;
};

} // namespace MM

#endif // MM_MaterialH
