#ifndef MM_MaterialPropertyFunctorsH
#define MM_MaterialPropertyFunctorsH

#include <utility>

#include "arx/LinearSpline.h"
#include "mm/MM_Material.h"

namespace MM {

/// Single properties of a prepared material as functions of one variable,
/// for sampling and plotting: operator()(x) gives the property, xRange() the
/// interval on which it is meant to be sampled. All of them evaluate the
/// U direction at 293.15 K. For air (flag AIR) the water content is read as
/// vapour content: relative humidity grows in proportion to it up to
/// saturation, and capillary pressure follows from the Kelvin relation.
/// Functors that catch a failed evaluation return -1. They hold a pointer to
/// the material, which must outlive them.

/// Sampling interval (lower, upper).
typedef std::pair<double, double> FunctorRange;

/// Common part of the functors: the material.
class MaterialFunctorBase {
public:
	explicit MaterialFunctorBase(const Material* material) : m_material(material) {}
	/// A material is given and it was prepared with some capability.
	bool valid() const;

	/// Not owned.
	const Material* m_material;
};

/// Relative humidity [-] over Theta_l [m3/m3].
class RHFromThetal : public MaterialFunctorBase {
public:
	explicit RHFromThetal(const Material* material);
	double operator()(double Theta_l) const;
	FunctorRange xRange() const { return FunctorRange(0, m_thetaMax); }
	/// Largest water content [m3/m3].
	double m_thetaMax;
};

/// Theta_l [m3/m3] over relative humidity [-].
class ThetalFromRH : public MaterialFunctorBase {
public:
	explicit ThetalFromRH(const Material* material);
	double operator()(double RH) const;
	FunctorRange xRange() const { return FunctorRange(0, 1); }
	double m_thetaMax;
};

/// Liquid pressure pl [Pa] over Theta_l [m3/m3], or pC = -pl when asked.
class pcFromThetal : public MaterialFunctorBase {
public:
	pcFromThetal(const Material* material, bool capillaryPressure);
	double operator()(double Theta_l) const;
	FunctorRange xRange() const { return FunctorRange(0, m_thetaMax); }
	double m_thetaMax;
	/// Gives pC instead of pl.
	bool m_capillaryPressure;
};

/// log10(pC / Pa) over Theta_l [m3/m3].
class pCFromThetal : public MaterialFunctorBase {
public:
	explicit pCFromThetal(const Material* material);
	double operator()(double Theta_l) const;
	FunctorRange xRange() const { return FunctorRange(0, m_thetaMax); }
	double m_thetaMax;
};

/// Theta_l [m3/m3] over log10(pC / Pa).
class ThetalFrompC : public MaterialFunctorBase {
public:
	explicit ThetalFrompC(const Material* material);
	double operator()(double log10pC) const;
	FunctorRange xRange() const { return FunctorRange(0, 12); }
	double m_thetaMax;
};

/// dpl/dTheta_l [Pa] over Theta_l [m3/m3], the slope of a table of pl
/// sampled at the water contents of the material's own tables.
class DpcFromDThetal : public MaterialFunctorBase {
public:
	explicit DpcFromDThetal(const Material* material);
	double operator()(double Theta_l) const;
	FunctorRange xRange() const { return FunctorRange(0, m_thetaMax); }
	double m_thetaMax;
	/// pl [Pa] over Theta_l [m3/m3]; empty when there is nothing to sample at.
	ARX::LinearSpline m_plFromThetal;
};

/// Thermal conductivity [W/mK] over Theta_l [m3/m3].
class LamdaFromThetal : public MaterialFunctorBase {
public:
	explicit LamdaFromThetal(const Material* material) : MaterialFunctorBase(material) {}
	double operator()(double Theta_l) const;
	FunctorRange xRange() const;
};

/// Thermal conductivity [W/mK] of the dry material over temperature [C].
class LamdaFromT : public MaterialFunctorBase {
public:
	explicit LamdaFromT(const Material* material) : MaterialFunctorBase(material) {}
	double operator()(double T_C) const;
	FunctorRange xRange() const { return FunctorRange(-40, 100); }
};

/// Vapour permeability Kv [s] over Theta_l [m3/m3]; -1 when it cannot be evaluated.
class KvFromThetal : public MaterialFunctorBase {
public:
	explicit KvFromThetal(const Material* material) : MaterialFunctorBase(material), m_RH(material) {}
	double operator()(double Theta_l) const;
	FunctorRange xRange() const;
	RHFromThetal m_RH;
};

/// Vapour diffusivity Kv R_v T [m2/s] over Theta_l [m3/m3]; -1 when it cannot be evaluated.
class DvFromThetal : public MaterialFunctorBase {
public:
	explicit DvFromThetal(const Material* material) : MaterialFunctorBase(material), m_RH(material) {}
	double operator()(double Theta_l) const;
	FunctorRange xRange() const;
	RHFromThetal m_RH;
};

/// Vapour diffusion resistance factor [-] over relative humidity [-].
class MewFromRH : public MaterialFunctorBase {
public:
	explicit MewFromRH(const Material* material) : MaterialFunctorBase(material), m_Thetal(material) {}
	double operator()(double RH) const;
	FunctorRange xRange() const { return FunctorRange(0, 1); }
	ThetalFromRH m_Thetal;
};

/// Liquid conductivity Kl [s] over Theta_l [m3/m3]; for liquid transport
/// given as diffusivity taken from the Kirchhoff potential.
class KlFromThetal : public MaterialFunctorBase {
public:
	explicit KlFromThetal(const Material* material);
	double operator()(double Theta_l) const;
	/// The liquid model is LM_DL.
	bool m_diffusivityModel;
};

/// Kirchhoff potential Psi [kg/(m s)] over Theta_l [m3/m3].
class PsiFromThetal : public MaterialFunctorBase {
public:
	explicit PsiFromThetal(const Material* material);
	double operator()(double Theta_l) const;
	/// The liquid model is LM_DL (the potential serves both models).
	bool m_diffusivityModel;
};

/// Liquid diffusivity Dl [m2/s] over Theta_l [m3/m3]; for liquid transport
/// given as conductivity Kl dpl/dTheta_l / rho_w.
class DlFromThetal : public MaterialFunctorBase {
public:
	explicit DlFromThetal(const Material* material);
	double operator()(double Theta_l) const;
	FunctorRange xRange() const;
	bool m_diffusivityModel;
	/// pl [Pa] over Theta_l [m3/m3] from the inverse retention curve.
	ARX::LinearSpline m_plFromThetal;
};

/// Air permeability Kg [s] over Theta_l [m3/m3].
class KgFromThetal : public MaterialFunctorBase {
public:
	explicit KgFromThetal(const Material* material) : MaterialFunctorBase(material) {}
	double operator()(double Theta_l) const;
	FunctorRange xRange() const;
};

/// Liquid conductivity Kl [s] over log10(pC / Pa).
class KlFrompC : public MaterialFunctorBase {
public:
	explicit KlFrompC(const Material* material)
	    : MaterialFunctorBase(material), m_Thetal(material), m_Kl(material) {}
	double operator()(double log10pC) const;
	FunctorRange xRange() const { return FunctorRange(0, 12); }
	ThetalFrompC m_Thetal;
	KlFromThetal m_Kl;
};

} // namespace MM

#endif // MM_MaterialPropertyFunctorsH
