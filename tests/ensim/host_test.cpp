// A host reading whole EnSim files through the library, as the model's
// readers do: header lines split and lower-cased and handed to the parser of
// the record's kind, frames and grids read after the header, and an event
// file handed line by line to the event parser.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/EF_Module.hpp"
#include "common/EF_R2CParsers.hpp"
#include "support/fixtures.hpp"
#include "support/test_support.hpp"
#include "textio/channels.hpp"
#include "textio/run_end.hpp"

namespace {

using testsupport::crlf;
using testsupport::write_file;

constexpr int kUnit = 37;

class EnSimHostTest : public testsupport::ScratchTest {};

// One keyword line as a host splits it.
struct KeywordLine {
  textio::Text<128> keyword;
  textio::Text<32768> rest;
  std::int32_t keyLen = 0;

  // False for a blank line or a comment line.
  bool split(std::string_view line) {
    keyword.clear();
    rest.clear();
    if (ensim::SPLITLINE(line, keyword, rest) == 0 || keyword[0] == '#') return false;
    ensim::TOLOWERCASE(keyword);
    keyLen = static_cast<std::int32_t>(keyword.len_trim());
    return true;
  }
};

struct R2CRead {
  ensim::RainParam header;
  std::vector<std::string> unknown;   // keywords no parser of the chain knows
  std::vector<std::string> rejected;  // keywords whose value was refused
  std::vector<ensim::FrameRecord> frames;
  std::vector<std::vector<float>> grids;  // one per frame and attribute
};

void read_r2c(const char* name, R2CRead& r) {
  static KeywordLine kl;
  ASSERT_EQ(textio::open(kUnit, name, textio::OpenStatus::Old), 0);
  ensim::INITRAINPARAM(r.header);

  std::string_view line;
  int st = 0;
  while (textio::read_line(kUnit, line, &st)) {
    if (!kl.split(line)) continue;
    if (kl.keyword == ":endheader") break;
    const std::int32_t res = ensim::PARSERAINPARAM(r.header, kl.keyword, kl.keyLen, kl.rest);
    if (res == 0) r.unknown.emplace_back(kl.keyword.trimmed());
    if (res == -1) r.rejected.emplace_back(kl.keyword.trimmed());
  }

  // Back to the start, and past the header again to the frames.
  textio::rewind(kUnit);
  ensim::GOTOSTARTOFDATA(kUnit);
  const ensim::R2CParam& grid = r.header;
  while (textio::read_line(kUnit, line, &st)) {
    if (!kl.split(line)) continue;
    if (kl.keyword == ":endframe") continue;
    ensim::FrameRecord frame;
    ensim::INITFRAMERECORD(frame);
    ASSERT_EQ(ensim::PARSEFRAMELINE(frame, kl.keyword, kl.keyLen, kl.rest), 1) << line;
    r.frames.push_back(frame);
    ensim::LOADATTRIBUTEDATA(r.header, grid.xCount, grid.yCount, kUnit);
    // The record's value arrays are loaded once; this host keeps every frame.
    ensim::EnSimParam& ep = r.header;
    for (std::int32_t i = 1; i <= ep.attCount; ++i) {
      r.grids.push_back(ep.att(i).VAL.values());
      ep.att(i).VAL.deallocate();
    }
  }
  textio::close(kUnit);
}

TEST_F(EnSimHostTest, ReadsAWholePrecipitationGridFile) {
  write_file("20040101_met.r2c", crlf({"########################################",
                                       ":FileType r2c  ASCII  EnSim 1.0",
                                       "#",
                                       "# DataType               2D Rect Cell",
                                       "#",
                                       ":Application             EnSimHydrologic",
                                       ":Version                 2.1.23",
                                       ":WrittenBy          gavlo",
                                       ":CreationDate       2004-01-02  10:00",
                                       "#",
                                       "#---------------------------------------",
                                       "#",
                                       ":Name               Precipitation",
                                       "#",
                                       "\t:Projection         LATLONG",
                                       "  :Ellipsoid          WGS84",
                                       "#",
                                       ":xOrigin            -80.500000",
                                       ":yOrigin             44.000000",
                                       "#",
                                       ":SourceFile         radar",
                                       "#",
                                       ":AttributeName 1 rain",
                                       ":AttributeUnits     mm",
                                       "#",
                                       ":xCount                    3",
                                       ":yCount                    2",
                                       ":xDelta               0.125000",
                                       ":yDelta               0.125000",
                                       ":UnitConversion",
                                       "#",
                                       "#",
                                       ":endHeader",
                                       ":Frame         1         1 \"2004/01/01 01:00:00.000\"",
                                       "      0.000      0.500      1.000",
                                       "      1.500      2.000      2.500",
                                       ":EndFrame",
                                       "",
                                       ":Frame         2         2 \"2004/01/01 02:00:00.000\"",
                                       "      3.000      3.500",
                                       "      4.000",
                                       "      4.500      5.000      5.500",
                                       ":EndFrame",
                                       ":Frame        25        25 \"2004/01/02 01:00:00.000\"",
                                       "      6.0,7.0,8.0",
                                       "      9.0 10.0 11.0",
                                       ":EndFrame"}));
  auto r = std::make_unique<R2CRead>();
  read_r2c("20040101_met.r2c", *r);

  const ensim::R2CParam& g = r->header;
  const ensim::EnSimParam& ep = g;
  EXPECT_EQ(ep.fileType.trimmed(), "r2c");
  EXPECT_EQ(ep.fileFormat, 0);
  EXPECT_EQ(ep.application.trimmed(), "EnSimHydrologic");
  EXPECT_EQ(ep.creationDate.trimmed(), "2004-01-02");
  EXPECT_EQ(g.name.trimmed(), "Precipitation");  // the grid's own name
  EXPECT_EQ(ep.name.trimmed(), "Unknown");
  EXPECT_EQ(g.attributeUnits.trimmed(), "mm");
  EXPECT_EQ(g.csp.projection.trimmed(), "LATLONG");
  EXPECT_TRUE(ensim::ISLATLONG(g));
  EXPECT_EQ(g.xOrigin, -80.5f);
  EXPECT_EQ(g.xCount, 3);
  EXPECT_EQ(g.yCount, 2);
  EXPECT_EQ(g.xDelta, 0.125f);
  EXPECT_EQ(g.unitConversion, 1.0f);  // its line had no value
  ASSERT_EQ(ep.attCount, 1);
  EXPECT_EQ(ep.att(1).number, 1);
  EXPECT_EQ(ep.att(1).name.trimmed(), "rain");
  EXPECT_EQ(r->unknown, (std::vector<std::string>{":sourcefile"}));
  EXPECT_EQ(r->rejected, (std::vector<std::string>{":unitconversion"}));

  ASSERT_EQ(r->frames.size(), 3u);
  EXPECT_EQ(r->frames[0].frameNumber, 1);
  EXPECT_EQ(r->frames[2].frameNumber, 25);
  EXPECT_EQ(r->frames[2].frameNumber2, 25);
  EXPECT_EQ(r->frames[1].stamp.hour, 2);
  EXPECT_EQ(r->frames[2].stamp.day, 2);
  EXPECT_EQ(ensim::TIMESPANHOURS(r->frames[0].stamp, r->frames[2].stamp), 24);

  ASSERT_EQ(r->grids.size(), 3u);
  EXPECT_EQ(r->grids[0], (std::vector<float>{0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f}));
  EXPECT_EQ(r->grids[1], (std::vector<float>{3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f}));
  EXPECT_EQ(r->grids[2], (std::vector<float>{6, 7, 8, 9, 10, 11}));
}

TEST_F(EnSimHostTest, CountsTheDataLinesOfAGridFile) {
  write_file("g.r2c", crlf({"# grid", ":AttributeName 1 a", "  :EndHeader", "# first grid", "1 2", "3 4", "",
                            "# second grid", "5 6", "7 8"}));
  ASSERT_EQ(textio::open(kUnit, "g.r2c", textio::OpenStatus::Old), 0);
  EXPECT_EQ(ensim::COUNTDATALINESAFTERHEADER(kUnit), 4);

  // Commented grids of two attributes, loaded after rewinding.
  textio::rewind(kUnit);
  ensim::GOTOSTARTOFDATA(kUnit);
  auto header = std::make_unique<ensim::R2CParam>();
  ensim::INITR2CPARAM(*header);
  header->ep.attCount = 2;
  ensim::LOADATTRIBUTEDATA(*header, 2, 2, kUnit);
  EXPECT_EQ(header->ep.att(1).VAL.values(), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(header->ep.att(2).VAL.values(), (std::vector<float>{5, 6, 7, 8}));
  EXPECT_TRUE(textio::eof(kUnit));
}

// An event file host: every non-comment line is a keyword line.
void read_event_file(const char* name, ensim::EventParam& ev, std::vector<std::int32_t>& results) {
  static KeywordLine kl;
  ASSERT_EQ(textio::open(kUnit, name, textio::OpenStatus::Old), 0);
  ensim::INITEVENTPARAM(ev);
  std::string_view line;
  int st = 0;
  while (textio::read_line(kUnit, line, &st)) {
    if (!kl.split(line)) continue;
    results.push_back(ensim::PARSEEVENTPARAM(ev, kl.keyword, kl.keyLen, kl.rest));
  }
  textio::close(kUnit);
}

std::string event_file() {
  return crlf({"#",
               "# event file of 15 July 2004",
               "#",
               ":Year                2004",
               ":Month                 07",
               ":Day                   15",
               ":Hour                   1",
               "#",
               ":SnwFlg                 y",
               ":sedflg                 n",
               ":vapflg                 n",
               ":smrflg                 n",
               ":resinflg               y",
               ":tbcflg                 n",
               ":resumflg               n",
               ":contflg                n",
               ":routeflg               n",
               ":crseflg                n",
               ":ensimflg               y",
               ":kenueflg               n",
               ":picflg                 n",
               ":wetflg                 n",
               ":modelflg               n",
               ":shdflg                 n",
               ":trcflg                 n",
               ":frcflg                 n",
               ":initflg                n",
               ":grdflg                 n",
               ":ntrlflg                n",
               ":nudgeflg               n",
               ":resetflg               n",
               ":hdrflg                 n",
               ":divertflg              n",
               ":pafflg                 n",
               ":fliflg                 n",
               ":lakeflg                n",
               ":iceflg                 n",
               ":icerivflg              n",
               ":icelakeflg             n",
               ":tb0flg                 y",
               ":xmlflg                 n",
               ":nbsflg                 n",
               ":fewsflg                n",
               ":netcdfoutflg           n",
               "#",
               ":IntSoilMoisture        0.25",
               ":RainConvFactor         1.0",
               ":EventPrecipScaleFactor 1.0",
               ":PrecipScaleFactor      1.0",
               ":EventSnowScaleFactor   1.0",
               ":SnowScaleFactor        1.0",
               ":EventTempScaleFactor   0.0",
               ":TempScaleFactor        0.0",
               ":HoursRainData          720",
               ":HoursFlowData          720",
               ":DeltaT_Report           24",
               "#",
               ":BasinFileName          ../basin/bsnm_shd.r2c",
               ":ParFileName            basin\\bsnm_par.csv",
               ":PointPrecip            radcl\\20040715_rag.tb0",
               ":PointTemps             \"tempr\\20040715_tag.tb0\"",
               ":GriddedRainFile        radcl/20040715_met.r2c",
               ":GriddedWind            wind.r2c",
               ":ClimateNormalsDiff     diff.r2c",
               ":ReservoirReleaseFile",
               "#",
               ":NoEventsToFollow        0"});
}

TEST_F(EnSimHostTest, ReadsAWholeEventFile) {
  write_file("event.evt", event_file());
  auto ev = std::make_unique<ensim::EventParam>();
  std::vector<std::int32_t> results;
  read_event_file("event.evt", *ev, results);

  ASSERT_EQ(results.size(), 60u);
  for (std::size_t i = 0; i < results.size(); ++i) {
    // Only the keyword line without a value is refused.
    EXPECT_EQ(results[i], i == 58 ? -1 : 1) << "line " << i;
  }
  EXPECT_EQ(ev->year, 2004);
  EXPECT_EQ(ev->month, 7);
  EXPECT_EQ(ev->day, 15);
  EXPECT_EQ(ev->hour, 1);
  EXPECT_EQ(ev->deltaT_report, 24);
  EXPECT_EQ(ev->spinupEvents, 0);
  EXPECT_EQ(ev->noEventsToFollow, 0);
  EXPECT_EQ(ev->intSoilMoisture, 0.25f);
  EXPECT_EQ(ev->hoursRainData, 720.0f);
  EXPECT_EQ(ev->snwflg.view(), "y");
  EXPECT_EQ(ev->resinflg.view(), "y");
  EXPECT_EQ(ev->tb0flg.view(), "y");
  // ":kenueflg" came after ":ensimflg" and decides both.
  EXPECT_EQ(ev->ensimflg.view(), "n");
  EXPECT_EQ(ev->kenueflg.view(), "n");
  EXPECT_EQ(ev->fileName(1).trimmed(), "bsnm_shd.r2c");
  EXPECT_EQ(ev->fileName(2).trimmed(), "basin\\bsnm_par.csv");
  EXPECT_EQ(ev->fileName(5).trimmed(), "radcl\\20040715_rag.tb0");
  EXPECT_EQ(ev->fileName(14).trimmed(), "tempr\\20040715_tag.tb0");
  EXPECT_EQ(ev->fileName(10).trimmed(), "radcl");
  EXPECT_EQ(ev->fileName(7).trimmed(), "");
  // Lower-cased by the host, the mixed-case keyword is the slot-60 one.
  EXPECT_EQ(ev->fileName(60).trimmed(), "diff.r2c");
  EXPECT_EQ(ev->fileName(40).trimmed(), "");
  EXPECT_EQ(ev->fileName(22).trimmed(), "");
}

TEST_F(EnSimHostTest, EventFileWithANewerKeywordStopsAfterTheLinesBeforeIt) {
  write_file("event.evt", crlf({":year 2004", ":month 7", ":griddedsoiltemperature soil.r2c", ":day 15"}));
  auto ev = std::make_unique<ensim::EventParam>();
  std::vector<std::int32_t> results;
  testing::internal::CaptureStdout();
  std::string stopped;
  try {
    read_event_file("event.evt", *ev, results);
  } catch (const textio::Stop& s) {
    stopped = s.text;
  }
  textio::flush_console();
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_EQ(stopped, "Program aborted in EF_module @ 2763");
  EXPECT_NE(console.find("\n :griddedsoiltemperature\n This key word is not recognized\n"), std::string::npos);
  EXPECT_EQ(results.size(), 2u);
  EXPECT_EQ(ev->year, 2004);
  EXPECT_EQ(ev->month, 7);
  EXPECT_EQ(ev->day, 0);
}

}  // namespace
