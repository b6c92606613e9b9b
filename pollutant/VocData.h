#ifndef POLLUTANT_VocDataH
#define POLLUTANT_VocDataH

#include <iosfwd>
#include <string>

#include "arx/LinearSpline.h"

namespace POLLUTANT_LIB {

/// Properties of one volatile organic compound (VOC): its molar mass and the
/// temperature tables of its saturation vapour density and of its diffusion
/// coefficient in air. Values are in SI base units as the database gives
/// them (kg/mol, kg/m3, K, m2/s); nothing is converted.
class VocData {
public:
	/// Empty texts, numbers marked as not read (-1e-100), no table points.
	void clear();
	/// Builds both tables; true when both are usable.
	bool init();

	/// Saturation vapour density [kg/m3] at T [K]; constant outside the table.
	double rhosat(double T) const;
	/// Diffusion coefficient in air [m2/s] at T [K]; constant outside the table.
	double Dair(double T) const;
	/// Vapour density rho [kg/m3] relative to the saturation density at T [K].
	double relrho(double rho, double T) const { return rho / rhosat(T); }

	/// Reads one VOC_DATA entry; false with the reason appended to errmsg.
	bool read(const std::string& entry, std::string& errmsg);
	/// Writes one VOC_DATA entry in the stream's number precision.
	void write(std::ostream& out) const;
	/// Whether the entry written by write() reads back to this record; the
	/// reason when it does not.
	bool isWritable(std::string& reason) const;

	/// Identifier, matched exactly (letter case included).
	std::string m_name;
	/// Free texts carried with the entry; empty when the database says "undefined".
	std::string m_text1;
	std::string m_text2;
	/// Molar mass [kg/mol].
	double m_M = -1e-100;
	/// Density of the liquid [kg/m3]; carried only.
	double m_rhoLiquid = -1e-100;
	/// Saturation vapour density [kg/m3] over temperature [K].
	ARX::LinearSpline m_rhosat;
	/// Diffusion coefficient in air [m2/s] over temperature [K].
	ARX::LinearSpline m_Dair;
};

/// A record matches an identifier with the same letters and letter case.
inline bool operator==(const VocData& voc, const std::string& name) { return voc.m_name == name; }

} // namespace POLLUTANT_LIB

#endif // POLLUTANT_VocDataH
