// The prediction of a month's length from the visibility of the new
// crescent in Iran.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "calendar/calendar_date.h"
#include "hijri_table/lunar_visibility.h"

namespace hijri_table {

enum class Criterion { Yallop, Odeh };

// Where the crescent is looked for: at one observer, or at each of a fixed
// set of places spread over Iran, the best of them counting (the calendar
// authority decides for the whole country).
enum class Sites { One, Iran };

struct Site {
  const char* name;
  Observer at;
};

// Eight cities spanning Iran from the north-west to the south-east: the
// capital, the large cities of the north-east and
// the north-west, the west, the south-west, the Persian Gulf coast and the
// south-east. The young crescent is usually best placed in the south and
// the west (later sunset, the Moon higher above the Sun at it).
inline constexpr std::array<Site, 8> IranSites{{
    {"Tehran", Tehran},
    {"Mashhad", {36.30, 59.60, 3.5}},
    {"Tabriz", {38.08, 46.29, 3.5}},
    {"Kermanshah", {34.31, 47.07, 3.5}},
    {"Ahvaz", {31.32, 48.67, 3.5}},
    {"Bushehr", {28.97, 50.84, 3.5}},
    {"Bandar Abbas", {27.18, 56.27, 3.5}},
    {"Zahedan", {29.50, 60.86, 3.5}},
}};

struct PredictionSettings {
  Criterion criterion;
  double threshold;
  Sites sites;
  Observer observer;  // the place when sites is Sites::One
};

// The chosen prediction (see crescentSeen in hijri_table.cpp for the
// criterion, the threshold, the sites and how they were chosen).
inline constexpr PredictionSettings DefaultPrediction{Criterion::Yallop, -0.232, Sites::Iran, Tehran};
// The prediction used before: naked-eye visibility at Tehran, q >= -0.150.
inline constexpr PredictionSettings TehranNakedEyePrediction{Criterion::Yallop, -0.150, Sites::One, Tehran};
// The default threshold of each criterion when none is given.
double defaultThreshold(Criterion c);

// Whether the crescent counts as seen on the evening of the civil day (after
// its sunset).
bool crescentSeen(JulianDay civilDay, const PredictionSettings& settings);
// The length (29 or 30) of the month that begins on monthStart: 29 when the
// crescent is seen on the evening of its day 29, 30 otherwise.
int32_t predictedMonthLength(JulianDay monthStart, const PredictionSettings& settings);

// The criterion's value on the evening of the civil day (-99 when no
// crescent can be seen at all: Moon set before the Sun, or no conjunction);
// with Sites::Iran the greatest value over IranSites.
double criterionValue(JulianDay civilDay, const PredictionSettings& settings);

// A one-line description of the model, for the reports and calendar.ini.
std::string describePrediction(const PredictionSettings& settings);

const char* criterionName(Criterion c);
const char* sitesName(Sites s);
// The names of IranSites, comma-separated.
std::string siteListText();
// Whether the settings are those of DefaultPrediction (the observer aside).
bool isDefaultPrediction(const PredictionSettings& settings);

}  // namespace hijri_table
