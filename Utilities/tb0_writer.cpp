// The tb0 table writer: the year's daily precipitation tables ("rag") and
// 4-hourly temperature tables ("tag"), one per year or one per month.
//
// The hydrological model and the suite's header parsers read these files
// column by column, so every width below is part of the format: the header
// texts keep their trailing blanks, and a shorter value is right-aligned in
// its field (which is what puts ":SourceFile"'s value in column 31 and gives
// the temperature ":DeltaT" line its leading blank).
#include <algorithm>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "Utilities/gavlo.hpp"
#include "Utilities/run_channels.hpp"
#include "textio/channels.hpp"
#include "textio/fixed.hpp"
#include "textio/format.hpp"
#include "textio/list_write.hpp"
#include "textio/run_end.hpp"

namespace gavlo {
namespace {

enum class Kind { Precip, Temperature };

// Everything that differs between the two kinds of table.
struct KindInfo {
  std::string_view directory;
  std::string_view suffix;
  std::string_view units;
  std::string_view stop_text;
  std::string_view opened;
  std::string_view closed;
  std::size_t shown_name;  // characters of the name in the console lines
  float unit_conversion;
  // The ":DeltaT" text is stored blank-padded to delta_width and written A40:
  // the temperature text is one column narrower, so its line begins with a
  // blank and its "4" stands under the precipitation line's "4".
  std::string_view delta_t;
  std::size_t delta_width;
};

constexpr KindInfo kPrecip = {
    .directory = "..\\",
    .suffix = "_rag.tb0",
    .units = "mm",
    .stop_text = "in write_r2c @ 450",
    .opened = "Opened unit",
    .closed = "Closed unit",
    .shown_name = 16,
    .unit_conversion = 1.0f,
    .delta_t = ":DeltaT               24",
    .delta_width = 40,
};
constexpr KindInfo kTemperature = {
    .directory = "..\\..\\tempg\\",
    .suffix = "_tag.tb0",
    .units = "dC",
    .stop_text = "in write_r2c @ 857",
    .opened = "Opened unit=",
    .closed = "Closed unit ",
    .shown_name = 28,
    .unit_conversion = 0.0f,
    .delta_t = ":DeltaT               4",
    .delta_width = 39,
};

const KindInfo& info(Kind k) { return k == Kind::Precip ? kPrecip : kTemperature; }

// The coordinate system as each kind reads it. The two kinds have always
// tested the code differently: the temperature tables also take the long
// lat-long spellings, want "UTM" exactly, and give a Lambert conformal table
// no coordinate lines. Tables in use follow these rules, so they stay.
bool is_latlong(Kind k, const Text<10>& code) {
  std::string_view c = code.view();
  if (k == Kind::Precip) return c.substr(0, 2) == "LL";
  return c.substr(0, 7) == "LATLONG" || c.substr(0, 7) == "LatLong" || c.substr(0, 2) == "LL";
}

bool is_utm(Kind k, const Text<10>& code) {
  if (k == Kind::Precip) return code.view().substr(0, 3) == "UTM";
  return code == "UTM";
}

bool is_lambert(Kind k, const Text<10>& code) { return k == Kind::Precip && code.view().substr(0, 2) == "LC"; }

// Months 1 to 9 as "0" and one digit, 10 to 12 as two digits.
void put_month(textio::FixedFields& f, int m) {
  if (m < 10) {
    f.lit("0").i(m, 1);
  } else {
    f.i(m, 2);
  }
}

void build_names(Store& s, Kind k, int nfiles) {
  const KindInfo& ki = info(k);
  for (int i = 1; i <= nfiles; ++i) {
    textio::FixedText name;
    name.lit(ki.directory).i(s.YEAR_NOW, 4);
    if (nfiles == 1) {
      name.lit("0101");
    } else {
      put_month(name, i);
      name.lit("01");
    }
    name.lit(ki.suffix);
    name.into(s.OUTFLN(i));

    textio::FixedText date;
    date.i(s.YEAR_NOW, 4);
    if (nfiles == 1) {
      date.lit("/01/01");
    } else {
      date.lit("/");
      put_month(date, i);
      date.lit("/01");
    }
    date.into(s.STARTDATE(i));
  }
}

// A40 line of a fixed header text.
void header_line(std::string_view text) { textio::FixedRecord(kTable).a(Text<40>(text), 40); }

// A20 key followed by an A10 value.
void key_a10(std::string_view key, const Text<10>& value) { textio::FixedRecord(kTable).a(key, 20).a(value, 10); }

void two_digits(char* p, int v) {
  p[0] = static_cast<char>('0' + v / 10 % 10);
  p[1] = static_cast<char>('0' + v % 10);
}

void creation_date_line() {
  // The local clock, read anew for every table (each of a year's twelve
  // monthly tables too): the date as yyyymmdd, the hours and minutes.
  std::time_t now = std::time(nullptr);
  std::tm lt{};
  localtime_r(&now, &lt);
  char cday[8];
  char time[4];
  int year = lt.tm_year + 1900;
  two_digits(cday, year / 100);
  two_digits(cday + 2, year % 100);
  two_digits(cday + 4, lt.tm_mon + 1);
  two_digits(cday + 6, lt.tm_mday);
  two_digits(time, lt.tm_hour);
  two_digits(time + 2, lt.tm_min);
  std::string_view d(cday, 8), t(time, 4);
  textio::FixedRecord(kTable)
      .a(":CreationDate       ", 20)
      .a(d.substr(0, 4), 4)
      .lit("-")
      .a(d.substr(4, 2), 2)
      .lit("-")
      .a(d.substr(6, 2), 2)
      .x(2)
      .a(t.substr(0, 2), 2)
      .lit(":")
      .a(t.substr(2, 2), 2);
}

// Key, then the first nine characters of each column's text, one blank
// between cells and none after the last.
template <class Cell>
void text_cells(std::string_view key, int n, Cell cell) {
  textio::FixedRecord r(kTable);
  r.a(key, 20);
  for (int j = 1; j <= n; ++j) {
    if (j > 1) r.x(1);
    r.a(cell(j).substr(0, 9), 9);
  }
}

template <class Cell>
void number_cells(std::string_view key, int n, int d, Cell cell) {
  textio::FixedRecord r(kTable);
  r.a(key, 20);
  for (int j = 1; j <= n; ++j) r.f(cell(j), 10, d);
}

void write_header(Store& s, Kind k, int table) {
  const KindInfo& ki = info(k);
  const int n = s.columns();

  header_line("########################################");
  header_line(":FileType tb0  ASCII  EnSim 1.0");
  header_line("#");
  header_line("# DataType               Time Series");
  header_line("#");
  header_line(":Application             EnSimHydrologic");
  header_line(":Version                 2.1.23");
  textio::FixedRecord(kTable).a(":WrittenBy          ", 20).a(s.WRITTENBY, 40);
  creation_date_line();
  header_line("#");
  header_line("#---------------------------------------");
  textio::FixedRecord(kTable).a(":SourceFile         ", 20).a(s.SOURCEFILE, 40);
  header_line("#");
  textio::FixedRecord(kTable).a(":Name               ", 20).a(s.DATANAME, 40);
  header_line("#");
  key_a10(":Projection         ", s.COORDSYS_TEMP);
  const bool latlong = is_latlong(k, s.COORDSYS_TEMP);
  if (latlong || is_utm(k, s.COORDSYS_TEMP) || is_lambert(k, s.COORDSYS_TEMP))
    key_a10(":Ellipsoid          ", s.ELLIPSOID);
  if (!latlong && is_utm(k, s.COORDSYS_TEMP)) key_a10(":Zone               ", s.ZONE);
  header_line("#");
  key_a10(":StartDate          ", s.STARTDATE(table));
  key_a10(":StartTime          ", s.STARTTIME);
  header_line("#");
  textio::FixedRecord(kTable).a(":UnitConversion     ", 20).f(ki.unit_conversion, 16, 7);
  Text<40> delta;
  delta.assign(ki.delta_t);
  textio::FixedRecord(kTable).a(delta.view().substr(0, ki.delta_width), 40);
  header_line("#");
  header_line(":ColumnMetaData");

  text_cells("   :ColumnUnits     ", n, [&](int j) { return s.COLUMN_UNITS(j).view(); });
  text_cells("   :ColumnType      ", n, [&](int j) { return s.COLUMN_TYPE(j).view(); });
  text_cells("   :ColumnName      ", n, [&](int j) { return s.GNAME(j).view(); });
  const int dloc = latlong ? 4 : 0;
  number_cells("   :ColumnLocationX ", n, dloc, [&](int j) { return s.XSTA(j); });
  number_cells("   :ColumnLocationY ", n, dloc, [&](int j) { return s.YSTA(j); });
  number_cells("   :Elevation       ", n, 0, [&](int j) { return s.ELV(j); });

  header_line(":EndColumnMetaData");
  header_line(":endHeader");
}

// Rows first..last of OUTARRAY, each 20 blanks and one F10.2 per column.
// OUTARRAY keeps each column's steps together while a row takes one step of
// every column, so rows are gathered a block at a time: each column is then
// read a cache line at a time, not one value (and one memory page) per row.
void write_rows(const Store& s, int first, int last) {
  constexpr int kBlockRows = 8;
  const int n = s.columns();
  const auto& out = s.OUTARRAY;
  std::vector<float> block(static_cast<std::size_t>(kBlockRows) * static_cast<std::size_t>(n > 0 ? n : 0));
  for (int k0 = first; k0 <= last; k0 += kBlockRows) {
    const int rows = std::min(kBlockRows, last - k0 + 1);
    for (int j = 1; j <= n; ++j)
      for (int r = 0; r < rows; ++r) block[static_cast<std::size_t>(r * n + j - 1)] = out(k0 + r, j);
    for (int r = 0; r < rows; ++r) {
      textio::FixedRecord rec(kTable);
      rec.x(20);
      const float* row = block.data() + static_cast<std::size_t>(r * n);
      for (int j = 0; j < n; ++j) rec.f(row[j], 10, 2);
    }
  }
}

void row_range(const Store& s, Kind k, int table, int nfiles, int& first, int& last) {
  if (nfiles == 1) {
    first = 1;
    last = s.MAX_LINES;
  } else {
    first = s.LEAP ? SL_DAY[static_cast<std::size_t>(table - 1)] : S_DAY[static_cast<std::size_t>(table - 1)];
    last = s.LEAP ? EL_DAY[static_cast<std::size_t>(table - 1)] : E_DAY[static_cast<std::size_t>(table - 1)];
  }
  if (k == Kind::Temperature) {
    first = nfiles == 1 ? 1 : 6 * first - 5;
    last = 6 * last;
  }
}

void write_tables(Store& s, Kind k) {
  const KindInfo& ki = info(k);
  const int nfiles = s.ANNUAL ? 1 : kMaxTables;
  build_names(s, k, nfiles);
  for (int j = 1; j <= s.columns(); ++j) {
    s.COLUMN_UNITS(j) = ki.units;
    s.COLUMN_TYPE(j) = "float";
  }

  for (int i = 1; i <= nfiles; ++i) {
    const Text<80>& name = s.OUTFLN(i);
    int ios = 0;
    textio::open(kTable, name.view(), textio::OpenStatus::Unknown, &ios);
    if (ios != 0) {
      textio::write_list(textio::kConsole, "Error opening ", name, " on unit=", kTable);
      textio::write_list(textio::kConsole, "ios = ", ios);
      textio::write_list(textio::kConsole);
      textio::stop(ki.stop_text);
    }
    std::string_view shown = name.view().substr(0, ki.shown_name);
    textio::write_list(textio::kConsole);
    textio::write_list(textio::kConsole, ki.opened, kTable, " filename=", shown);

    write_header(s, k, i);
    int first = 0, last = 0;
    row_range(s, k, i, nfiles, first, last);
    write_rows(s, first, last);

    textio::close(kTable);
    textio::write_list(kRunLog, ki.closed, kTable, " Filename=  ", shown);
    textio::write_list(textio::kConsole, ki.closed, kTable, " Filename=  ", shown);
  }
}

}  // namespace

void write_precip_tables(Store& s) { write_tables(s, Kind::Precip); }

void write_temperature_tables(Store& s) { write_tables(s, Kind::Temperature); }

}  // namespace gavlo
