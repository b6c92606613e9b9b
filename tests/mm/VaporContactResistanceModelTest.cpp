/*
 * Tests that the vapor contact resistance model reads keyword text, writes it back, and
 * round-trips its binary form. The helpers `written` and `appendCount` produce the text output and
 * hand-built binary length fields. The text tests go from `read` through `write` and back through
 * `read`, checking that functions and parameters survive. The binary tests go through
 * `writeBinary` and `readBinary`. Failing reads must throw with the reader's location, keep the
 * inner reason in the message stack, and leave a preloaded model unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <sstream>

#include "arx/Exception.h"
#include "mm/MM_VaporContactResistanceModel.h"
#include "tests/support/CaptureMessages.h"
#include "tests/support/Thrown.h"

using MM::VaporContactResistanceModel;
using testing_support::CaptureMessages;
using testing_support::stack;
using testing_support::thrown;

namespace {

// Writes the model at indent 0 in the `MD_U` mode. With `writeAll` false, parameters left at their
// defaults are left out.
std::string written(const VaporContactResistanceModel& m, bool writeAll) {
	std::ostringstream out;
	m.write(out, 0, MM::MD_U, writeAll);
	return out.str();
}

// Appends `n` as four raw bytes in host byte order, in the same place a binary count field takes,
// so that corrupt counts can be fed to `readBinary`.
void appendCount(std::string& bytes, std::uint32_t n) {
	char b[4];
	std::memcpy(b, &n, 4);
	bytes.append(b, 4);
}

} // namespace

// A fresh model writes only the title and a blank line. With `writeAll`, it also writes the
// default weight factors (1) and the NEG scalings (0).
TEST(VaporContactResistanceModel, NewModelWritesTitleAndDefaults) {
	VaporContactResistanceModel m;
	EXPECT_TRUE(m.isConstant());
	EXPECT_FALSE(m.isDirectionDependent());
	EXPECT_EQ(written(m, false), "\n[VAPOR_CONTACT_RESISTANCE]\n\n");
	EXPECT_EQ(written(m, true), "\n[VAPOR_CONTACT_RESISTANCE]\n"
	                            "  WEIGHT_FACTOR_POS        = 1\n"
	                            "  WEIGHT_FACTOR_NEG        = 1\n"
	                            "  SCALING_A_NEG            = 0\n"
	                            "  SCALING_B_NEG            = 0\n"
	                            "  SCALING_C_NEG            = 0\n"
	                            "\n");
}

TEST(VaporContactResistanceModel, DirectionQueries) {
	const struct {
		bool pos, neg, constant, directional;
	} rows[] = {{true, false, false, false}, {false, true, true, false}, {true, true, false, true}};
	for (const auto& r : rows) {
		SCOPED_TRACE(testing::Message() << r.pos << r.neg);
		VaporContactResistanceModel m;
		if (r.pos)
			m.m_functions[VaporContactResistanceModel::F_sd_pos].read("0 1", "10 2");
		if (r.neg)
			m.m_functions[VaporContactResistanceModel::F_sd_neg].read("0 1", "10 2");
		EXPECT_EQ(m.isConstant(), r.constant);
		EXPECT_EQ(m.isDirectionDependent(), r.directional);
	}
}

TEST(VaporContactResistanceModel, ReadsParametersAndFunctionsAndWritesThemBack) {
	const std::vector<std::string> lines = {
	    "  FUNCTION = sd+(rh)",      "    0.3 0.9",          "    20 0.5", "",
	    "  WEIGHT_FACTOR_POS = 0.8", "  SCALING_B_POS = 0.5"};
	VaporContactResistanceModel m;
	m.read(lines);
	EXPECT_EQ(m.m_functions[VaporContactResistanceModel::F_sd_pos].m_y, (std::vector<double>{20, 0.5}));
	EXPECT_EQ(m.m_para[VaporContactResistanceModel::P_WEIGHT_FACTOR_POS], 0.8);
	const std::string text = written(m, false);
	// one positive scaling set: all three are written
	for (const char* kw : {"SCALING_A_POS            = 0\n", "SCALING_B_POS            = 0.5\n",
	                       "SCALING_C_POS            = 0\n", "WEIGHT_FACTOR_POS        = 0.8\n"})
		EXPECT_NE(text.find(kw), std::string::npos) << kw << text;
	// No negative function or NEG parameter was set, so with `writeAll` false no NEG keyword may
	// appear at all.
	EXPECT_EQ(text.find("NEG"), std::string::npos) << text;

	VaporContactResistanceModel back;
	// The title is cut off before reading back, because `read` refuses a header line where it
	// expects a keyword (see the first row of `ReadingErrors`).
	back.read(text.substr(std::string("\n[VAPOR_CONTACT_RESISTANCE]\n").size()));
	EXPECT_EQ(back.m_functions[0].m_x, m.m_functions[0].m_x);
	// Every parameter, set or default, must come back equal to the written one.
	for (int p = 0; p < VaporContactResistanceModel::NUM_P; ++p)
		EXPECT_EQ(back.m_para[p], m.m_para[p]) << p;
}

TEST(VaporContactResistanceModel, ReadingErrors) {
	const struct {
		const char* text;
		const char* inner;
	} rows[] = {
	    {"[MODEL]\nTYPE = X\n", "Expected keyword, got '[MODEL]'!"},
	    {"WEIGHT_FACTOR_NEG = much\n", "Could not convert 'much' into value."},
	    {"SCALING_A_NEG = \n", "Missing value for keyword 'SCALING_A_NEG'!"},
	    {"FUNCTION = sd-(rh)\n0 1\n", "Error reading data for function 'sd-(rh)'."},
	};
	for (const auto& r : rows) {
		SCOPED_TRACE(r.text);
		VaporContactResistanceModel m;
		{
			// Each failure is rethrown wrapped in a section-level message.
			const ARX::Exception ex = thrown([&] { m.read(std::string(r.text)); });
			const auto texts = stack(ex);
			// The outermost message sits last in the stack, and the specific reason sits somewhere
			// below it.
			EXPECT_EQ(texts.back(), "Error reading vapor transport resistance section!");
			ASSERT_GE(texts.size(), 2u);
			EXPECT_NE(std::find(texts.begin(), texts.end(), r.inner), texts.end()) << ex.msgStack();
			EXPECT_EQ(ex.location(), "[VaporContactResistanceModel::read]");
		}
	}
}

TEST(VaporContactResistanceModel, BinaryRoundTrip) {
	VaporContactResistanceModel empty;
	std::ostringstream emptyOut;
	empty.writeBinary(emptyOut);
	// An empty model still writes a fixed-size block of 80 bytes.
	EXPECT_EQ(emptyOut.str().size(), 80u);

	VaporContactResistanceModel m;
	m.m_functions[VaporContactResistanceModel::F_sd_pos].read("0.3 0.6 0.9", "20 5 0.5");
	m.m_functions[VaporContactResistanceModel::F_sd_neg].read("0.5 0.9", "10 1");
	m.m_para[VaporContactResistanceModel::P_SCALING_C_NEG] = 0.25;
	std::ostringstream out;
	m.writeBinary(out);
	// Five points in total (3 + 2), at 16 bytes each for one x and one y double, add 80 bytes to
	// the fixed block.
	EXPECT_EQ(out.str().size(), 80u + 5 * 16);

	VaporContactResistanceModel back;
	std::istringstream in(out.str());
	back.readBinary(in);
	for (int f = 0; f < VaporContactResistanceModel::NUM_F; ++f) {
		EXPECT_EQ(back.m_functions[f].m_x, m.m_functions[f].m_x);
		EXPECT_EQ(back.m_functions[f].m_y, m.m_functions[f].m_y);
		// Every function read from binary comes back marked valid.
		EXPECT_TRUE(back.m_functions[f].m_valid);
	}
	EXPECT_EQ(back.m_para[VaporContactResistanceModel::P_SCALING_C_NEG], 0.25);
}

TEST(VaporContactResistanceModel, CorruptBinaryDataIsRefusedAndChangesNothing) {
	VaporContactResistanceModel source;
	source.m_functions[VaporContactResistanceModel::F_sd_pos].read("0.3 0.9", "20 0.5");
	std::ostringstream out;
	source.writeBinary(out);
	const std::string good = out.str();

	std::string hugeCount;
	appendCount(hugeCount, 4000000000u); // would ask for 32 GB
	// The x count is 2, followed by two zero doubles (16 bytes), and the y count is 1, followed by
	// one zero double, so x and y disagree in length.
	std::string mismatch;
	appendCount(mismatch, 2);
	mismatch.append(16, '\0');
	appendCount(mismatch, 1);
	mismatch.append(8, '\0');

	const struct {
		const char* what;
		std::string bytes;
		const char* inner;
	} rows[] = {
	    {"truncated in the parameters", good.substr(0, good.size() - 4), "Error reading from input stream!"},
	    {"truncated in a function", good.substr(0, 10), "Error reading from input stream!"},
	    {"count above the limit", hugeCount, "Vector length exceeds given maximum!"},
	    {"x and y counts differ", mismatch, "X and Y vector size mismatch in function 'sd+(rh)'."},
	};
	for (const auto& r : rows) {
		SCOPED_TRACE(r.what);
		VaporContactResistanceModel m;
		// Each row's model is preloaded with a negative function and a weight factor. This lets
		// the checks after the throw prove that a refused read changed nothing.
		m.m_functions[VaporContactResistanceModel::F_sd_neg].read("0 1", "7 8");
		m.m_para[VaporContactResistanceModel::P_WEIGHT_FACTOR_NEG] = 3;
		std::istringstream in(r.bytes);
		{
			const ARX::Exception ex = thrown([&] { m.readBinary(in); });
			// Here the specific reason is the first entry of the stack, not a wrapped one.
			EXPECT_EQ(stack(ex).front(), r.inner) << ex.msgStack();
			EXPECT_EQ(ex.location(), "[VaporContactResistanceModel::readBinary]");
		}
		EXPECT_EQ(m.m_functions[VaporContactResistanceModel::F_sd_pos].size(), 0u);
		EXPECT_EQ(m.m_functions[VaporContactResistanceModel::F_sd_neg].m_y, (std::vector<double>{7, 8}));
		EXPECT_EQ(m.m_para[VaporContactResistanceModel::P_WEIGHT_FACTOR_NEG], 3);
	}
}
