// The climate file readers (CCD and CLI, chosen by the first byte) on
// arbitrary files, then a climate condition of the file's quantity made
// ready from it and evaluated around and beyond its data. The file reader
// throws nothing; the condition reports failures as ARX::Exception. A
// condition whose data may not be extended must fail exactly at the times
// that holdsDataTimes says its data do not hold, and a run whose span the
// start check's coverage rule accepts (dataTimes, holdsDataTimes) must meet
// no time at which it fails.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "arx/Path.h"
#include "climate/cc_lib.h"
#include "fuzz/FuzzSupport.h"
#include "model/basics/KeywordList.h"
#include "model/basics/PathPlaceholders.h"
#include "model/conditions/ZorClimateCond.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
	fuzz_support::silenceMessages();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
	if (size == 0)
		return 0;
	const std::uint8_t way = data[0];
	const std::string path =
	    fuzz_support::writeInput((way & 1) ? "fuzz.cli" : "fuzz.ccd", data + 1, size - 1);
	std::vector<double> times, values;
	std::string quantity, unit, error;
	if (!CC_LIB::read_climate_file(path, times, values, quantity, unit, error))
		return 0;

	ZORIVAN::ZorClimateCond cc;
	cc.m_name = "fuzz";
	cc.m_kind = ZORIVAN::ZorClimateCond::CK_DATLINEAR;
	cc.m_filename = ARX::Path(path);
	cc.m_type = ZORIVAN::ZorClimateCond::CC_TEMPER;
	if (ZORIVAN::KeywordList::KeywordExists("ZorClimateCond::condition_t", quantity))
		cc.m_type = static_cast<ZORIVAN::ZorClimateCond::condition_t>(
		    ZORIVAN::KeywordList::Enumeration("ZorClimateCond::condition_t", quantity));
	cc.m_extendData = (way & 2) != 0;
	cc.m_cyclicData = (way & 4) != 0;
	cc.m_useInterpolation = (way & 8) != 0;
	try {
		cc.prepareCalculation(ZORIVAN::PathPlaceholders());
	}
	catch (ARX::Exception&) {
		return 0;
	}
	const double first = times.front();
	const double last = times.back();
	for (double t : {first - 1, first, 0.5 * (first + last), last, last + 1, 31536000.0 + 1, 1e12}) {
		const bool held = cc.holdsDataTimes(cc.dataTime(t), cc.dataTime(t));
		try {
			cc.calcCurrentValue(t);
			if (!cc.m_extendData && !held)
				std::abort();
		}
		catch (ARX::Exception&) {
			if (cc.m_extendData || held)
				std::abort();
		}
	}
	if (cc.m_extendData)
		return 0;
	const double year = 31536000.0;
	const double spans[][2] = {{first, last},           {first, 0.5 * (first + last)}, {first - 1, last},
	                           {0, year},               {year - 3600, year + 3600},    {first + year, last + year},
	                           {0.5 * year, 2.5 * year}};
	for (const auto& span : spans) {
		double from = 0, to = 0;
		cc.dataTimes(span[0], span[1], from, to);
		if (!cc.holdsDataTimes(from, to))
			continue;
		for (double t : {span[0], 0.5 * (span[0] + span[1]), span[1]}) {
			try {
				cc.calcCurrentValue(t);
			}
			catch (ARX::Exception&) {
				std::abort();
			}
		}
	}
	return 0;
}
