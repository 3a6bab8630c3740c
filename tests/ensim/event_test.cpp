/*
 * Tests the event-file keyword parser PARSEEVENTPARAM and the reset INITEVENTPARAM against one
 * EventParam held by a fixture. The fixture's helper pads the keyword into a fixed-length text,
 * passes its trimmed length, and checks that the value text comes back unchanged. Numbers,
 * one-character flags and numbered file-name slots are each checked table by table: every row
 * starts from a fresh record and checks that only its own field changed. A blank value returns -1,
 * and a value of the wrong type throws RunFailure. An unknown keyword prints a fixed message and
 * then throws Stop.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "common/EF_Event.hpp"
#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"
#include "textio/run_end.hpp"

namespace {

using ensim::EventParam;

class EventTest : public testsupport::ScratchTest {
 protected:
  // Passes the keyword as a host does: blank-padded, with its trimmed length.
  std::int32_t parse(std::string_view keyword, std::string_view value) {
    // The keyword goes into a 128-character text and the value into a 256-character text, the
    // sizes the parser takes.
    textio::Text<128> key(keyword);
    textio::Text<256> sub(value);
    const std::int32_t r = ensim::PARSEEVENTPARAM(ev, key, static_cast<std::int32_t>(key.len_trim()), sub);
    // Comparing the trimmed value with trim_right of the input shows the parser left the value
    // text unchanged.
    EXPECT_EQ(sub.trimmed(), textio::trim_right(value)) << "the value text is never changed";
    return r;
  }

  // The record under test. Googletest builds a new fixture for each test, so each test starts from
  // a default EventParam.
  EventParam ev;
};

// INITEVENTPARAM sets the date, hour and spinup count to 0 and the report step to 1. The event
// count, flags, file names and scale factors keep what they held.
TEST_F(EventTest, InitSetsDateHourReportStepAndSpinupOnly) {
  ev.year = 1999;
  ev.month = 5;
  ev.day = 6;
  ev.hour = 7;
  ev.deltaT_report = 24;
  ev.spinupEvents = 3;
  ev.noEventsToFollow = 7;
  ev.snwflg = "n";
  ev.fileName(1) = "bsnm.shd";
  ev.rainConvFactor = 2.5f;
  ensim::INITEVENTPARAM(ev);
  EXPECT_EQ(ev.year, 0);
  EXPECT_EQ(ev.month, 0);
  EXPECT_EQ(ev.day, 0);
  EXPECT_EQ(ev.hour, 0);
  EXPECT_EQ(ev.spinupEvents, 0);
  EXPECT_EQ(ev.deltaT_report, 1);
  EXPECT_EQ(ev.noEventsToFollow, 7);
  EXPECT_EQ(ev.snwflg.view(), "n");
  EXPECT_EQ(ev.fileName(1).trimmed(), "bsnm.shd");
  EXPECT_EQ(ev.rainConvFactor, 2.5f);
}

TEST_F(EventTest, NumbersAndFlags) {
  // Only the first value is read: "2005 more words" gives 2005, and the rest is ignored.
  EXPECT_EQ(parse(":year", "2005 more words"), 1);
  EXPECT_EQ(ev.year, 2005);
  EXPECT_EQ(parse(":deltat_report", "6"), 1);
  EXPECT_EQ(ev.deltaT_report, 6);
  EXPECT_EQ(parse(":noeventstofollow", "12"), 1);
  EXPECT_EQ(ev.noEventsToFollow, 12);
  EXPECT_EQ(parse(":intsoilmoisture", "1"), 1);
  EXPECT_EQ(ev.intSoilMoisture, 1.0f);
  EXPECT_EQ(parse(":disaggregate", "0.25"), 1);
  EXPECT_EQ(ev.disaggregate, 0.25f);
  // Neighbouring reals must not be mixed up: the test order differs from the
  // memory order.
  EXPECT_EQ(parse(":snowscalefactor", "3.5"), 1);
  EXPECT_EQ(parse(":eventtempscalefactor", "4.5"), 1);
  EXPECT_EQ(ev.snowScaleFactor, 3.5f);
  EXPECT_EQ(ev.eventTempScaleFactor, 4.5f);
  EXPECT_EQ(ev.eventSnowScaleFactor, 0.0f);
  EXPECT_EQ(ev.tempScaleFactor, 0.0f);

  // A flag keeps the first character as written.
  EXPECT_EQ(parse(":snwflg", "yes"), 1);
  EXPECT_EQ(ev.snwflg.view(), "y");
  EXPECT_EQ(parse(":snwflg", "Y"), 1);
  EXPECT_EQ(ev.snwflg.view(), "Y");
  // A quoted flag is stored without its quotes.
  EXPECT_EQ(parse(":hdrflg", "'n'"), 1);
  EXPECT_EQ(ev.hdrflg.view(), "n");
}

// An empty, tabs-only or empty-quoted value returns -1 and leaves the field as it was. A lone
// comma counts as a value, so 1 is returned, but the read takes it as a null value and year stays
// 1999.
TEST_F(EventTest, BlankValueOrLoneCommaLeavesTheField) {
  ev.year = 1999;
  EXPECT_EQ(parse(":year", ""), -1);
  EXPECT_EQ(parse(":year", "\t\t"), -1);
  EXPECT_EQ(parse(":year", "\"\""), -1);
  EXPECT_EQ(ev.year, 1999);
  EXPECT_EQ(parse(":year", ","), 1);
  EXPECT_EQ(ev.year, 1999);
  ev.snwflg = "n";
  EXPECT_EQ(parse(":snwflg", ""), -1);
  EXPECT_EQ(ev.snwflg.view(), "n");
}

TEST_F(EventTest, ValueOfTheWrongTypeEndsTheRun) {
  EXPECT_THROW(parse(":year", "abc"), textio::RunFailure);
  EXPECT_THROW(parse(":disaggregate", "yes"), textio::RunFailure);
}

// A kenueflg line also sets ensimflg to the same character. A later ensimflg line changes only
// ensimflg, so the order of the two lines decides the result.
TEST_F(EventTest, KenueFlagAlsoDecidesEnsimFlag) {
  EXPECT_EQ(parse(":ensimflg", "y"), 1);
  EXPECT_EQ(parse(":kenueflg", "n"), 1);
  EXPECT_EQ(ev.kenueflg.view(), "n");
  EXPECT_EQ(ev.ensimflg.view(), "n");
  EXPECT_EQ(parse(":ensimflg", "y"), 1);
  EXPECT_EQ(ev.kenueflg.view(), "n");
  EXPECT_EQ(ev.ensimflg.view(), "y");
}

// One file keyword case. When stored is null, the expected text is the value's first 60
// characters.
struct FileCase {
  const char* keyword;
  const char* value;
  int slot;
  const char* stored;
};

// Slots hold 60 characters, so the 70-character name keeps its first 60. The backslash path stays
// whole, which shows that only forward slashes split the basin and parameter names.
TEST_F(EventTest, FileNameSlots) {
  const std::string seventy(70, 'f');
  const FileCase cases[] = {
      {":pointprecip", "precip.tb0", 5, "precip.tb0"},
      // The free-format read ends at a slash, a blank or a comma.
      {":pointprecip", "data/precip.tb0", 5, "data"},
      {":pointtemps", "\"my temps.tb0\"", 14, "my"},
      {":griddedrainfile", "radcl/20040101_met.r2c", 10, "radcl"},
      // These two keep the last path component of the whole word.
      {":basinfilename", "../basin/bsnm.shd", 1, "bsnm.shd"},
      {":parfilename", "basin\\bsnm_par.csv", 2, "basin\\bsnm_par.csv"},
      {":climatenormalsdiff", "c.r2c", 60, "c.r2c"},
      // The one mixed-case keyword, reachable only when passed as written.
      {":climateNormalsDiff", "d.r2c", 40, "d.r2c"},
      {":waterqualitydatafile", "wq.tb0", 40, "wq.tb0"},
      {":griddeddailyprecip", "last.r2c", 68, "last.r2c"},
      {":flowinit", "flow_init.r2c", 55, "flow_init.r2c"},
      {":pointdatalocations", seventy.c_str(), 3, nullptr},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(std::string(c.keyword) + " " + c.value);
    EXPECT_EQ(parse(c.keyword, c.value), 1);
    // A null stored falls back to the 60-character cut of the long name.
    const std::string want = c.stored ? std::string(c.stored) : seventy.substr(0, 60);
    EXPECT_EQ(ev.fileName(c.slot).trimmed(), want);
  }
}

// Both keywords write slot 12, so the later line wins.
TEST_F(EventTest, ClutterAndGriddedModelFileShareASlot) {
  EXPECT_EQ(parse(":clutterfile", "a.r2c"), 1);
  EXPECT_EQ(parse(":griddedmodelfile", "b.r2c"), 1);
  EXPECT_EQ(ev.fileName(12).trimmed(), "b.r2c");
}

// A value of only slashes has no last component, so -1 is returned and the old name stays.
TEST_F(EventTest, BasinFileNameOfSlashesOnlyIsMissing) {
  ev.fileName(1) = "old.shd";
  EXPECT_EQ(parse(":basinfilename", "///"), -1);
  EXPECT_EQ(ev.fileName(1).trimmed(), "old.shd");
}

TEST_F(EventTest, WindKeywordsAreRecognisedButStoreNothing) {
  const EventParam before = ev;
  for (const char* key : {":griddedwind", ":pointwind"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(parse(key, "wind.r2c"), 1);
    // Unlike year, where an empty quoted value gives -1, the wind keywords return 1 for it.
    EXPECT_EQ(parse(key, "\"\""), 1);  // a value word, though empty: nothing is read
    EXPECT_EQ(parse(key, ""), -1);
  }
  // Each slot is compared with the copy taken before the calls, so a write into any slot would
  // show.
  for (int slot = 1; slot <= EventParam::kFileNameSlots; ++slot)
    EXPECT_EQ(ev.fileName(slot), before.fileName(slot)) << "slot " << slot;
}

// Every keyword of the event file, with the field its value must reach: a
// row that points at the wrong field shows up as a value in the wrong place.
TEST_F(EventTest, EveryFileKeywordFillsItsOwnSlotOnly) {
  const std::pair<const char*, int> rows[] = {
      {":basinfilename", 1},
      {":parfilename", 2},
      {":pointdatalocations", 3},
      {":pointprecip", 5},
      {":streamflowdatafile", 6},
      {":reservoirreleasefile", 7},
      {":reservoirinflowfile", 8},
      {":radarfile", 9},
      {":griddedrainfile", 10},
      {":rawradarfile", 11},
      {":clutterfile", 12},
      {":griddedmodelfile", 12},
      {":snowcoverdepletioncurve", 13},
      {":pointtemps", 14},
      {":griddedtemperaturefile", 15},
      {":griddednetradiation", 19},
      {":pointnetradiation", 20},
      {":griddedhumidity", 21},
      {":griddedlongwave", 23},
      {":griddedshortwave", 24},
      {":griddedatmpressure", 25},
      {":pointhumidity", 26},
      {":pointlongwave", 28},
      {":pointshortwave", 29},
      {":pointatmpressure", 30},
      {":griddedrunoff", 31},
      {":griddedrecharge", 32},
      {":griddedleakage", 33},
      {":griddedsnowfile", 34},
      {":snowcoursefile", 35},
      {":griddedinitsnowweq", 36},
      {":griddedinitsoilmoisture", 37},
      {":griddedinitlzs", 38},
      {":pointsoilmoisture", 39},
      {":waterqualitydatafile", 40},
      {":climateNormalsDiff", 40},
      {":channelparfile", 41},
      {":pointsnow", 44},
      {":pointdrain", 45},
      {":pointdsnow", 46},
      {":griddedsnow", 47},
      {":griddeddrain", 48},
      {":griddeddsnow", 49},
      {":initlakelevel", 50},
      {":griddedevaporation", 51},
      {":diversionflowfile", 52},
      {":observedlakelevel", 53},
      {":observedswe", 54},
      {":flowinit", 55},
      {":pointwindspd", 56},
      {":pointwinddir", 57},
      {":griddedwindspd", 58},
      {":griddedwinddir", 59},
      {":climatenormalsdiff", 60},
      {":griddeddailydifference", 62},
      {":pointhourlyprecip", 63},
      {":pointdailyprecip", 64},
      {":griddedhourlyprecip", 65},
      {":griddeddailyprecip", 68},
  };
  for (const auto& [key, slot] : rows) {
    SCOPED_TRACE(key);
    // Each row starts from a default record, so a value left by the previous row is not taken for
    // a wrong write.
    EventParam fresh;
    ev = fresh;
    EXPECT_EQ(parse(key, "x.r2c"), 1);
    // Checking every slot, not only the target, is what catches a keyword writing into a
    // neighbouring slot.
    for (int s = 1; s <= EventParam::kFileNameSlots; ++s)
      EXPECT_EQ(ev.fileName(s).trimmed(), s == slot ? "x.r2c" : "") << "slot " << s;
  }
  // Slots without a keyword.
  for (int s : {4, 16, 17, 18, 22, 27, 42, 43, 61, 66, 67}) EXPECT_EQ(ev.fileName(s).trimmed(), "");
}

// Each entry sets exactly one of its two member pointers, for a real field or an integer field.
TEST_F(EventTest, EveryNumberAndFlagKeywordFillsItsOwnField) {
  struct Num {
    const char* key;
    float EventParam::*real;
    std::int32_t EventParam::*integer;
  };
  const Num nums[] = {
      {":year", nullptr, &EventParam::year},
      {":month", nullptr, &EventParam::month},
      {":day", nullptr, &EventParam::day},
      {":hour", nullptr, &EventParam::hour},
      {":intsoilmoisture", &EventParam::intSoilMoisture, nullptr},
      {":rainconvfactor", &EventParam::rainConvFactor, nullptr},
      {":eventprecipscalefactor", &EventParam::eventPrecipScaleFactor, nullptr},
      {":precipscalefactor", &EventParam::precipScaleFactor, nullptr},
      {":eventsnowscalefactor", &EventParam::eventSnowScaleFactor, nullptr},
      {":snowscalefactor", &EventParam::snowScaleFactor, nullptr},
      {":eventtempscalefactor", &EventParam::eventTempScaleFactor, nullptr},
      {":tempscalefactor", &EventParam::tempScaleFactor, nullptr},
      {":disaggregate", &EventParam::disaggregate, nullptr},
      {":hoursraindata", &EventParam::hoursRainData, nullptr},
      {":hoursflowdata", &EventParam::hoursFlowData, nullptr},
      {":deltat_report", nullptr, &EventParam::deltaT_report},
      {":spinupevents", nullptr, &EventParam::spinupEvents},
      {":noeventstofollow", nullptr, &EventParam::noEventsToFollow},
  };
  for (const Num& n : nums) {
    SCOPED_TRACE(n.key);
    ev = EventParam{};
    EXPECT_EQ(parse(n.key, "9"), 1);
    // A default record supplies the expected value of every field the current row must leave
    // alone.
    const EventParam zero;
    for (const Num& m : nums) {
      if (m.real) {
        // The row under test is found by address, so two entries with equal text would still be
        // told apart.
        EXPECT_EQ(ev.*(m.real), &m == &n ? 9.0f : zero.*(m.real)) << m.key;
      }
      if (m.integer) {
        EXPECT_EQ(ev.*(m.integer), &m == &n ? 9 : zero.*(m.integer)) << m.key;
      }
    }
  }

  const std::pair<const char*, textio::Text<1> EventParam::*> flags[] = {
      {":snwflg", &EventParam::snwflg},
      {":sedflg", &EventParam::sedflg},
      {":vapflg", &EventParam::vapflg},
      {":smrflg", &EventParam::smrflg},
      {":resinflg", &EventParam::resinflg},
      {":tbcflg", &EventParam::tbcflg},
      {":resumflg", &EventParam::resumflg},
      {":contflg", &EventParam::contflg},
      {":routeflg", &EventParam::routeflg},
      {":crseflg", &EventParam::crseflg},
      {":ensimflg", &EventParam::ensimflg},
      {":picflg", &EventParam::picflg},
      {":wetflg", &EventParam::wetflg},
      {":modelflg", &EventParam::modelflg},
      {":shdflg", &EventParam::shdflg},
      {":trcflg", &EventParam::trcflg},
      {":hdrflg", &EventParam::hdrflg},
      {":frcflg", &EventParam::frcflg},
      {":initflg", &EventParam::initflg},
      {":grdflg", &EventParam::grdflg},
      {":ntrlflg", &EventParam::ntrlflg},
      {":nudgeflg", &EventParam::nudgeflg},
      {":resetflg", &EventParam::resetflg},
      {":lakeflg", &EventParam::lakeflg},
      {":iceflg", &EventParam::iceflg},
      {":icerivflg", &EventParam::icerivflg},
      {":icelakeflg", &EventParam::icelakeflg},
      {":divertflg", &EventParam::divertflg},
      {":pafflg", &EventParam::pafflg},
      {":fliflg", &EventParam::fliflg},
      {":tb0flg", &EventParam::tb0flg},
      {":xmlflg", &EventParam::xmlflg},
      {":nbsflg", &EventParam::nbsflg},
      {":fewsflg", &EventParam::fewsflg},
      {":netcdfoutflg", &EventParam::netcdfoutflg},
  };
  for (const auto& [key, field] : flags) {
    SCOPED_TRACE(key);
    ev = EventParam{};
    EXPECT_EQ(parse(key, "y"), 1);
    // An unset flag holds one blank, the default of a one-character text.
    for (const auto& [k2, f2] : flags) EXPECT_EQ((ev.*f2).view(), f2 == field ? "y" : " ") << k2;
    // kenueflg stays blank even when ensimflg is set: the copy goes only from kenueflg to
    // ensimflg.
    EXPECT_EQ(ev.kenueflg.view(), " ");
  }
}

// The console lines of an unrecognised keyword, and the stop that follows.
struct Refusal {
  std::string console;
  std::string stop;
  bool stopped_not_failed = false;
};

// Captures the console, calls the parser with a keyword length given directly, and records a Stop.
// Other exceptions are not caught.
Refusal refuse(EventParam& ev, std::string_view keyword, std::int32_t keyLen) {
  Refusal r;
  testing::internal::CaptureStdout();
  try {
    textio::Text<128> key(keyword);
    ensim::PARSEEVENTPARAM(ev, key, keyLen, "1");
  } catch (const textio::Stop& s) {
    r.stop = s.text;
    r.stopped_not_failed = true;
  }
  // The console is flushed before the capture ends, so buffered lines reach the captured text.
  textio::flush_console();
  r.console = testing::internal::GetCapturedStdout();
  return r;
}

// Builds the expected console text: a blank line, then the keyword with a leading space, then the
// fixed message.
std::string refusal_lines(std::string_view keyword) {
  return std::string("\n") + " " + std::string(keyword) + "\n" +
         " This key word is not recognized\n"
         " Please update this program\n"
         " to the latest version\n"
         "\n"
         " If this exec is an older version & you would\n"
         " like to use it on a newer event file that has\n"
         " keywords that have been added since this exec\n"
         " was built, please edit the event files to\n"
         " delete these unrecognized lines\n"
         " !!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!\n"
         "\n";
}

// ":Year" fails because only climateNormalsDiff is matched in mixed case. The keyword length
// decides both the match and the text shown: length 3 shows ":ye", and length 0 shows nothing. In
// every case year stays 1999.
TEST_F(EventTest, UnrecognisedKeywordPrintsTheMessageAndStops) {
  const struct {
    const char* keyword;
    std::int32_t keyLen;
    const char* shown;
  } cases[] = {
      {":Year", 5, ":Year"},         {":endheader", 10, ":endheader"},
      {":filetype", 9, ":filetype"}, {":year", 0, ""},
      {":year", 3, ":ye"},           {"", 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    ev.year = 1999;
    const Refusal r = refuse(ev, c.keyword, c.keyLen);
    EXPECT_TRUE(r.stopped_not_failed);
    EXPECT_EQ(r.stop, "Program aborted in EF_module @ 2763");
    EXPECT_EQ(r.console, refusal_lines(c.shown));
    EXPECT_EQ(ev.year, 1999);
  }
}

}  // namespace
