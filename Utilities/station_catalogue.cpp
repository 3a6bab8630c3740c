// The station catalogue: which station list the run uses, how many stations
// it has, their rows, the United States stations read back from their own
// list, and the yearly refresh of projected coordinates.
//
// Every file here is read on channel 99, line by line: station rows are read
// each from its own line, so a short row can never swallow the next station.
#include <string>
#include <string_view>

#include "Utilities/gavlo.hpp"
#include "Utilities/input_lines.hpp"
#include "Utilities/run_channels.hpp"
#include "textio/channels.hpp"
#include "textio/list_read.hpp"
#include "textio/list_write.hpp"
#include "textio/run_end.hpp"

using textio::write_list;

namespace gavlo {
namespace {

constexpr std::string_view kUtmList = "sta_list_UTM.xyz";
constexpr std::string_view kLcList = "sta_list_LC.xyz";
constexpr std::string_view kPsList = "sta_list_PS.xyz";
constexpr std::string_view kLlList = "sta_list_LL.xyz";
constexpr std::string_view kEndHeader = ":EndHeader";

// Lines of a file just opened on channel 99, the first without a byte-order
// mark.
class ListLines {
 public:
  // False at the end of the file.
  bool next(std::string_view& line) {
    int ios = 0;
    if (!textio::read_line(kInput, line, &ios)) return false;
    if (first_) line = without_byte_order_mark(line);
    first_ = false;
    return true;
  }
  // The next line that holds a value, as a free-format read would find it.
  bool next_nonempty(std::string_view& line) {
    while (next(line))
      if (!is_blank_line(line)) return true;
    return false;
  }

 private:
  bool first_ = true;
};

// Station lists are only read: an existing list opens as it stands, also one
// its user may not write to, while a missing one is created (and a blank name
// fails) as an "unknown" open does.
textio::OpenStatus list_open_status(std::string_view file) {
  return textio::exists(file) ? textio::OpenStatus::Old : textio::OpenStatus::Unknown;
}

// A station list line holds a few values at its start, read in free format.
// No real list comes near this width; a longer line is read in its first
// characters and costs no more memory than this.
constexpr std::size_t kListLineWidth = std::size_t{1} << 16;

// Opens a station list on channel 99; returns the open's status.
int open_list(std::string_view file, textio::OpenStatus status) {
  int ios = 0;
  textio::open(kInput, file, status, &ios);
  textio::set_line_width(kInput, kListLineWidth);
  return ios;
}

[[noreturn]] void stop_without_end_header(std::string_view file) {
  textio::stop("Program aborted: no " + std::string(kEndHeader) + " line in " + std::string(textio::trim_right(file)));
}

// The refresh of one projected list: header up to ":EndHeader", then x and y
// of every list station.
void refresh_from(Store& s, std::string_view file, std::string_view code) {
  if (!textio::exists(file)) return;
  s.COORDSYS_TEMP = code;
  if (open_list(file, textio::OpenStatus::Old) != 0) {
    write_list(kConsole, "Problems opening file:");
    write_list(kConsole, file);
    textio::stop("Program aborted @ 533");
  }
  ListLines lines;
  std::string_view line;
  int n = 0;
  Text<512> header_line = "#";
  while (header_line.sub(1, 10) != kEndHeader) {
    // Read without a status: a header that runs out ends the run with the
    // end-of-data failure, which names the file.
    if (!lines.next_nonempty(line)) textio::fail(textio::kEndOfFile, kInput);
    textio::read_line_text(kInput, line, nullptr, header_line);
    ++n;
  }
  write_list(kConsole, "Found :EndHeader at line", n);
  for (int i = 1; i <= s.NSTA; ++i) {
    textio::read_list(kInput, nullptr, s.XSTA(i), s.YSTA(i));
    write_list(kConsole, i, s.XSTA(i), s.YSTA(i));
  }
}

// The list file and its coordinate system, by which lists exist. The last
// list found wins, so LL is taken over all others and LC over UTM.
void choose_station_list(Store& s) {
  s.STALIST.clear();
  if (textio::exists(kUtmList)) {
    s.STALIST = kUtmList;
    s.COORDSYS_TEMP = "UTM";
    write_list(kConsole, "coordsys=UTM");
  }
  if (textio::exists(kLcList)) {
    s.STALIST = kLcList;
    s.COORDSYS_TEMP = "LC";
    write_list(kConsole, "LambertConformal");
  }
  if (textio::exists(kPsList)) {
    s.STALIST = kPsList;
    s.COORDSYS_TEMP = "PS";
    write_list(kConsole, "PolarSteriographic");
    textio::stop("program not configured for PolarSteriographic (yet)");
  }
  if (textio::exists(kLlList)) {
    s.STALIST = kLlList;
    s.COORDSYS_TEMP = "LL";
    write_list(kConsole, "LatLong");
  }
}

}  // namespace

void choose_and_count_station_list(Store& s) {
  choose_station_list(s);

  // Counting pass.
  write_list(kConsole, "Opening ", s.STALIST);
  int ios = open_list(s.STALIST.view(), list_open_status(s.STALIST.view()));
  if (ios != 0) {
    write_list(kConsole, s.STALIST, " not found");
    textio::stop("Program aborted @ 173");
  }

  // Header: the first value of each line is echoed; the marker is echoed as
  // ":endHeader", and that spelling is accepted too.
  ListLines lines;
  std::string_view line;
  // A line whose first value is empty echoes the value before it again.
  Text<20> first_value;
  while (first_value.sub(1, 10) != ":endHeader") {
    if (!lines.next_nonempty(line)) stop_without_end_header(s.STALIST.view());
    textio::read_text(line, &ios, first_value);
    if (first_value == kEndHeader) first_value = ":endHeader";
    write_list(kConsole, first_value);
  }

  // Every line that holds anything is a station, also the last one of a file
  // that ends without an empty line.
  int n = 0;
  while (!textio::eof(kInput)) {
    if (!lines.next(line)) break;
    if (is_blank_line(line)) continue;
    if (++n > kMaxListStations)
      textio::stop("Program aborted: " + std::string(s.STALIST.trimmed()) + " holds more than " +
                   std::to_string(kMaxListStations) + " stations");
  }
  s.NSTA = n;
  write_list(kConsole, "Found ", s.NSTA, " stations");
  textio::close(kInput);
  write_list(kConsole, s.COORDSYS_TEMP.sub(1, 2));

  // The station flags have one entry per column: a list that alone fills
  // more columns can never be converted.
  if (s.NSTA > kMaxColumns)
    textio::stop("Program aborted: " + std::string(s.STALIST.trimmed()) + " holds " + std::to_string(s.NSTA) +
                 " stations, more than the " + std::to_string(kMaxColumns) + " station columns");
}

void read_station_rows(Store& s) {
  std::string_view file;
  bool utm = false, lc = false;
  if (s.COORDSYS_TEMP.sub(1, 3) == "UTM") {
    file = kUtmList;
    utm = true;
  } else if (s.COORDSYS_TEMP.sub(1, 2) == "LC") {
    file = kLcList;
    lc = true;
  } else if (s.COORDSYS_TEMP.sub(1, 2) == "LL") {
    file = kLlList;
  } else {
    return;
  }
  int ios = open_list(file, list_open_status(file));

  // Header, up to ":EndHeader" in column 1 exactly.
  ListLines lines;
  std::string_view line;
  Text<512> header_line;
  Text<20> key_word;
  while (header_line.sub(1, 10) != kEndHeader) {
    if (!lines.next(line)) stop_without_end_header(file);
    textio::read_a(line, 60, header_line);
    write_list(kConsole, header_line.sub(1, 30));
    if (utm && header_line.sub(1, 5) == ":Zone") {
      textio::read_line_text(kInput, header_line.view(), nullptr, key_word, s.ZONE);
      write_list(kConsole, key_word, s.ZONE);
    } else if (lc) {
      // The projection parameters are read (a bad one ends the run) but the
      // tables carry only the ellipsoid.
      static constexpr std::string_view kNumericKeys[] = {":Central", ":FirstSt", ":SecondS",
                                                          ":Lattitu", ":FalseEa", ":FalseNo"};
      std::string_view key = header_line.sub(1, 8);
      for (std::string_view k : kNumericKeys) {
        if (key == k) {
          float value = 0.0f;
          textio::read_line_text(kInput, header_line.view(), nullptr, key_word, value);
        }
      }
      if (key == ":Ellipso") textio::read_line_text(kInput, header_line.view(), nullptr, key_word, s.ELLIPSOID);
    }
  }

  // One station per non-empty line. A row that does not read whole leaves
  // its remaining fields at 0 and blank.
  for (int i = 1; i <= s.NSTA; ++i) {
    s.XSTA(i) = 0.0f;
    s.YSTA(i) = 0.0f;
    s.ELV(i) = 0.0f;
    s.STANUM(i) = 0;
    s.GNAME(i).clear();
    if (lines.next_nonempty(line))
      textio::read_text(line, &ios, s.XSTA(i), s.YSTA(i), s.ELV(i), s.STANUM(i), s.GNAME(i));
    if (lc) {
      write_list(kConsole, s.XSTA(i), s.YSTA(i), s.STANUM(i));
    } else {
      write_list(kConsole, s.XSTA(i), s.YSTA(i), s.ELV(i), s.STANUM(i), s.GNAME(i));
    }
  }
  textio::close(kInput);
}

void read_us_station_rows(Store& s) {
  open_list("US_met_stations.xyz", textio::OpenStatus::Old);
  // Past the title row; then longitude, latitude, the row number, elevation
  // and the station id. A row that does not read ends the run.
  textio::read_list_unit(kInput, {}, nullptr);
  std::int32_t row = 0;
  for (int i = s.NSTA + 1; i <= s.NSTA + s.NSTA_US; ++i)
    textio::read_list(kInput, nullptr, s.XSTA(i), s.YSTA(i), row, s.ELV(i), s.GNAME(i));
}

void refresh_projected_coordinates(Store& s) {
  // Both lists are read when both exist: the LC list's coordinates and code
  // are the ones the year's tables get.
  refresh_from(s, kUtmList, "UTM");
  refresh_from(s, kLcList, "LC");
}

}  // namespace gavlo
