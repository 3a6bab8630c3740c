#include "Utilities/gavlo.hpp"

#include <array>
#include <string>
#include <string_view>

#include "Utilities/run_channels.hpp"
#include "textio/channels.hpp"
#include "textio/list_read.hpp"
#include "textio/list_write.hpp"
#include "textio/run_end.hpp"

using textio::write_list;

namespace gavlo {
namespace {

constexpr std::array<std::string_view, 7> kBlockLetters = {
    "*    GGGGG     AAA    V       V  L         OOOOO       *",
    "*   G     G   A   A   V       V  L        O     O      *",
    "*   G        A     A  V       V  L        O     O      *",
    "*   G  GGGG  AAAAAAA   V     V   L        O     O      *",
    "*   G     G  A     A    V   V    L        O     O      *",
    "*   G     G  A     A     V V     L        O     O      *",
    "*    GGGGG   A     A      V      LLLLLLL   OOOOO       *",
};

constexpr std::string_view kFrameTop = "********************************************************";
constexpr std::string_view kFrameEmpty = "*                                                      *";

void banner(std::string_view version_line) {
  write_list(kConsole, kFrameTop);
  write_list(kConsole, kFrameEmpty);
  for (std::string_view line : kBlockLetters) write_list(kConsole, line);
  write_list(kConsole, kFrameEmpty);
  write_list(kConsole, "*   Write yyymmdd_tag.tb0 files from raw ECCCdata      *");
  write_list(kConsole, kFrameEmpty);
  write_list(kConsole, "*   Station downloads to daily and 4-hourly tables     *");
  write_list(kConsole, version_line);
  write_list(kConsole, kFrameEmpty);
  write_list(kConsole, "*   Precipitation rag and temperature tag tb0 files    *");
  write_list(kConsole, kFrameEmpty);
  write_list(kConsole, kFrameTop);
  write_list(kConsole);
}

void disclaimer() {
  write_list(kConsole, "DISCLAIMER");
  write_list(kConsole, "The tables written by this program are made from the");
  write_list(kConsole, "station records exactly as they were downloaded. Missing");
  write_list(kConsole, "days are marked -999.00 and are not filled in. The");
  write_list(kConsole, "4-hourly temperatures are estimated from the daily");
  write_list(kConsole, "minimum and maximum and are not observations.");
  write_list(kConsole, "Check the tables, the run log Gavlo_info.txt and");
  write_list(kConsole, "math_output.txt before using them in a model run.");
  write_list(kConsole, "The program comes with no warranty of any kind.");
  write_list(kConsole);
  write_list(kConsole, "Use of this program is at the user's own risk.");
  write_list(kConsole, "Report problems with the station files that caused them.");
  write_list(kConsole);
}

void old_station_list_notice() {
  static constexpr std::string_view kNotice[] = {
      "Please note:",
      "The file sta_list.xyz is no longer used by this program",
      "The following are acceptable:",
      "sta_list_LL.xyz    for LatLong",
      "sta_list_UTM.xyz   for UTM",
      "sta_list_LC.xyz    for Lambert Conformal",
      "sta_list_PS.xyz    for Polar Steriographic",
      "sta_list_CT.xyz    for Cartesian",
      "",
      "These files must be created by Green kenue as xyz files",
      "complete with headers.",
      "sta_list.xyz is created by trovex.exe and is the ",
      "station list as a simple xyz file in latLong.",
      "Open this in GK, first assign LatLong",
      "If working in LatLong, open the file in GK,",
      "Assign the LL coordsystem and sanve the file as",
      "temp.xyz    <<<<<<<IMPORTANT!!!!!!!!!!!!!!!!!",
      "then take the header on temp.xyz and copy it to the top of",
      "sta_list.xyz  and save this file as  sta_list_LL.xyz",
      "",
      "If working in a non-LL coordsys convert",
      "to the desired coordinate system abd save as one of ",
      "acceptable files listed above.",
      "",
  };
  for (std::string_view line : kNotice) {
    if (line.empty()) {
      write_list(kConsole);
    } else {
      write_list(kConsole, line);
    }
  }
  textio::pause("If you have added the header hit Enter");
}

void year_head(Store& s) {
  static const std::string tildes(45, '~');
  write_list(kConsole);
  write_list(kConsole, tildes);
  write_list(kConsole, "year_now=", s.YEAR_NOW);
  write_list(kRunLog, tildes);
  write_list(kRunLog, "year_now=", s.YEAR_NOW);
}

// Every file name of a year holds the year written I4: a year past what four
// columns hold would write asterisks, and every such year the same files.
constexpr int kFirstWritableYear = -999;
constexpr int kLastWritableYear = 9999;

void refuse_unwritable_year(int year) {
  if (year >= kFirstWritableYear && year <= kLastWritableYear) return;
  const std::string line = "The year " + std::to_string(year) + " is outside " + std::to_string(kFirstWritableYear) +
                           " to " + std::to_string(kLastWritableYear) + ", the years a file name can hold";
  write_list(kConsole, line);
  textio::stop("Program aborted in gavlo: year outside -999 to 9999");
}

// Up to the year loop: the first question, the fixed texts of every table
// header, the run files, the station list and its count, the two year
// questions, the United States stations, and the store made ready.
void start_up(Store& s) {
  banner("*          Version  10         Feb. 02 2018            *");
  write_list(kConsole, "Annual or monthly events - answer a or m");
  textio::read_list(kStdin, nullptr, s.ANSWER);
  s.ANNUAL = s.ANSWER == "a" || s.ANSWER == "A";
  write_list(kConsole, s.ANNUAL ? "Creating annual tb0 files" : "Creating monthly tb0 files");

  // STARTTIME keeps the first 10 characters of the 11.
  s.COORDSYS_TEMP = "LL";
  s.SOURCEFILE = "met_stations";
  s.WRITTENBY = "Gavlo.exe";
  s.DATANAME = "daily_precip";
  s.ELLIPSOID = "WGS84";
  s.STARTTIME = "00:00:00.00";
  for (int i = 1; i <= kMaxColumns; ++i) s.STA_DATA_FLAG(i) = false;

  // A file the run writes that cannot be opened ends the run here, before any
  // year: its lines must not go to fort.N while a stale file of its name
  // stands. The problems file is never written, so its open may fail.
  textio::open(kRunLog, "Gavlo_info.txt", textio::OpenStatus::Unknown);
  textio::open(kPrecipSums, "sta_precip_sum.txt", textio::OpenStatus::Unknown);
  int ios = 0;
  textio::open(kProblems, "Gavlo_problems reading.txt", textio::OpenStatus::Unknown, &ios);
  textio::open(kMathOutput, "math_output.txt", textio::OpenStatus::Unknown);

  if (textio::exists("sta_list.xyz")) old_station_list_notice();
  choose_and_count_station_list(s);

  write_list(kConsole, "enter the start year:");
  textio::read_list(kStdin, nullptr, s.START_YEAR);
  write_list(kConsole, "enter the last year");
  textio::read_list(kStdin, nullptr, s.END_YEAR);
  refuse_unwritable_year(s.START_YEAR);
  refuse_unwritable_year(s.END_YEAR);

  USMET_STA_COUNT(s);
  allocate_station_arrays(s);
  clear_station_flags(s);
  write_list(kConsole, "Projection =", s.COORDSYS_TEMP);

  read_station_rows(s);
  if (s.NSTA_US > 0) read_us_station_rows(s);
  allocate_day_arrays(s);
}

// One year, YEAR_NOW: its data read into the store, its sums, tables and
// yearly station list written.
void convert_year(Store& s) {
  year_head(s);
  s.DATA_FLAG = false;
  s.LEAP = is_leap_year(s.YEAR_NOW);
  // Each list station's location is taken again from this year's daily file.
  for (int i = 1; i <= s.NSTA; ++i) {
    s.XSTA(i) = 0.0f;
    s.YSTA(i) = 0.0f;
  }
  yearly_preset(s);
  build_daily_file_names(s);
  read_daily_files(s);
  if (s.NSTA_US > 0) US_MET_DATA(s);
  write_precip_sum_line(s);
  refresh_projected_coordinates(s);
  if (s.DATA_FLAG) write_precip_tables(s);
  clear_for_temperature_fill(s);
  fill_temperatures(s);
  if (!s.DATA_FLAG) write_list(kConsole, "No data found for year ", s.YEAR_NOW);
  if (s.DATA_FLAG) write_temperature_tables(s);
  write_yearly_station_list(s);
}

}  // namespace

void run(Store& s) {
  start_up(s);
  for (s.YEAR_NOW = s.START_YEAR; s.YEAR_NOW <= s.END_YEAR; ++s.YEAR_NOW) {
    convert_year(s);
    if (s.YEAR_NOW == s.END_YEAR) break;  // no overflow past the largest year
  }
  banner("*          Version  10         Oct. 24, 2017           *");
  disclaimer();
}

}  // namespace gavlo

void GAVLO() {
  // Each run starts from a store of its own, which ends with it. Its arrays
  // are vectors: the store itself is about 10 KB.
  gavlo::Store store;
  gavlo::run(store);
}
