/*
 * Evaluates a pore-size density as a sum of normal curves over log10 of capillary pressure, one
 * curve per mode stored as a (weight, radius, width) triple in m_parameters. The modes come either
 * from one number list with a leading count or from three separate lists, read from strings or
 * from a model block. Every reading path ends in checkModes, which throws for a mode with a
 * non-positive radius or width. The list path also requires the weights to sum to 1, and
 * operator() only reads m_parameters.
 */
#include "mm/MM_MrcGAUSS_dpC.h"

#include <cmath>
#include <locale>
#include <sstream>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/FormatString.h"
#include "arx/math.h"
#include "mm/MM_ModelDataContainer.h"

namespace MM {

namespace {

/// sqrt(2 pi), to the digits the model was fitted with
const double SQRT_2PI = 2.506628;

} // namespace

MrcGAUSS_dpC::MrcGAUSS_dpC(const std::string& text) {
	std::istringstream in(text);
	// The classic locale makes the decimal point a dot whatever the global locale is, so a file
	// written under another locale reads the same.
	in.imbue(std::locale::classic());
	unsigned int modality = 0;
	in >> modality;
	double v;
	// Reading stops at the first token that is not a number; a trailing incomplete triple stays in
	// m_parameters but is never evaluated or checked.
	while (in >> v)
		m_parameters.push_back(v);
	checkModes("[MrcGAUSS_dpC::MrcGAUSS_dpC]");
}

double MrcGAUSS_dpC::operator()(double x) const {
	// Integer division drops an incomplete final triple: seven numbers give two modes.
	const std::size_t modes = m_parameters.size() / 3;
	double density = 0;
	for (std::size_t i = 0; i < modes; ++i) {
		const double w = m_parameters[3 * i];
		const double r = m_parameters[3 * i + 1];
		const double s = m_parameters[3 * i + 2];
		// log10 of the capillary pressure of a pore of radius r
		const double c = ARX::f_log10(2 * ARX::SIGMA_W / r);
		// Halving r doubles the pressure and moves this centre up by log10(2), about 0.301
		// decades.
		const double z = x - c;
		density += w / (SQRT_2PI * s) * ARX::f_exp(-z * z / (2 * s * s));
	}
	return density;
}

void MrcGAUSS_dpC::setData(const std::string& w, const std::string& r, const std::string& s) {
	clear();
	std::istringstream inW(w), inR(r), inS(s);
	inW.imbue(std::locale::classic());
	inR.imbue(std::locale::classic());
	inS.imbue(std::locale::classic());
	double wi, ri, si;
	// The width list is read first, so once it runs out the other two lists are not consumed
	// further; the shortest list sets the number of modes.
	while ((inS >> si) && (inW >> wi) && (inR >> ri)) {
		m_parameters.push_back(wi);
		m_parameters.push_back(ri);
		m_parameters.push_back(si);
	}
	checkModes("[MrcGAUSS_dpC::setData]");

	double sum = 0;
	// Weights 0.6 and 0.4 pass; 0.6 and 0.39 sum to 0.99, miss 1 by 0.01 and throw.
	for (std::size_t i = 0; i + 2 < m_parameters.size(); i += 3)
		sum += m_parameters[i];
	// written so that a NaN weight fails as well
	if (!(std::fabs(sum - 1) <= 1e-4))
		throw ARX::Exception(
		    ARX::FormatString("Weight factors for MRC Gauss model sum up to %1, but sum should be 1.")
		        .arg(sum),
		    "[MrcGAUSS_dpC::setData]");
}

void MrcGAUSS_dpC::setData(const ModelDataContainer& block) {
	const std::string w = block.strings("GAUSS_Wi");
	const std::string s = block.strings("GAUSS_Si");
	const std::string r = block.strings("GAUSS_Ri");
	// An empty list throws here, before setData clears or parses anything, so the modes held so
	// far are kept.
	if (w.empty() || s.empty() || r.empty())
		throw ARX::Exception("Mismatching or missing GAUSS model parameters.", "[MrcGAUSS_dpC::setData]");
	setData(w, r, s);
}

void MrcGAUSS_dpC::checkModes(const char* location) const {
	for (std::size_t i = 0; i + 2 < m_parameters.size(); i += 3) {
		const double r = m_parameters[i + 1];
		const double s = m_parameters[i + 2];
		// Written negated so that a NaN radius or width fails too; the message numbers modes from
		// 1, so the triple at index 3 is mode #2.
		if (!(r > 0) || !(s > 0))
			throw ARX::Exception(
			    ARX::FormatString("Invalid mode #%1 of MRC Gauss model: pore radius (%2 m) and "
			                      "width (%3) must be greater than zero.")
			        .arg(static_cast<unsigned int>(i / 3 + 1))
			        .arg(r)
			        .arg(s),
			    location);
	}
}

} // namespace MM
