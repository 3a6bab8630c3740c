// The model's event file: one record of an event's settings and the parser
// that stores one keyword line of the file into it.
#pragma once

#include <array>
#include <cstdint>

#include "common/EF_ParseUtilities.hpp"
#include "textio/text.hpp"

namespace ensim {

// Fields stand in the event file's memory order; the parser's test order is
// that of its keyword table, which differs.
struct EventParam {
  float intSoilMoisture;
  float rainConvFactor;
  float eventPrecipScaleFactor;
  float precipScaleFactor;
  float eventSnowScaleFactor;
  float eventTempScaleFactor;
  float snowScaleFactor;
  float hoursRainData;
  float hoursFlowData;
  float tempScaleFactor;
  float disaggregate;

  std::int32_t year;
  std::int32_t month;
  std::int32_t day;
  std::int32_t hour;
  std::int32_t deltaT_report;
  std::int32_t noEventsToFollow;
  std::int32_t spinupEvents;

  textio::Text<1> snwflg;
  textio::Text<1> sedflg;
  textio::Text<1> vapflg;
  textio::Text<1> smrflg;
  textio::Text<1> resinflg;
  textio::Text<1> tbcflg;
  textio::Text<1> resumflg;
  textio::Text<1> contflg;
  textio::Text<1> routeflg;
  textio::Text<1> crseflg;
  textio::Text<1> ensimflg;
  textio::Text<1> kenueflg;
  textio::Text<1> picflg;
  textio::Text<1> wetflg;
  textio::Text<1> modelflg;
  textio::Text<1> shdflg;
  textio::Text<1> trcflg;
  textio::Text<1> hdrflg;
  textio::Text<1> frcflg;
  textio::Text<1> initflg;
  textio::Text<1> grdflg;
  textio::Text<1> ntrlflg;
  textio::Text<1> nudgeflg;
  textio::Text<1> resetflg;
  textio::Text<1> lakeflg;
  textio::Text<1> iceflg;
  textio::Text<1> icerivflg;
  textio::Text<1> icelakeflg;
  textio::Text<1> divertflg;
  textio::Text<1> pafflg;
  textio::Text<1> fliflg;
  textio::Text<1> tb0flg;
  textio::Text<1> xmlflg;
  textio::Text<1> nbsflg;
  textio::Text<1> fewsflg;
  textio::Text<1> netcdfoutflg;

  // The keywords address slots 1 to 68; some slots have no keyword at all.
  static constexpr int kFileNameSlots = 68;
  std::array<textio::Text<60>, kFileNameSlots> fileNames;

  // Slots are counted from 1, as the event file's documentation counts them.
  textio::Text<60>& fileName(int slot) { return fileNames[static_cast<std::size_t>(slot - 1)]; }
  const textio::Text<60>& fileName(int slot) const { return fileNames[static_cast<std::size_t>(slot - 1)]; }

  // A fresh record starts with zeros and blank texts: the set-up routine
  // leaves most fields alone, and nothing else should show through.
  EventParam()
      : intSoilMoisture(0),
        rainConvFactor(0),
        eventPrecipScaleFactor(0),
        precipScaleFactor(0),
        eventSnowScaleFactor(0),
        eventTempScaleFactor(0),
        snowScaleFactor(0),
        hoursRainData(0),
        hoursFlowData(0),
        tempScaleFactor(0),
        disaggregate(0),
        year(0),
        month(0),
        day(0),
        hour(0),
        deltaT_report(0),
        noEventsToFollow(0),
        spinupEvents(0) {}
};

// Sets the date, the hour, the report step (1) and the spin-up count; every
// other field keeps what it held.
void INITEVENTPARAM(EventParam& header);

// Stores the first word of `subString` into the field of the keyword (the
// first `keyLen` characters of `KEYWORD`, lower-cased by the caller).
//   1   stored (":griddedwind" and ":pointwind": recognised, nothing stored)
//  -1   recognised, but the value is blank (or names no file for the two
//       keywords that keep only the last path component); nothing changed
// An unrecognised keyword prints a message and stops the run. `subString` is
// never changed.
std::int32_t PARSEEVENTPARAM(EventParam& header, TextIn KEYWORD, std::int32_t keyLen, TextIn subString);

}  // namespace ensim
