// Working trees the converter runs in, and the text helpers their expected
// files are built with.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.hpp"

namespace testsupport {

// A working folder two levels down, TMP/top/mid/work, with TMP/top/tempg
// beside it: ..\ takes the precipitation tables, ..\..\tempg\ the
// temperature tables. Removed with everything in it at the end.
struct WorkTree {
  TempDir tmp;
  fs::path top = tmp.path() / "top";
  fs::path mid = top / "mid";
  fs::path work = mid / "work";
  fs::path tempg = top / "tempg";

  WorkTree();
  void put(const std::string& name, const std::string& content) const;  // a file of the working folder
  std::string get(const std::string& name) const;                       // its bytes
  // The example folder shipped with the program (examples/work): a
  // lat-long station list and daily files of three stations for 2010 and 2011.
  void put_example() const;
  // The example folder with a United States year file for 2010 and 2011
  // (us_year_file), so that a run writes every file it can write.
  void put_example_with_us_years() const;
};

// Every file a run wrote under the tree's top folder (inputs left out), by
// its path there, with the digits of the tables' creation-date lines blotted
// out: two runs of one tree give the same map.
std::map<std::string, std::string> written_files(const WorkTree& t);

// A United States year file of two stations, three lines of data.
std::string us_year_file(int year);

// `s` blank-padded or cut to `w` characters.
std::string pad(std::string s, std::size_t w);

// The Fw.d field of `v` as the program lays it out (asterisks where it
// overflows), from the reference formatter.
std::string f_field(float v, int w, int d);

// The lines of a file whose every line must end with CR LF (a failure of the
// running test names the first byte of a line that does not).
std::vector<std::string> lines_of(const std::string& text);

// One value column of a tb0 table: its name cell and its location cells as
// printed.
struct Tb0Column {
  std::string name9;
  std::string x, y, elv;
};

// What the tables of a station list state of it: the projection code, the
// coordinate-system lines of the precipitation and temperature tables, and
// the value columns.
struct Tb0Tables {
  std::string code;
  std::vector<std::string> rag_coordinates, tag_coordinates;
  std::vector<Tb0Column> columns;
};

// The whole expected header of a precipitation or temperature table starting
// on `start`; line 9, the creation date, stands as "<creation date>".
std::vector<std::string> tb0_header(const Tb0Tables& t, bool temperature, const std::string& start);

// A table without its ":CreationDate" line, the one line that tells the
// time of its run.
std::string without_creation_date(std::string table);

// True for a ":CreationDate" line of the shape the tables write.
bool is_creation_date_line(const std::string& line);

// Every line of the table `text` equal to `head` and then `rows`, the
// creation date by its shape.
void expect_tb0(const std::string& text, const std::vector<std::string>& head, const std::vector<std::string>& rows);

}  // namespace testsupport
