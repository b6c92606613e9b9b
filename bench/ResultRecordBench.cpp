// Cost of one data record of a result file with one value per element: the
// solver writes one at every output time into every such file, so a fine
// output grid over a large construction must not slow the run down.
#include <benchmark/benchmark.h>

#include <cmath>
#include <fstream>
#include <vector>

#include "arx/Unit.h"
#include "model/basics/ZorElement.h"
#include "model/outputs/ZorOutputFormat.h"
#include "model/outputs/ZorOutputs.h"

namespace {

const int ELEMENTS = 2500;

struct Record {
	Record() : elements(ELEMENTS), values(ELEMENTS) {
		for (int i = 0; i < ELEMENTS; ++i) {
			elements[i].number = i;
			elements[i].volume = 1e-4;
			list.push_back(&elements[i]);
			// temperatures with all digits significant
			values[i] = 20 + 5 * std::sin(0.37 * i) + 1e-3 * i / 7.0;
		}
		format = ZORIVAN::ZorOutputFormat(
		    "temperatures", ZORIVAN::ZorOutputFormat::FIELD, ZORIVAN::ZorOutputFormat::TEMPER,
		    ZORIVAN::ZorOutputFormat::SPACE_SINGLE, ZORIVAN::ZorOutputFormat::TIME_NONE);
		format.m_valueUnit = ARX::Unit("C");
		format.m_timeUnit = ARX::Unit("h");
	}
	std::vector<ZORIVAN::ZorElement> elements;
	std::vector<const ZORIVAN::ZorElement*> list;
	std::vector<double> values;
	ZORIVAN::ZorOutputFormat format;
};

void writeRecords(benchmark::State& state, Record& r, std::ofstream& out) {
	double t = 0;
	for (auto _ : state) {
		ZORIVAN::ZorOutputs::writeFieldOuput(out, r.format, t, r.values, r.list.begin(), r.list.end());
		t += 3600;
	}
	state.SetItemsProcessed(state.iterations() * ELEMENTS);
}

/// A text record of 2,500 temperatures with 9 significant digits.
void BM_FieldRecordText2500Precision9(benchmark::State& state) {
	Record r;
	r.format.m_precision = 9;
	std::ofstream out("/dev/null");
	out.precision(r.format.m_precision);
	writeRecords(state, r, out);
}
BENCHMARK(BM_FieldRecordText2500Precision9)->Unit(benchmark::kMicrosecond);

/// The same record in binary form.
void BM_FieldRecordBinary2500(benchmark::State& state) {
	Record r;
	r.format.m_binary = true;
	std::ofstream out("/dev/null", std::ios_base::out | std::ios_base::binary);
	writeRecords(state, r, out);
}
BENCHMARK(BM_FieldRecordBinary2500)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
