#ifndef ZORIVAN_FreezeThawH
#define ZORIVAN_FreezeThawH

namespace MM {
class Material;
}

namespace ZORIVAN {

/// Freeze-thaw state of one element, for counting freeze-thaw cycles.
///
/// The element counts as frozen once its ice volume, relative to the pore
/// volume of its material, reaches a threshold (FREEZE_BEGIN of the outputs).
/// It thaws either when the temperature rises above 0 C (thaw-begin kind 0)
/// or when the ice volume ratio falls below the threshold again (kind 1);
/// every such thaw completes one cycle. Any other kind thaws at once without
/// counting.
class FreezeThaw {
public:
	/// Freezing point of the pore water [K].
	static constexpr double FREEZING_POINT = 273.15;

	/// Stores the material and takes its pore volume: the open porosity
	/// THETA_POR, else the effective saturation THETA_EFF [m3/m3]. Only a
	/// positive value counts; without one the material pointer is reset to
	/// null and the pore volume kept. Throws ARX::Exception for null.
	void setMaterial(const MM::Material* mat);

	/// Updates the state from the ice mass density [kg/m3], the temperature
	/// [K], the freezing threshold (ice volume per pore volume [-]) and the
	/// thaw-begin kind of the outputs (0 THAWZEROTEMPERATURE, 1
	/// THAWICEVOLUMERATE).
	void set(double iceMassDensity, double temperature, double freezeBegin, int thawBeginKind);

	/// Current state.
	bool frozen = false;
	/// Material of the element; null when it provides no pore volume.
	const MM::Material* material = nullptr;
	/// Pore volume ratio used as divisor [m3/m3].
	double poreVolume = 1.0;
	/// Completed freeze-thaw cycles.
	int cycles = 0;
	/// Ice volume over pore volume at the last update [-].
	double iceVolumeRatio = 0;

	/// Simulation time of the last update of all elements [s].
	static double m_tLastUpdate;
};

/// Capillary pressure [Pa] of pore water in equilibrium with ice at the
/// temperature T [K] (below the freezing point): from the latent heat of
/// freezing with its temperature dependence integrated from 273.15 K; zero at
/// the freezing point.
double f_PcFreeze_T(double T);

} // namespace ZORIVAN

#endif // ZORIVAN_FreezeThawH
