/*
 * Evaluates a multi-modal van Genuchten retention curve whose modes are (l, c, n) triples in
 * m_parameters, together with the mode count m_modality and the saturated content m_thetaMax. The
 * constructor and both setData overloads fill these fields. norm_w, its derivative norm_cap and
 * operator() sum only the modes that modes() allows, and operator() first maps a log10 capillary
 * pressure onto a negative liquid pressure.
 */
#include "mm/MM_MrcVG.h"

#include <algorithm>
#include <locale>
#include <sstream>

#include "arx/Exception.h"
#include "arx/math.h"
#include "mm/MM_ModelDataContainer.h"

namespace MM {

MrcVG::MrcVG(const std::string& text) {
	std::istringstream in(text);
	in.imbue(std::locale::classic());
	in >> m_modality;
	double v;
	while (in >> v)
		m_parameters.push_back(v);
}

// A count of 3 with seven numbers has only two complete triples, so two modes are summed.
std::size_t MrcVG::modes() const { return std::min<std::size_t>(m_modality, m_parameters.size() / 3); }

// x = 2 gives pl = -100 Pa; the result is norm_w scaled by the saturated water content.
double MrcVG::operator()(double x) const { return m_thetaMax * norm_w(-ARX::f_pow10(x)); }

double MrcVG::norm_w(double pl) const {
	double w = 0;
	for (std::size_t i = 0, m = modes(); i < m; ++i) {
		const double l = m_parameters[3 * i];
		const double c = m_parameters[3 * i + 1];
		const double n = m_parameters[3 * i + 2];
		// At pl = 0 each term reduces to l_i, so norm_w(0) is the sum of the weights.
		w += l * ARX::f_pow(1 + ARX::f_pow(c * (-pl), n), (1 - n) / n);
	}
	return w;
}

double MrcVG::norm_cap(double pl) const {
	double cap = 0;
	for (std::size_t i = 0, m = modes(); i < m; ++i) {
		const double l = m_parameters[3 * i];
		const double c = m_parameters[3 * i + 1];
		const double n = m_parameters[3 * i + 2];
		// This is the derivative of the norm_w term by the chain rule; the inner factor c(-pl) has
		// derivative -c, which is where the subtraction comes from.
		cap -= l * c * (1 - n) * ARX::f_pow(c * (-pl), n - 1) *
		       ARX::f_pow(1 + ARX::f_pow(c * (-pl), n), (1 - 2 * n) / n);
	}
	return cap;
}

void MrcVG::clear() {
	m_thetaMax = 1;
	m_parameters.clear();
}

void MrcVG::setData(double thetaMax, const std::string& l, const std::string& c, const std::string& n) {
	clear();
	m_thetaMax = thetaMax;
	std::istringstream inL(l), inC(c), inN(n);
	inL.imbue(std::locale::classic());
	inC.imbue(std::locale::classic());
	inN.imbue(std::locale::classic());
	double li, ci, ni;
	while ((inL >> li) && (inC >> ci) && (inN >> ni)) {
		m_parameters.push_back(li);
		m_parameters.push_back(ci);
		m_parameters.push_back(ni);
	}
	// The count is derived from the triples actually read, so modes() uses each complete triple; l
	// with three numbers and c with two yield two modes.
	m_modality = static_cast<std::uint32_t>(m_parameters.size() / 3);
}

void MrcVG::setData(double thetaMax, const ModelDataContainer& block) {
	const std::string l = block.strings("VG_Li");
	const std::string c = block.strings("VG_Ci");
	const std::string n = block.strings("VG_Ni");
	if (l.empty() || c.empty() || n.empty())
		throw ARX::Exception("Mismatching or missing VG model parameters.", "[MrcVG::setData]");
	setData(thetaMax, l, c, n);
}

bool operator==(const MrcVG& a, const MrcVG& b) {
	if (a.m_modality != b.m_modality || a.m_parameters.size() != b.m_parameters.size())
		return false;
	for (std::size_t i = 0; i < a.m_parameters.size(); ++i)
		if (!(a.m_parameters[i] == b.m_parameters[i]))
			return false;
	return true;
}

} // namespace MM
