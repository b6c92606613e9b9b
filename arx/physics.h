#ifndef ARX_physicsH
#define ARX_physicsH

namespace ARX {

/// Saturation vapour pressure [Pa] at the temperature T [K]: polynomial fits
/// over ice (below 273.1269 K) and over water, held constant below 130 K and
/// above 373 K.
double f_psat(double T);

} // namespace ARX

#endif // ARX_physicsH
