/*
 * Computes saturation vapour pressure from temperature with two polynomial fits in Celsius,
 * evaluated in Horner's form, one over ice and one over water. Outside the range of the fits it
 * returns constants. Example: T = 273.15 lies above the ice threshold and gives theta 0, so the
 * over-water fit yields 100 * 6.107799961, about 610.78 Pa.
 */
#include "arx/physics.h"

namespace ARX {

double f_psat(double T) {
	if (T < 130)
		return 1.35e-15;
	const double theta = T - 273.15;
	// The threshold lies just below 273.15, so theta is slightly negative, about -0.023, at the
	// switch to the water fit.
	if (T < 273.1269) // over ice
		return 100 *
		       (6.109177956 +
		        theta * (0.503469897 +
		                 theta * (0.01886013408 +
		                          theta * (0.0004176223716 +
		                                   theta * (5.82472028e-06 +
		                                            theta * (4.838803174e-08 + theta * 1.838826904e-10))))));
	if (T > 373)
		return 109347;
	// over water
	return 100 *
	       (6.107799961 +
	        theta * (0.4436518521 +
	                 theta * (0.01428945805 +
	                          theta * (0.0002650648471 +
	                                   theta * (3.031240396e-06 +
	                                            theta * (2.034080948e-08 + theta * 6.136820929e-11))))));
}

} // namespace ARX
