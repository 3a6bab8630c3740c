#include "support/trees.hpp"

#include <gtest/gtest.h>

#include <regex>

#include "support/reference_format.hpp"

namespace testsupport {

// create_directories also makes any missing parents, so these two calls bring top, mid, work and
// tempg into being.
WorkTree::WorkTree() {
  fs::create_directories(work);
  fs::create_directories(tempg);
}

void WorkTree::put(const std::string& name, const std::string& content) const { write_file(work / name, content); }

std::string WorkTree::get(const std::string& name) const { return read_file(work / name); }

void WorkTree::put_example() const {
  // Only the top level of the example folder is walked. copy_file with its default options throws
  // when the work folder already holds a file of that name, so a second call on one tree throws
  // once the first has copied anything.
  for (const auto& e : fs::directory_iterator(fs::path(GAVLO_SOURCE_DIR) / "examples" / "work"))
    fs::copy_file(e.path(), work / e.path().filename());
}

void WorkTree::put_example_with_us_years() const {
  put_example();
  put("2010.csv", us_year_file(2010));
  put("2011.csv", us_year_file(2011));
}

namespace {

// rfind from position 0 is a prefix test, so "sta_list.txt" counts as an input and "my_sta_list"
// does not; every .csv file counts whatever its name.
bool is_input(const fs::path& p) {
  const std::string n = p.filename().string();
  return p.extension() == ".csv" || n.rfind("sta_list", 0) == 0;
}

}  // namespace

std::map<std::string, std::string> written_files(const WorkTree& t) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(t.top)) {
    if (!e.is_regular_file() || is_input(e.path())) continue;
    std::string text = read_file(e.path());
    // At each ":CreationDate" occurrence, every digit up to the next CR becomes '0', so a time
    // such as 12:34 reads 00:00 and two runs compare equal. The scan stops only at a CR or at the
    // end of the text.
    for (std::size_t at = text.find(":CreationDate"); at != std::string::npos; at = text.find(":CreationDate", at + 1))
      for (std::size_t i = at; i < text.size() && text[i] != '\r'; ++i)
        if (text[i] >= '0' && text[i] <= '9') text[i] = '0';
    // Keys are paths relative to top, so a table in tempg is keyed "tempg/..." and one written
    // beside work is keyed "mid/...".
    files[fs::relative(e.path(), t.top).string()] = text;
  }
  return files;
}

std::string us_year_file(int year) {
  const std::string y = std::to_string(year);
  return crlf({"STATION,NAME,LATITUDE,LONGITUDE,ELEVATION,DATE,PRCP,SNOW,TMAX,TMIN",
               "\"USC00011084\",\"BREWTON\",31.05,-87.05,25.9," + y + "-01-01,1.5,0.0,12.2,-1.1",
               "\"USC00011084\",\"BREWTON\",31.05,-87.05,25.9," + y + "-01-02,0.5,0.0,11.0,-2.0",
               "\"USW00013838\",\"MOBILE\",30.68,-88.24,66.0," + y + "-01-01,3.3,0.0,15.0,2.0"});
}

// resize pads with blanks or cuts: pad("#", 40) is "#" and 39 blanks, and pad("abcdef", 3) is
// "abc".
std::string pad(std::string s, std::size_t w) {
  s.resize(w, ' ');
  return s;
}

std::string f_field(float v, int w, int d) {
  std::string field = reference::f_field(v, w, d);
  if (!field.empty() && field.back() == '!') field.pop_back();  // the overflow mark: the asterisks stay
  return field;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::size_t p = 0;
  // "a\r\nb" yields {"a"} and an expectation failure at byte 3, with the trailing piece dropped;
  // empty text gives no lines.
  while (p < text.size()) {
    std::size_t e = text.find("\r\n", p);
    EXPECT_NE(e, std::string::npos) << "line without CR LF at byte " << p;
    if (e == std::string::npos) break;
    out.push_back(text.substr(p, e - p));
    p = e + 2;
  }
  return out;
}

std::vector<std::string> tb0_header(const Tb0Tables& t, bool temperature, const std::string& start) {
  std::vector<std::string> h = {
      "########################################",
      pad(":FileType tb0  ASCII  EnSim 1.0", 40),
      pad("#", 40),
      pad("# DataType               Time Series", 40),
      pad("#", 40),
      ":Application             EnSimHydrologic",
      pad(":Version                 2.1.23", 40),
      pad(":WrittenBy          Gavlo.exe", 60),
      "<creation date>",
      pad("#", 40),
      "#---------------------------------------",
      pad(":SourceFile                   met_stations", 60),
      pad("#", 40),
      pad(":Name               daily_precip", 60),
      pad("#", 40),
      pad(":Projection         " + t.code, 30),
  };
  // The coordinate lines follow the projection line: tag lines for temperature tables, rag lines
  // for precipitation tables.
  for (const auto& l : temperature ? t.tag_coordinates : t.rag_coordinates) h.push_back(l);
  std::string units = "   :ColumnUnits     ", types = "   :ColumnType      ", names = "   :ColumnName      ";
  std::string xs = "   :ColumnLocationX ", ys = "   :ColumnLocationY ", es = "   :Elevation       ";
  // Unit, type and name cells are padded to 9 and separated by one blank, while location cells are
  // appended as given with no separator. Two precipitation columns give the prefix, then "mm" and
  // 7 blanks, one blank, and "mm" and 7 blanks.
  for (std::size_t j = 0; j < t.columns.size(); ++j) {
    std::string sep = j == 0 ? "" : " ";
    units += sep + pad(temperature ? "dC" : "mm", 9);
    types += sep + pad("float", 9);
    names += sep + pad(t.columns[j].name9, 9);
    xs += t.columns[j].x;
    ys += t.columns[j].y;
    es += t.columns[j].elv;
  }
  for (const std::string& l :
       {pad("#", 40), ":StartDate          " + start, std::string(":StartTime          00:00:00.0"), pad("#", 40),
        temperature ? std::string(":UnitConversion            0.0000000")
                    : std::string(":UnitConversion            1.0000000"),
        temperature ? pad(" :DeltaT               4", 40) : pad(":DeltaT               24", 40), pad("#", 40),
        pad(":ColumnMetaData", 40), units, types, names, xs, ys, es, pad(":EndColumnMetaData", 40),
        pad(":endHeader", 40)})
    h.push_back(l);
  return h;
}

std::string without_creation_date(std::string table) {
  std::size_t a = table.find(":CreationDate");
  // Only the first such line is removed, up to and including its LF. With no LF after it, the
  // count wraps past the text's size and erase takes everything from the label on.
  if (a != std::string::npos) table.erase(a, table.find('\n', a) + 1 - a);
  return table;
}

bool is_creation_date_line(const std::string& line) {
  // regex_match must cover the whole line, so trailing blanks or a different gap between the parts
  // fail. The regex is built once, on the first call.
  static const std::regex date(R"(:CreationDate       \d{4}-\d{2}-\d{2}  \d{2}:\d{2})");
  return std::regex_match(line, date);
}

void expect_tb0(const std::string& text, const std::vector<std::string>& head, const std::vector<std::string>& rows) {
  std::vector<std::string> got = lines_of(text);
  // The size is asserted first so the loops below never index past got; in a void function a
  // failed ASSERT returns at once.
  ASSERT_EQ(got.size(), head.size() + rows.size());
  for (std::size_t i = 0; i < head.size(); ++i) {
    if (i == 8) {
      EXPECT_TRUE(is_creation_date_line(got[i])) << got[i];
    } else {
      EXPECT_EQ(got[i], head[i]) << "header line " << i + 1;
    }
  }
  // ASSERT stops at the first differing row and names it, counted from 1.
  for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(got[head.size() + i], rows[i]) << "row " << i + 1;
}

}  // namespace testsupport
