/*
 * Reads, writes and range-checks the wall placement parameters. read sets the name or the
 * parameter that the keyword names in the category. checkParameters runs after reading and turns
 * the first failing check into one error that names the wall.
 */
#include "model/conditions/ZorWallData.h"

#include <exception>
#include <ostream>

#include "arx/Constants.h"
#include "arx/Exception.h"
#include "arx/MessageHandler.h"
#include "model/basics/KeywordLines.h"
#include "model/basics/KeywordList.h"
#include "model/conditions/ParameterChecks.h"
#include "model/conditions/ZorConditions.h"
#include "model/basics/ZorConstants.h"

namespace ZORIVAN {

namespace {

const char* const PARA_CATEGORY = "ZorWallData::para_t";

} // namespace

void ZorWallData::clear() {
	name.clear();
	for (ARX::Parameter& p : para)
		p.clear();
}

void ZorWallData::read(const std::string& data) {
	const char* const LOCATION = "[ZorWallData::read]";
	read_keyword_block(data, LOCATION, "Error reading wall definition data!",
	                   [&](const std::string& keyword, const std::string& value) {
		                   if (keyword == KW_NAME) {
			                   name = value;
		                   }
		                   else if (read_keyword_parameter(PARA_CATEGORY, keyword, value, para, LOCATION) < 0) {
			                   warn_unknown_keyword(keyword, LOCATION, "[WALL_DATA]");
		                   }
	                   }, false, "[WALL_DATA]");
}

void ZorWallData::write(std::ostream& out, unsigned int indent) const {
	try {
		write_block_header(out, indent, ZorConditions::CT_WALL_DATA);
		write_keyword(out, indent + 2, KW_NAME) << name << "\n";
		for (const ARX::Parameter& p : para)
			if (!p.name.empty())
				p.write(out, indent + 2, MAX_KW_LEN);
		out << std::endl;
	}
	catch (std::exception& ex) {
		// Errors are only reported: the caller gets no exception, and the block may stop part way
		// through.
		ARX::ARX_Message(ex.what(), ARX::MSG_ERROR, "[ZorWallData::write]", -1);
	}
}

void ZorWallData::checkParameters() const {
	const char* const LOCATION = "[ZorWallData::checkParameters]";
	try {
		// ORIENTATION, INCLINATION and LATITUDE are checked whether given or not. LONGITUDE and
		// TIMEZONE are checked only when given, and WALLAREA is not checked at all.
		require_range(para[ORIENTATION], "ORIENTATION", 0, 2 * ARX::PI, "Rad");
		require_range(para[INCLINATION], "INCLINATION", 0, ARX::PI / 2, "Rad");
		require_range(para[LATITUDE], "LATITUDE", -ARX::PI / 2, ARX::PI / 2, "Rad");
		if (!para[LONGITUDE].name.empty())
			require_range(para[LONGITUDE], "LONGITUDE", -ARX::PI, ARX::PI, "Rad");
		if (!para[TIMEZONE].name.empty())
			require_range(para[TIMEZONE], "TIMEZONE", -12, 12, "h");
	}
	catch (std::exception& ex) {
		report_and_replace(ex, LOCATION, "Error in wall definition '" + name + "'");
	}
}

} // namespace ZORIVAN
