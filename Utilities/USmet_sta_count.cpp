// USMET_STA_COUNT: the United States stations of a run are those of the first
// year's combined file. Each run of lines with the same station id is one
// station; they are listed in US_met_stations.xyz, whose rows the readers
// take back as the columns after the list stations.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "Utilities/gavlo.hpp"
#include "Utilities/run_channels.hpp"
#include "Utilities/us_line.hpp"
#include "textio/channels.hpp"
#include "textio/fixed.hpp"
#include "textio/list_read.hpp"
#include "textio/list_write.hpp"
#include "textio/run_end.hpp"

using textio::write_list;

namespace gavlo {
namespace {

constexpr std::size_t kEchoWidth = 100;  // A100

// The flag arrays have one entry per column; nothing is allocated before
// this check, so a run that cannot fit is refused before any store exists.
void refuse_too_many_columns(const Store& s, std::string_view year_file, bool counted) {
  if (s.NSTA + s.NSTA_US <= kMaxColumns) return;
  std::string text = "Program aborted: more than " + std::to_string(kMaxColumns) + " station columns (" +
                     std::to_string(s.NSTA) + " in " + std::string(s.STALIST.trimmed());
  if (counted) text += " and " + std::to_string(s.NSTA_US) + " in " + std::string(year_file);
  text += ")";
  textio::stop(text);
}

}  // namespace

void USMET_STA_COUNT(Store& s) {
  // The name is the year in I4, then ".csv", as its first free-format value.
  textio::FixedText built;
  built.i(s.START_YEAR, 4).lit(".csv");
  built.finish();
  Text<60> name;
  textio::read_text(built.str(), nullptr, name);

  int ios = 0;
  textio::open(kInput, name.view(), textio::OpenStatus::Old, &ios);
  if (ios != 0) {
    write_list(kConsole, "Can`t open  ", name.sub(1, 10));
    refuse_too_many_columns(s, name.trimmed(), false);
    return;
  }
  write_list(kConsole, "found US data file ", name.sub(1, 10));
  textio::set_line_width(kInput, kUsLineCut);
  textio::open(kUsStationList, "US_met_stations.xyz", textio::OpenStatus::Unknown);

  // ENTRY(1) to (10) are the line's values; a value a line does not have
  // keeps what an earlier line left. ENTRY(20) is the previous first value.
  // No value is longer than the part of the line that is read.
  std::array<Text<kUsLineCut>, 21> ENTRY;
  UsLine line;
  std::string_view raw;
  int runs = 0;
  bool first = true;
  while (!textio::eof(kInput)) {
    textio::read_line(kInput, raw, &ios);
    if (ios != 0) write_list(kConsole, "ios= ", ios, " eof");
    const std::string_view cut = raw.substr(0, std::min(raw.size(), kUsLineCut));
    // Blanks become underscores so that only commas separate the values and
    // a name of several words stays one value.
    line.set(textio::trim_right(cut), UsLine::Mend::Blanks);
    const std::string_view shown = line.text().substr(0, kEchoWidth);
    textio::FixedRecord(kUsCountEcho).lit(shown).x(static_cast<int>(kEchoWidth - shown.size()));

    ENTRY[20] = ENTRY[1];
    line.read(&ios, ENTRY[1], ENTRY[2], ENTRY[3], ENTRY[4], ENTRY[5], ENTRY[6], ENTRY[7], ENTRY[8], ENTRY[9],
              ENTRY[10]);
    {
      textio::FixedRecord cells(kUsCountEcho);
      for (int k = 1; k <= 10; ++k) cells.a(ENTRY[k].sub(1, 10), 12);
    }

    // The title line always counts (it is taken off below) and makes the
    // list's first row.
    if (first || ENTRY[1].view() != ENTRY[20].view()) {  // same width: equal as padded texts
      first = false;
      ++runs;
      textio::FixedRecord(kUsStationList)
          .a(ENTRY[4].view(), 15)
          .a(ENTRY[3].view(), 15)
          .i(runs, 5)
          .x(5)
          .a(ENTRY[5].view(), 15)
          .a(ENTRY[1].view(), 15)
          .a(ENTRY[2].view(), 15);
    }
  }
  // A file with no line at all has no title either: no stations.
  s.NSTA_US = runs > 0 ? runs - 1 : 0;
  textio::close(kUsStationList);
  write_list(kConsole, "found ", s.NSTA_US, " US met stations");
  refuse_too_many_columns(s, name.trimmed(), true);
}

}  // namespace gavlo
