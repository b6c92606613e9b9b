// Writes the outdoor climate of the brick-wall example: one invented year of
// hourly values for an inland site at 50.5 deg N, one CCD file per quantity.
//
//   brick_wall_climate <output directory>
//
// The year is built from smooth seasonal and daily cycles and three slowly
// varying random "weather" processes (first-order autoregressive, hourly):
// a temperature anomaly with a memory of a few days, a cloudiness index with
// a memory of about a day, which also decides on rain and damps the sun and
// the daily temperature swing, and a wind anomaly. A fixed seed makes every
// run write the same files. The last point (day 365, 0:00) repeats the first
// so that the data close into a cycle.

#include <cmath>
#include <cstdint>
#include <exception>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "arx/Constants.h"
#include "arx/physics.h"
#include "climate/cc_ccd.h"

namespace {

const double DEG = ARX::PI / 180;
const double LATITUDE = 50.5 * DEG;
const unsigned int HOURS = 8760;
const std::uint32_t SEED = 20230914;

/// Standard normal numbers from the engine's raw output (Box-Muller), so
/// that the sequence does not depend on the library's distributions.
class Noise {
public:
	explicit Noise(std::uint32_t seed) : m_engine(seed) {}
	double normal() {
		const double u1 = (m_engine() + 0.5) / 4294967296.0;
		const double u2 = (m_engine() + 0.5) / 4294967296.0;
		return std::sqrt(-2 * std::log(u1)) * std::cos(2 * ARX::PI * u2);
	}
	double uniform() { return (m_engine() + 0.5) / 4294967296.0; }

private:
	std::mt19937 m_engine;
};

/// First-order autoregressive process with unit variance and a correlation
/// time of `hours`.
class Weather {
public:
	Weather(Noise& noise, double hours) : m_noise(noise), m_a(std::exp(-1 / hours)) {}
	double next() {
		m_x = m_a * m_x + std::sqrt(1 - m_a * m_a) * m_noise.normal();
		return m_x;
	}

private:
	Noise& m_noise;
	double m_a;
	double m_x = 0;
};

double roundTo(double v, double step) {
	return std::round(v / step) * step;
}

struct Series {
	const char* file;
	const char* quantity;
	const char* unit;
	const char* comment;
	std::vector<double> values;
};

} // namespace

int main(int argc, char* argv[]) {
	if (argc != 2) {
		std::cerr << "Syntax: brick_wall_climate <output directory>\n";
		return 1;
	}
	const std::string dir = argv[1];

	Series temperature{"outdoor_temperature.ccd", "TEMPER", "C", "Outdoor air temperature", {}};
	Series humidity{"outdoor_humidity.ccd", "RELHUM", "%", "Outdoor relative humidity", {}};
	Series direct{"direct_radiation.ccd", "DIRRAD", "W/m2",
	              "Direct solar radiation on the horizontal", {}};
	Series diffuse{"diffuse_radiation.ccd", "DIFRAD", "W/m2",
	               "Diffuse solar radiation on the horizontal", {}};
	Series rain{"rain.ccd", "HORRAIN", "l/m2h", "Rain on the horizontal", {}};
	Series windSpeed{"wind_speed.ccd", "WINDVEL", "m/s", "Wind speed", {}};
	Series windDirection{"wind_direction.ccd", "WINDDIR", "Deg",
	                     "Wind direction (from north 0 Deg, east 90 Deg)", {}};

	Noise noise(SEED);
	Weather tempAnomaly(noise, 72);
	Weather cloudiness(noise, 20);
	Weather windAnomaly(noise, 12);
	Weather windTurn(noise, 18);

	std::vector<double> times;
	for (unsigned int h = 0; h < HOURS; ++h) {
		const double day = h / 24.0;
		const double hourOfDay = h % 24;
		// 0 in mid-January, 1 in mid-July
		const double summer = 0.5 - 0.5 * std::cos(2 * ARX::PI * (day - 15) / 365);

		// clouds: a latent index, more of them in winter; rain when it is high
		const double z = cloudiness.next() + 0.4 * (0.5 - summer);
		const double cloud = 1 / (1 + std::exp(-2.2 * (z + 0.1)));
		const bool raining = z > 1.15;
		const double rainRate = raining ? -0.75 * std::log(noise.uniform()) : 0;

		// temperature: seasons, a daily swing damped by clouds, weather
		const double dailyMean = 9.0 - 8.5 * std::cos(2 * ARX::PI * (day - 15) / 365) + 2.5 * tempAnomaly.next();
		const double swing = (2.0 + 3.0 * summer) * (1 - 0.6 * cloud);
		const double T = dailyMean + swing * std::cos(2 * ARX::PI * (hourOfDay - 15) / 24);

		// humidity from a dew point below the daily mean temperature
		double dewSpread = 1.2 + (2.0 + 4.0 * summer) * (1 - cloud);
		if (raining)
			dewSpread = 0.3;
		const double Td = dailyMean - dewSpread;
		double RH = ARX::f_psat(Td + 273.15) / ARX::f_psat(T + 273.15);
		RH = std::min(0.99, std::max(0.3, RH));

		// sun: clear-sky beam and diffuse light at the solar elevation, cut by clouds
		const double declination = 23.44 * DEG * std::sin(2 * ARX::PI * (284 + day) / 365);
		const double hourAngle = (hourOfDay - 12) * 15 * DEG;
		const double sinElevation = std::sin(LATITUDE) * std::sin(declination) +
		                            std::cos(LATITUDE) * std::cos(declination) * std::cos(hourAngle);
		double Idir = 0;
		double Idif = 0;
		if (sinElevation > 0.01) {
			const double beamNormal = 1050 * std::exp(-0.25 / sinElevation);
			const double clearDirect = beamNormal * sinElevation;
			const double clearDiffuse = 0.12 * 1050 * sinElevation;
			const double global = (clearDirect + clearDiffuse) * (1 - 0.75 * std::pow(cloud, 3.4));
			Idir = clearDirect * std::pow(1 - cloud, 1.5);
			Idif = std::max(0.0, global - Idir);
		}

		// wind: stronger in winter and with rain, mostly from the west
		const double v = std::max(0.0, 3.0 + 0.8 * (1 - summer) + 1.4 * windAnomaly.next() + (raining ? 1.5 : 0) +
		                                   0.6 * std::cos(2 * ARX::PI * (hourOfDay - 14) / 24));
		double dir = std::fmod(255 + 55 * windTurn.next() + 720, 360.0);

		times.push_back(h * 3600.0);
		temperature.values.push_back(roundTo(T, 0.1));
		humidity.values.push_back(roundTo(100 * RH, 0.1));
		direct.values.push_back(roundTo(Idir, 1));
		diffuse.values.push_back(roundTo(Idif, 1));
		rain.values.push_back(roundTo(rainRate, 0.01));
		windSpeed.values.push_back(roundTo(v, 0.1));
		windDirection.values.push_back(roundTo(dir, 1));
	}

	times.push_back(HOURS * 3600.0);
	try {
		for (Series* s : {&temperature, &humidity, &direct, &diffuse, &rain, &windSpeed, &windDirection}) {
			s->values.push_back(s->values.front());
			const std::string comment = std::string(s->comment) +
			                            ", hourly, of an invented year (brick-wall example, made by "
			                            "climate_generator.cpp).";
			CC_LIB::write_CCD(dir + "/" + s->file, times, s->values, s->quantity, s->unit, comment);
		}
	}
	catch (std::exception& ex) {
		std::cerr << ex.what() << "\n";
		return 1;
	}
	return 0;
}
