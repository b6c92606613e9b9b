/*
 * Checks the selection step of PollutantLibrary and the values it answers once a selection is
 * made. After readDatabase, init picks VOCs and materials by name, together with the mu and
 * open-porosity vectors; the accessors then take indices into those lists. The checks cover the
 * physical formulas, the messages of failed selections, range checks that throw ARX exceptions
 * with a handler message, the std::runtime_error texts for bad indices, and the records held by
 * copies, moves, clear and a new read.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../support/CaptureMessages.h"
#include "../support/Thrown.h"
#include "PollutantTestSupport.h"
#include "arx/MessageHandler.h"
#include "pollutant/PollutantLibrary.h"

using POLLUTANT_LIB::PollutantLibrary;
using pollutant_test::fixture;
using pollutant_test::runtimeError;
using testing_support::CaptureMessages;
using testing_support::thrown;

namespace {

using Strings = std::vector<std::string>;

PollutantLibrary readFixture(const std::string& name) {
	PollutantLibrary lib;
	std::string errmsg;
	EXPECT_TRUE(lib.readDatabase(fixture(name), errmsg)) << errmsg;
	return lib;
}

/// The fixture database with Toluene, Hexanal (index 0, 1) in gypsum board
/// and mineral wool (index 0, 1; names in other letter case than the file):
/// mu 8 and 1.3, open porosity 0.65 and 0.95.
PollutantLibrary selectedFixture() {
	PollutantLibrary lib = readFixture("voc_database_crlf.txt");
	std::string errmsg;
	// Materials are matched regardless of case, while VOC names must match exactly, as the
	// 'xylene' case below shows.
	EXPECT_TRUE(
	    lib.init({"Toluene", "Hexanal"}, {"gypsum board", "MINERAL WOOL"}, {8, 1.3}, {0.65, 0.95}, errmsg))
	    << errmsg;
	return lib;
}

} // namespace

TEST(PollutantLibrary, InitSelectsVocsAndMaterialsInAnyLetterCase) {
	const PollutantLibrary lib = selectedFixture();
	EXPECT_EQ(lib.vocIds(), (Strings{"Toluene", "Hexanal"}));
	// Names are kept as passed to init, not as the database spells them.
	EXPECT_EQ(lib.materialNames(), (Strings{"gypsum board", "MINERAL WOOL"}));
	EXPECT_EQ(lib.M(0), 0.092);
	EXPECT_EQ(lib.M(1), 0.10016);
	// R / M: 8.314472 J/molK / 0.092 kg/mol
	EXPECT_NEAR(lib.RVOC(0), 90.375, 5e-4);
	// RVOC is the gas constant 8.314472 divided by the molar mass.
	EXPECT_DOUBLE_EQ(lib.RVOC(0), 8.314472 / 0.092);
	// Indices are positions in the init lists, so (0, 1) is Toluene in MINERAL WOOL.
	EXPECT_EQ(lib.partCoeff(0, 1), 12);
	EXPECT_EQ(lib.muFactor(1, 0), 1.1);
	EXPECT_EQ(lib.partCoeff(1, 1), 15);
}

TEST(PollutantLibrary, FirstOfTwoEqualRowsWins) {
	// the file's last row repeats Toluene in gypsum board with 2 and 999
	const PollutantLibrary lib = selectedFixture();
	// Lookup takes the first matching row, giving 1.2 and 350 rather than 2 and 999.
	EXPECT_EQ(lib.muFactor(0, 0), 1.2);
	EXPECT_EQ(lib.partCoeff(0, 0), 350);
}

TEST(PollutantLibrary, SaturationDensityFromTheVocTable) {
	const PollutantLibrary lib = selectedFixture();
	// 288.15 K lies midway between the 283.15 K and 293.15 K points, so the result is the mean of
	// their values.
	EXPECT_NEAR(lib.rhoSat(0, 288.15), 0.5 * (0.06526 + 0.10984), 1e-15);
	// above the table the last value, below it the first
	EXPECT_EQ(lib.rhoSat(0, 320), 0.27879);
	EXPECT_EQ(lib.rhoSat(0, 260), 0.03605);
	// Hexanal has one point: constant
	for (double T : {250.0, 298.15, 330.0}) {
		SCOPED_TRACE(T);
		EXPECT_EQ(lib.rhoSat(1, T), 0.05374);
	}
	// relRho divides the given density by rhoSat at T; a quarter of the 293.15 K value gives 0.25.
	EXPECT_DOUBLE_EQ(lib.relRho(0, 0.10984 / 4, 293.15), 0.25);
}

TEST(PollutantLibrary, TransportCoefficientFollowsDiffusionInTheGasFilledPores) {
	const PollutantLibrary lib = selectedFixture();
	// Toluene in gypsum board at 20 C with 5 % water: Dair 8.2e-6 m2/s, mu 8,
	// factor 1.2, R/M = 8.314472/0.092 J/kgK, gas-filled share 0.60/0.65
	const double expected = 8.2e-6 / (8 * 1.2 * (8.314472 / 0.092) * 293.15) * (0.60 / 0.65);
	EXPECT_NEAR(lib.KVOC(0, 0, 293.15, 0.05), expected, 1e-12 * expected);
	// Hexanal in mineral wool, dry: constant Dair 7.4e-6, mu 1.3, factor 1
	const double dry = 7.4e-6 / (1.3 * 1 * (8.314472 / 0.10016) * 283.15);
	// Dry material: the share is 1.
	EXPECT_NEAR(lib.KVOC(1, 1, 283.15, 0), dry, 1e-12 * dry);
	// pores full of water: no gas-phase transport
	EXPECT_EQ(lib.KVOC(0, 0, 293.15, 0.65), 0);
	EXPECT_EQ(lib.KVOC(1, 1, 300, 0.95), 0);
}

// Each case breaks one input, and the porosity vector is sized to the materials, so only the
// intended defect fails. 'xylene' fails even though Xylene is in the file, because VOC names are
// matched case-sensitively.
TEST(PollutantLibrary, InitFailuresNameWhatIsMissing) {
	struct Case {
		Strings vocs;
		Strings materials;
		std::vector<double> mu;
		std::string message;
	};
	const Case cases[] = {
	    {{}, {"Gypsum Board"}, {8}, "Invalid input (vector is empty)!"},
	    {{"Toluene"}, {}, {}, "Invalid input (vector is empty)!"},
	    {{"Toluene"},
	     {"Gypsum Board"},
	     {8, 1},
	     "Invalid input, different sizes of material related vectors!"},
	    {{"Toluene", "xylene"}, {"Gypsum Board"}, {8}, "VOCData 'xylene' not in database!"},
	    {{"Toluene"},
	     {"Gypsum Board", "Concrete"},
	     {8, 100},
	     "Material 'Concrete' unknown/not referenced in database!"},
	    // in the file only with other VOCs
	    {{"Toluene", "Xylene"},
	     {"Gypsum Board", "Mineral Wool"},
	     {8, 1.3},
	     "Data missing in DB for combination of VOC 'Xylene' and material 'Mineral Wool'!"},
	};
	// Read once; each case copies it, so every init starts from an empty selection.
	const PollutantLibrary database = readFixture("voc_database_crlf.txt");
	for (const Case& c : cases) {
		SCOPED_TRACE(c.message);
		PollutantLibrary lib = database;
		std::string errmsg;
		const std::vector<double> porosity(c.materials.size(), 0.5);
		EXPECT_FALSE(lib.init(c.vocs, c.materials, c.mu, porosity, errmsg));
		EXPECT_EQ(errmsg, "[PollutantLibrary::init]  " + c.message);
	}
}

// init refuses a molar mass or saturation density at or below zero, since RVOC and relRho divide
// by them.
TEST(PollutantLibrary, InitRefusesVocValuesThatWouldBeDividedBy) {
	const PollutantLibrary database = readFixture("nonpositive_voc_values.txt");
	const std::pair<const char*, const char*> cases[] = {
	    {"NoMass", "[PollutantLibrary::init]  Molar mass of VOC 'NoMass' must be > 0!"},
	    {"DrySaturation", "[PollutantLibrary::init]  Saturation density of VOC 'DrySaturation' must be > 0!"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.first);
		PollutantLibrary lib = database;
		std::string errmsg;
		EXPECT_FALSE(lib.init({c.first}, {"Gypsum Board"}, {8}, {0.65}, errmsg));
		EXPECT_EQ(errmsg, c.second);
	}
}

// Partition coefficient must be >= 1 and correction factor > 0. On failure, init sends exactly one
// error to the handler and then throws an ARX::Exception with a fixed text and location. When both
// values are out of range, only the partition coefficient is reported.
TEST(PollutantLibrary, PartitionCoefficientAndCorrectionFactorAreRangeChecked) {
	struct Case {
		const char* material;
		const char* reported; // empty: passes
	};
	const Case cases[] = {
	    {"Partition One", ""},
	    {"Factor Small", ""},
	    {"Partition Below One", "Parameter 'partCoeff' out of range (must be >= 1 ---)."},
	    {"Factor Zero", "Parameter 'muFactor' out of range (must be > 0 ---)."},
	    // both out of range: the partition coefficient is reported
	    {"Both Out", "Parameter 'partCoeff' out of range (must be >= 1 ---)."},
	};
	const PollutantLibrary database = readFixture("value_ranges.txt");
	for (const Case& c : cases) {
		SCOPED_TRACE(c.material);
		PollutantLibrary lib = database;
		std::string errmsg;
		CaptureMessages messages;
		if (std::string(c.reported).empty()) {
			EXPECT_TRUE(lib.init({"Toluene"}, {c.material}, {8}, {0.5}, errmsg)) << errmsg;
			EXPECT_TRUE(messages.messages().empty());
			continue;
		}
		// thrown runs the call and returns the caught ARX::Exception; errmsg is not checked in
		// this path.
		const ARX::Exception ex = thrown([&] { lib.init({"Toluene"}, {c.material}, {8}, {0.5}, errmsg); });
		EXPECT_EQ(std::string(ex.what()),
		          std::string("Error in TABLE VOC_MATERIAL_DATA of PollutantLibrary, ENTITY = Toluene, ") +
		              c.material);
		EXPECT_EQ(ex.location(), "[PollutantLibrary::checkParameters]");
		ASSERT_EQ(messages.messages().size(), 1u);
		const auto& reported = messages.messages()[0];
		EXPECT_EQ(reported.text, c.reported);
		EXPECT_EQ(reported.type, ARX::MSG_ERROR);
		EXPECT_EQ(reported.location, "PollutantLibrary::checkParameters");
		EXPECT_EQ(reported.verbosityLevel, -1);
	}
}

// With two VOCs and two materials selected, 2 is the first bad index. The location texts differ
// from the method names: RVOC reports as Rv, partCoeff as partC, and KVOC as logKVOC. The largest
// unsigned index is rejected as well.
TEST(PollutantLibrary, BadIndicesThrowRuntimeErrors) {
	const PollutantLibrary lib = selectedFixture();
	const std::pair<std::function<void()>, std::string> cases[] = {
	    {[&] { lib.M(2); }, "[PollutantLibrary::M]  Index out of bounds"},
	    {[&] { lib.RVOC(2); }, "[PollutantLibrary::Rv]  Index out of bounds"},
	    {[&] { lib.rhoSat(2, 293.15); }, "[PollutantLibrary::rhoSat]  Index out of bounds"},
	    {[&] { lib.relRho(2, 0.01, 293.15); }, "[PollutantLibrary::relRho]  Index out of bounds"},
	    {[&] { lib.partCoeff(2, 0); }, "[PollutantLibrary::partC]  VOC index out of bounds"},
	    {[&] { lib.partCoeff(0, 2); }, "[PollutantLibrary::partC]  Material index out of bounds"},
	    {[&] { lib.muFactor(2, 0); }, "[PollutantLibrary::muFactor]  VOC index out of bounds"},
	    {[&] { lib.muFactor(0, 2); }, "[PollutantLibrary::muFactor]  Material index out of bounds"},
	    {[&] { lib.KVOC(2, 0, 293.15, 0); }, "[PollutantLibrary::logKVOC]  VOC index out of bounds"},
	    {[&] { lib.KVOC(0, 2, 293.15, 0); }, "[PollutantLibrary::logKVOC]  Material index out of bounds"},
	    {[&] { lib.KVOC(0, 0xFFFFFFFFu, 293.15, 0); },
	     "[PollutantLibrary::logKVOC]  Material index out of bounds"},
	};
	for (const auto& c : cases) {
		SCOPED_TRACE(c.second);
		EXPECT_EQ(runtimeError(c.first), c.second);
	}
}

// This init overload takes a bool and no mu or porosity vectors. With false, a VOC-material pair
// without a record is accepted, and only the accessors for that pair throw.
TEST(PollutantLibrary, SelectionWithoutMaterialVectorsOrRecordsOfAPair) {
	PollutantLibrary lib = readFixture("voc_database_crlf.txt");
	std::string errmsg;
	// Xylene has no record in mineral wool; without requireAll that is allowed
	ASSERT_TRUE(lib.init({"Toluene", "Xylene"}, {"Gypsum Board", "Mineral Wool"}, false, errmsg)) << errmsg;
	EXPECT_EQ(lib.partCoeff(1, 0), 900);
	EXPECT_EQ(lib.partCoeff(0, 1), 12);
	const std::string pair =
	    "No data in database for combination of VOC 'Xylene' and material 'Mineral Wool'";
	// Both accessors name the pair whose record is missing.
	EXPECT_EQ(runtimeError([&] { lib.partCoeff(1, 1); }), "[PollutantLibrary::partC]  " + pair);
	EXPECT_EQ(runtimeError([&] { lib.muFactor(1, 1); }), "[PollutantLibrary::muFactor]  " + pair);
	// no material vectors were given
	EXPECT_EQ(runtimeError([&] { lib.KVOC(0, 0, 293.15, 0); }),
	          "[PollutantLibrary::logKVOC]  Opor-vector not initialized");

	// Xylene in mineral wool has no record, yet the porosity message comes first, so KVOC checks
	// the vector before looking up the pair.
	EXPECT_EQ(runtimeError([&] { lib.KVOC(1, 1, 293.15, 0); }),
	          "[PollutantLibrary::logKVOC]  Opor-vector not initialized");

	// material vectors of a failed init stay; one porosity for two materials
	// answers for the first material only
	PollutantLibrary partial = readFixture("voc_database_crlf.txt");
	EXPECT_FALSE(partial.init({"Toluene"}, {"Gypsum Board", "Mineral Wool"}, {8, 1.3}, {0.65}, errmsg));
	EXPECT_EQ(errmsg,
	          "[PollutantLibrary::init]  Invalid input, different sizes of material related vectors!");
	ASSERT_TRUE(partial.init({"Toluene"}, {"Gypsum Board", "Mineral Wool"}, false, errmsg)) << errmsg;
	// Material 0 has a porosity from the failed init, so KVOC works; material 1 lies past the
	// one-entry vector.
	EXPECT_GT(partial.KVOC(0, 0, 293.15, 0), 0);
	EXPECT_EQ(runtimeError([&] { partial.KVOC(0, 1, 293.15, 0); }),
	          "[PollutantLibrary::logKVOC]  Opor-vector not initialized");
}

TEST(PollutantLibrary, MuVectorMustBeGivenForTheTransportCoefficient) {
	PollutantLibrary lib = readFixture("voc_database_crlf.txt");
	std::string errmsg;
	// An empty mu vector makes the size check fail.
	EXPECT_FALSE(lib.init({"Toluene"}, {"Gypsum Board"}, {}, {0.65}, errmsg));
	ASSERT_TRUE(lib.init({"Toluene"}, {"Gypsum Board"}, false, errmsg)) << errmsg;
	// The porosity 0.65 stays from the failed init, so KVOC gets past it and names the missing mu
	// vector.
	EXPECT_EQ(runtimeError([&] { lib.KVOC(0, 0, 293.15, 0); }),
	          "[PollutantLibrary::logKVOC]  mu-vector not initialized");
}

// After the original reads another database, copies and moves still answer the Toluene values.
TEST(PollutantLibrary, CopiesAndMovesAnswerFromTheirOwnRecords) {
	auto expectTolueneSelected = [](const PollutantLibrary& lib) {
		EXPECT_EQ(lib.M(0), 0.092);
		EXPECT_EQ(lib.rhoSat(0, 320), 0.27879);
		EXPECT_EQ(lib.partCoeff(0, 0), 350);
		// 0.65 equals the gypsum board porosity, so the result is 0, but the call still needs the
		// porosity vector to have been carried along.
		EXPECT_EQ(lib.KVOC(0, 0, 293.15, 0.65), 0);
	};
	PollutantLibrary original = selectedFixture();
	PollutantLibrary copy(original);
	PollutantLibrary assigned;
	assigned = original;
	// the original now holds other records at other places
	std::string errmsg;
	ASSERT_TRUE(original.readDatabase(fixture("value_ranges.txt"), errmsg)) << errmsg;
	{
		SCOPED_TRACE("copy");
		expectTolueneSelected(copy);
	}
	{
		SCOPED_TRACE("assigned");
		expectTolueneSelected(assigned);
	}
	PollutantLibrary moved(std::move(copy));
	{
		SCOPED_TRACE("moved");
		expectTolueneSelected(moved);
	}
	PollutantLibrary moveAssigned;
	moveAssigned = std::move(moved);
	{
		SCOPED_TRACE("move-assigned");
		expectTolueneSelected(moveAssigned);
	}
	// the source of a move is left empty
	EXPECT_TRUE(moved.vocData().empty());
	EXPECT_THROW(moved.M(0), std::runtime_error);
}

// A new read drops the selection, so indices that worked before become out of bounds; clear also
// empties records, names and selection.
TEST(PollutantLibrary, ClearAndReadingEmptyTheSelection) {
	PollutantLibrary lib = selectedFixture();
	std::string errmsg;
	ASSERT_TRUE(lib.readDatabase(fixture("voc_database_crlf.txt"), errmsg));
	EXPECT_TRUE(lib.vocIds().empty());
	EXPECT_EQ(runtimeError([&] { lib.partCoeff(0, 0); }),
	          "[PollutantLibrary::partC]  VOC index out of bounds");
	lib = selectedFixture();
	lib.clear();
	EXPECT_TRUE(lib.vocData().empty());
	EXPECT_TRUE(lib.vocMaterialData().empty());
	EXPECT_TRUE(lib.dbMaterialNames().empty());
	EXPECT_TRUE(lib.materialNames().empty());
	// After clear, the VOC index is reported first, ahead of the vector checks.
	EXPECT_EQ(runtimeError([&] { lib.KVOC(0, 0, 293.15, 0); }),
	          "[PollutantLibrary::logKVOC]  VOC index out of bounds");
}
