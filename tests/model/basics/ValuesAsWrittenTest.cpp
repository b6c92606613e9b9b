#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "arx/Exception.h"
#include "mm/MM_Material.h"
#include "model/basics/ZorDisc.h"
#include "model/basics/ZorInit.h"
#include "model/basics/ZorSolverSettings.h"
#include "model/conditions/ZorBoundaryCond.h"
#include "tests/support/CaptureMessages.h"

using namespace ZORIVAN;

namespace {

/// The readers of keyword values; each reads one line of its block and
/// gives back what it writes of the record, which holds the number read.
enum Reader { MATERIAL_PARAMETER, MATERIAL_IDENTIFICATION, SOLVER, DISCRETISATION, INIT, BOUNDARY };

std::string written(Reader reader, const std::string& line) {
	std::ostringstream out;
	switch (reader) {
	case MATERIAL_PARAMETER:
	case MATERIAL_IDENTIFICATION: {
		// a colour given: a new material takes the next of a cycle
		MM::Material m;
		m.fromString("[IDENTIFICATION]\n  COLOUR = #ff102030\n" +
		                 std::string(reader == MATERIAL_PARAMETER ? "[STORAGE_BASE_PARAMETERS]\n" : "") +
		                 "  " + line + "\n",
		             false);
		return m.toString(0, false);
	}
	case SOLVER: {
		ZorSolverSettings s;
		s.read(line);
		s.write(out, 0);
		break;
	}
	case DISCRETISATION: {
		ZorDisc d;
		d.read("GEOMETRY = PLANE2D\n" + line);
		d.write(out);
		break;
	}
	case INIT: {
		ZorInit i;
		i.read("[GENERAL]\n" + line + "\n");
		i.write(out);
		break;
	}
	case BOUNDARY: {
		ZorBoundaryCond b;
		b.read("NAME = Outside\nTYPE = HEATCOND\nKIND = EXCHANGE\n" + line);
		b.write(out, 0);
		break;
	}
	}
	return out.str();
}

/// Every text a failed read left: its error messages and the entries of its
/// exception.
std::string failure(Reader reader, const std::string& line) {
	testing_support::CaptureMessages messages;
	std::string texts;
	try {
		written(reader, line);
		ADD_FAILURE() << "read without failure";
	}
	catch (ARX::Exception& ex) {
		for (const ARX::Exception::MsgInfo& e : ex.entries())
			texts += e.what + "\n";
	}
	catch (std::exception& ex) {
		texts += std::string(ex.what()) + "\n";
	}
	for (const testing_support::CapturedMessage& m : messages.ofType(ARX::MSG_ERROR))
		texts += m.text + "\n";
	return texts;
}

} // namespace

// Values as users write them, each in the reader it belongs to: a comment
// after a material parameter, the unit (or dimensionless mark) a setting is
// defined in, a whole number with a decimal point, an angle in Deg, a unit
// glued to the start time. Each reads to the same number as its plain form;
// texts keep their comment characters.
TEST(ValuesAsWritten, ReadAsTheirPlainFormsOrAreRefusedNamingKeywordAndValue) {
	const struct {
		Reader reader;
		const char* line;
		const char* plain; // null: refused
		const char* named; // in the texts of the refusal, or in what is written
	} rows[] = {
	    {MATERIAL_PARAMETER, "LAMBDA = 0.6 W/mK   ; measured 2023", "LAMBDA = 0.6 W/mK", "0.6 W/mK"},
	    {MATERIAL_PARAMETER, "LAMBDA = 0.6 W/mK # x", "LAMBDA = 0.6 W/mK", "0.6 W/mK"},
	    {MATERIAL_PARAMETER, "LAMBDA = 0.6W/mK;x", "LAMBDA = 0.6 W/mK", "0.6 W/mK"},
	    {MATERIAL_PARAMETER, "ALPHA = 0.005 mm/mK ; x", "ALPHA = 0.005 mm/mK", "0.005 mm/mK"},
	    {MATERIAL_PARAMETER, "RHO = 1750 kg/m3 # fired", "RHO = 1750 kg/m3", "1750 kg/m3"},
	    {MATERIAL_IDENTIFICATION, "COLOUR = #FF8000", "COLOUR = #FF8000", "#ffff8000"},
	    {MATERIAL_IDENTIFICATION, "NAME = en:Brick #2; north", "NAME = en:Brick #2; north",
	     "Brick #2; north"},
	    {SOLVER, "REL_TOL = 1e-05 ---", "REL_TOL = 1e-05", "1e-05"},
	    {SOLVER, "REL_TOL = 1e-05 -", "REL_TOL = 1e-05", "1e-05"},
	    {SOLVER, "ABS_TOL_MOISTURE = 1e-05 kg/m3", "ABS_TOL_MOISTURE = 1e-05", "1e-05"},
	    {SOLVER, "ABS_TOL_MOISTURE = 1e-05 g/dm3", "ABS_TOL_MOISTURE = 1e-05", "1e-05"},
	    {SOLVER, "ABS_TOL_ENERGY = 1 J/m3", "ABS_TOL_ENERGY = 1", "= 1\n"},
	    {SOLVER, "ABS_TOL_ENERGY = 2 Ws/m3", "ABS_TOL_ENERGY = 2", "= 2\n"},
	    {SOLVER, "ABS_TOL_AIR = 1e-6 kg/m3", "ABS_TOL_AIR = 1e-6", "1e-06"},
	    {SOLVER, "ABS_TOL_SALT = 1e-9 kg/m3", "ABS_TOL_SALT = 1e-9", "1e-09"},
	    {SOLVER, "ABS_TOL_POLLUTANT = 1e-11 kg/m3", "ABS_TOL_POLLUTANT = 1e-11", "1e-11"},
	    {SOLVER, "MAX_ORDER = 4.0", "MAX_ORDER = 4", "= 4\n"},
	    {SOLVER, "MAX_ORDER = 4 ---", "MAX_ORDER = 4", "= 4\n"},
	    {SOLVER, "MAX_STEPS = 500.0", "MAX_STEPS = 500", "= 500\n"},
	    {SOLVER, "MAX_STEPS = 500 -", "MAX_STEPS = 500", "= 500\n"},
	    {SOLVER, "MAX_DT = 2h", "MAX_DT = 2 h", "2 h"},
	    {DISCRETISATION, "THETA_Z = 0 Deg", "THETA_Z = 0", "THETA_Z                  = 0\n"},
	    {DISCRETISATION, "THETA_Z = 15Deg", "THETA_Z = 15", "THETA_Z                  = 15\n"},
	    {DISCRETISATION, "PIE_SLICE_ANGLE = 360 Deg", "PIE_SLICE_ANGLE = 360", "= 360\n"},
	    {INIT, "START_TIME = 180d", "START_TIME = 15552000", "= 15552000\n"},
	    {INIT, "START_TIME = 4320h", "START_TIME = 15552000", "= 15552000\n"},
	    {INIT, "START_YEAR = 2024.0", "START_YEAR = 2024", "= 2024\n"},
	    {BOUNDARY, "EXCOEFF = 17W/m2K", "EXCOEFF = 17 W/m2K", "17 W/m2K"},
	    // refused: a decimal comma, a fraction of a count, a unit that is not
	    // the one the setting is defined in, words that are no unit, a missing unit
	    {MATERIAL_PARAMETER, "LAMBDA = 0,6 W/mK", nullptr,
	     "Invalid format of argument '0,6 W/mK' to keyword 'LAMBDA'."},
	    {MATERIAL_PARAMETER, "LAMBDA = 0.6 W/mK measured", nullptr,
	     "Invalid format of argument '0.6 W/mK measured' to keyword 'LAMBDA'."},
	    {MATERIAL_PARAMETER, "RHO = 1800", nullptr, "Invalid format of argument '1800' to keyword 'RHO'."},
	    {SOLVER, "REL_TOL = 1,5e-05", nullptr, "Invalid parameter value '1,5e-05' for keyword 'REL_TOL'!"},
	    {SOLVER, "REL_TOL = 1e-05 # x", nullptr,
	     "Invalid parameter value '1e-05 # x' for keyword 'REL_TOL'!"},
	    {SOLVER, "MAX_ORDER = 5.5", nullptr, "MAX_ORDER is a whole number, not 5.5."},
	    {SOLVER, "MAX_ORDER = 5.5", nullptr, "Invalid parameter value '5.5' for keyword 'MAX_ORDER'!"},
	    {SOLVER, "MAX_STEPS = 3000000000", nullptr, "from -2147483648 to 2147483647, not 3000000000."},
	    {SOLVER, "MAX_DT = 30", nullptr, "Invalid parameter value '30' for keyword 'MAX_DT'!"},
	    {DISCRETISATION, "THETA_Z = 0.5 rad", nullptr,
	     "THETA_Z is given in Deg or as a plain number, not in 'rad'."},
	    {DISCRETISATION, "THETA_Z = 0.5 rad", nullptr,
	     "Invalid parameter value '0.5 rad' for keyword 'THETA_Z'!"},
	    {DISCRETISATION, "THETA_Z = 0.5 Rad", nullptr,
	     "THETA_Z is given in Deg or as a plain number, not in 'Rad'."},
	    {DISCRETISATION, "THETA_Z = 0 kg", nullptr, "Invalid parameter value '0 kg' for keyword 'THETA_Z'!"},
	    {INIT, "START_TIME = 180 d later", nullptr,
	     "Invalid parameter value '180 d later' for keyword 'START_TIME'!"},
	    {BOUNDARY, "EXCOEFF = 17 W/m2K (from the data sheet)", nullptr,
	     "Invalid parameter value '17 W/m2K (from the data sheet)' for keyword 'EXCOEFF'!"},
	};
	for (const auto& r : rows) {
		SCOPED_TRACE(r.line);
		if (r.plain == nullptr) {
			const std::string texts = failure(r.reader, r.line);
			EXPECT_NE(texts.find(r.named), std::string::npos) << texts;
			continue;
		}
		testing_support::CaptureMessages messages;
		const std::string asWritten = written(r.reader, r.line);
		EXPECT_EQ(asWritten, written(r.reader, r.plain));
		EXPECT_NE(asWritten.find(r.named), std::string::npos) << asWritten;
		EXPECT_TRUE(messages.ofType(ARX::MSG_ERROR).empty());
	}
}
