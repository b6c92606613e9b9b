#ifndef TESTS_SOLVER_WallProjectH
#define TESTS_SOLVER_WallProjectH

#include <sstream>
#include <string>

namespace solver_test {

/// The text of an invented project: a clay-brick wall of nx columns of
/// width dx and ny rows of height dy, heat and moisture, outdoor air with a
/// daily sine of temperature (or the climate block given) on the left face
/// and room air on the right face. Result files: the temperature and
/// relative humidity fields, the heat flow across the wall a quarter in from outside and
/// into the room, and the mean liquid water flow there, all on
/// the grid of `outputStep`. The materials come from tests/data/projects.
struct WallProject {
	unsigned int nx = 20;
	unsigned int ny = 1;
	double dx = 0.012; ///< [m]
	double dy = 1;     ///< [m]
	std::string duration = "20 d";
	std::string outputStep = "6 h";
	std::string maxStep = "1 h";
	std::string relTol = "1e-05";
	/// Body of the outdoor temperature's climate block; a daily sine when empty.
	std::string outdoorTemperature;
	/// Body of the outdoor humidity's climate block; a daily sine when empty.
	std::string outdoorHumidity;
	/// The room air also acts on the bottom face: a corner with two-dimensional flows.
	bool roomBelow = false;
	/// Initial moisture: the quantity of the initial condition and its value.
	std::string initialMoistureType = "RELHUM";
	std::string initialMoisture = "95 %";

	std::string text() const {
		const std::string materials = std::string(ZORIVAN_TEST_DATA_DIR) + "/projects/materials/";
		// a quarter into the wall from the outside
		const unsigned int mid = nx > 4 ? nx / 4 - 1 : 0;
		std::ostringstream p;
		p << "[PROJECT_INFO]\n  FILE_VERSION = 5.9.6\n\n"
		  << "[INIT]\n  [GENERAL]\n    BALANCE_EQUATIONS = ENERGY MOISTURE\n    USE_KIRCHHOFF = yes\n"
		  << "    DURATION = " << duration << "\n"
		  << "  [SOLVER_SETTINGS]\n    [CVODE_SOLVER_SETTINGS]\n      INITIAL_DT = 1 s\n      MAX_DT = "
		  << maxStep << "\n      REL_TOL = " << relTol
		  << "\n      ABS_TOL_ENERGY = 1\n      ABS_TOL_MOISTURE = 1e-06\n\n"
		  << "[MATERIALS]\n  [MATERIAL]\n    EXTERNAL = " << materials
		  << "brick_12.m6\n    NAME = Clay brick\n"
		  << "    COLOUR = #ffa8502c\n\n"
		  << "[CONDITIONS]\n  [CLIMATE_CONDITIONS]\n"
		  << "    [CLIMATE_COND]\n"
		  << (outdoorTemperature.empty()
		          ? "      TYPE = TEMPER\n      NAME = Outdoor temperature\n      KIND = SINUS\n"
		            "      MEANVALUE = 5 C\n      AMPLITUDE1 = 8 K\n      OSCPERIOD1 = 1 d\n      "
		            "PHASESHIFT1 = 0 s\n"
		          : outdoorTemperature)
		  << "    [CLIMATE_COND]\n"
		  << (outdoorHumidity.empty()
		          ? "      TYPE = RELHUM\n      NAME = Outdoor humidity\n      KIND = SINUS\n"
		            "      MEANVALUE = 75 %\n      AMPLITUDE1 = 10 %\n      OSCPERIOD1 = 1 d\n      "
		            "PHASESHIFT1 = 0 s\n"
		          : outdoorHumidity)
		  << "    [CLIMATE_COND]\n      TYPE = TEMPER\n      NAME = Room temperature\n      KIND = CONSTANT\n"
		  << "      CONSTVALUE = 20 C\n"
		  << "    [CLIMATE_COND]\n      TYPE = RELHUM\n      NAME = Room humidity\n      KIND = CONSTANT\n"
		  << "      CONSTVALUE = 50 %\n"
		  << "  [BOUNDARY_CONDITIONS]\n"
		  << "    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = Outside heat\n      KIND = EXCHANGE\n"
		  << "      EXCOEFF = 25 W/m2K\n      TEMPER = Outdoor temperature\n"
		  << "    [BOUND_COND]\n      TYPE = VAPDIFF\n      NAME = Outside vapour\n      KIND = EXCHANGE\n"
		  << "      EXCOEFF = 1.7e-07 s/m\n      TEMPER = Outdoor temperature\n      RELHUM = Outdoor "
		     "humidity\n"
		  << "    [BOUND_COND]\n      TYPE = HEATCOND\n      NAME = Inside heat\n      KIND = EXCHANGE\n"
		  << "      EXCOEFF = 8 W/m2K\n      TEMPER = Room temperature\n"
		  << "    [BOUND_COND]\n      TYPE = VAPDIFF\n      NAME = Inside vapour\n      KIND = EXCHANGE\n"
		  << "      EXCOEFF = 3e-08 s/m\n      TEMPER = Room temperature\n      RELHUM = Room humidity\n"
		  << "  [INITIAL_CONDITIONS]\n"
		  << "    [INIT_COND]\n      NAME = Initial temperature\n      TYPE = TEMPER\n      VALUE = 15 C\n"
		  << "    [INIT_COND]\n      NAME = Initial humidity\n      TYPE = " << initialMoistureType
		  << "\n      VALUE = " << initialMoisture << "\n\n"
		  << "[DISCRETISATION]\n  GEOMETRY = PLANE2D\n  X_STEPS = " << steps(nx, dx)
		  << "\n  Y_STEPS = " << steps(ny, dy) << "\n  Z_STEPS = 1 m\n\n"
		  << "[OUTPUTS]\n  [GRIDS]\n    [OUTPUT_GRID]\n      NAME = grid\n      INTERVAL = 0 d " << outputStep
		  << "\n"
		  << "  [FORMATS]\n"
		  << format("temperature", "FIELD", "FIELD_TYPE = TEMPER", "NONE", "C")
		  << format("humidity", "FIELD", "FIELD_TYPE = RELHUM", "NONE", "%")
		  << format("heat flux", "FLUX", "FLUX_TYPE = HEATFLUX", "NONE", "W/m2")
		  << format("mean water flux", "FLUX", "FLUX_TYPE = WATFLUX", "MEAN", "kg/m2h") << "  [FILES]\n"
		  << file("temperature.out", "temperature") << file("humidity.out", "humidity")
		  << file("heat_flux_middle.out", "heat flux") << file("heat_flux_inside.out", "heat flux")
		  << file("water_flux_middle.out", "mean water flux") << "\n"
		  << "[ASSIGNMENTS]\n"
		  << selection("MATERIAL", 0, 0, nx - 1, ny - 1, "Clay brick")
		  << selection("BOUNDARYCOND", 0, 0, 0, ny - 1, "Outside heat", "LEFT")
		  << selection("BOUNDARYCOND", 0, 0, 0, ny - 1, "Outside vapour", "LEFT")
		  << selection("BOUNDARYCOND", nx - 1, 0, nx - 1, ny - 1, "Inside heat", "RIGHT")
		  << selection("BOUNDARYCOND", nx - 1, 0, nx - 1, ny - 1, "Inside vapour", "RIGHT")
		  << (roomBelow ? selection("BOUNDARYCOND", 0, ny - 1, nx - 1, ny - 1, "Inside heat", "BOTTOM") +
		                      selection("BOUNDARYCOND", 0, ny - 1, nx - 1, ny - 1, "Inside vapour", "BOTTOM")
		                : std::string())
		  << selection("INITIALCOND", 0, 0, nx - 1, ny - 1, "Initial temperature")
		  << selection("INITIALCOND", 0, 0, nx - 1, ny - 1, "Initial humidity")
		  << selection("FIELDOUTPUT", 0, 0, nx - 1, 0, "temperature.out")
		  << selection("FIELDOUTPUT", 0, 0, nx - 1, 0, "humidity.out")
		  << selection("FLUXOUTPUT", mid, 0, mid, ny - 1, "heat_flux_middle.out", "RIGHT")
		  << selection("FLUXOUTPUT", nx - 1, 0, nx - 1, ny - 1, "heat_flux_inside.out", "RIGHT")
		  << selection("FLUXOUTPUT", mid, 0, mid, ny - 1, "water_flux_middle.out", "RIGHT");
		return p.str();
	}

	/// One assignment block: its type, cell range, name and, for sides, location.
	static std::string selection(const std::string& type, unsigned int x1, unsigned int y1, unsigned int x2,
	                             unsigned int y2, const std::string& name, const std::string& location = "") {
		std::ostringstream s;
		s << "  [SELECTION]\n    TYPE = " << type << "\n    RANGE = " << x1 << ' ' << y1 << ' ' << x2 << ' '
		  << y2 << "\n    NAME = " << name << "\n";
		if (!location.empty())
			s << "    LOCATION = " << location << "\n";
		return s.str();
	}

private:
	static std::string steps(unsigned int n, double size) {
		std::ostringstream s;
		for (unsigned int i = 0; i < n; ++i)
			s << size * 1000 << ' ';
		s << "mm";
		return s.str();
	}
	static std::string format(const std::string& name, const std::string& type, const std::string& quantity,
	                          const std::string& timeType, const std::string& unit) {
		return "    [OUTPUT_FORMAT]\n      NAME = " + name + "\n      TYPE = " + type + "\n      " +
		       quantity + "\n      SPACE_TYPE = SINGLE\n      TIME_TYPE = " + timeType +
		       "\n      TIME_UNIT = h\n      VALUE_UNIT = " + unit + "\n";
	}
	static std::string file(const std::string& name, const std::string& format) {
		return "    [OUTPUT_FILE]\n      NAME = " + name +
		       "\n      OUTPUT_GRID = grid\n      OUTPUT_FORMAT = " + format + "\n";
	}
};

} // namespace solver_test

#endif // TESTS_SOLVER_WallProjectH
