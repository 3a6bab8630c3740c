// Text-line utilities and Julian day numbers of the EnSim file library.
//
// Every reader of EnSim header lines stands on these: SPLITLINE cuts a line
// into its first word and the rest, COUNTWORDS sizes the column arrays,
// TOLOWERCASE prepares keywords for the parsers' lower-case literals.
// Texts are fixed-width and blank-padded, as the files are; a caller passes
// any textio::Text<N> (or a std::string, whose current size is its width).
// None of these routines writes to a channel, opens a file or ends the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "textio/text.hpp"

namespace ensim {

// A read-only text argument of any declared width.
struct TextIn {
  std::string_view v;
  TextIn(std::string_view s) : v(s) {}    // NOLINT: any text may be passed
  TextIn(const char* s) : v(s) {}         // NOLINT
  TextIn(const std::string& s) : v(s) {}  // NOLINT
  template <std::size_t N>
  TextIn(const textio::Text<N>& t) : v(t.view()) {}  // NOLINT
};

// A text argument written in place: the caller's storage and its width.
struct TextOut {
  char* p;
  std::size_t n;
  TextOut(char* data, std::size_t width) : p(data), n(width) {}
  TextOut(std::string& s) : p(s.data()), n(s.size()) {}  // NOLINT
  template <std::size_t N>
  TextOut(textio::Text<N>& t) : p(t.data()), n(N) {}  // NOLINT

  std::string_view view() const { return std::string_view(p, n); }
  void assign(std::string_view s) const { textio::assign_text(p, n, s); }
  void left_adjust() const { textio::left_adjust(p, n); }
};

// The longest line the library looks at: a header line, a stamp text or a
// column line is cut to it without notice.
constexpr std::size_t kLineCapacity = 32768;

// Splits a header line into its first word and the rest.
//   0  blank line (tabs only counts as blank): both outputs unchanged
//   1  one part: the rest is set to blanks
//   2  two parts: the rest is left-adjusted
// A leading double-quoted string, blanks included, is one word without its
// quotes. The line may be the same text as either output.
std::int32_t SPLITLINE(TextIn line, TextOut firstWord, TextOut rest);

// SPLITLINE's cut of a line (up to kLineCapacity characters) as views over
// the line itself, for the library's own readers: no copy of the line is
// made, and a part becomes a text only where a reader stores it. A tab in a
// part still stands where SPLITLINE's outputs get a blank, so a part is read
// only through the store routines below.
struct LineSplit {
  std::int32_t result = 0;    // SPLITLINE's result
  std::string_view word;      // what SPLITLINE assigns to its first word
  bool openingQuote = false;  // an unclosed leading quote: the word's first character reads as a blank
  std::string_view rest;      // the text after the first word, the blanks before it included

  // As SPLITLINE writes its first word and its rest.
  void store_word(TextOut out) const;
  void store_rest(TextOut out) const;
  // The rest as it reaches a value text by way of a 32768-character rest:
  // left-adjusted first, so its leading blanks never count against the
  // value text's width.
  void store_rest_as_value(TextOut out) const;
};
LineSplit split_line(std::string_view line);

// The line as tab removal, left-adjusting and trimming leave it: from its
// first to its last character that is neither a blank nor a tab.
std::string_view trim_blanks_and_tabs(std::string_view line);

// The last slash-separated component of a file name (a blank splits too, a
// backslash does not). 1 root set, 0 blank name (root unchanged).
std::int32_t EXTRACTFILENAMEROOT(TextIn fileName, TextOut root);

// The number of maximal runs of characters other than blank and tab; quotes
// and commas are ordinary characters.
std::int32_t COUNTWORDS(TextIn line);

// In place, up to the trimmed length; each returns whether anything changed.
bool DETAB(TextOut LINE);        // tab -> blank
bool DESLASH(TextOut LINE);      // slash and character 28 -> blank
bool TOLOWERCASE(TextOut LINE);  // A-Z -> a-z, nothing else

// True when every character of the trimmed text is a digit, '.', '-' or '+'
// (a blank text included). Looks at single characters only, not their order.
bool ISNUMBER(TextIn STR);

// Julian Day Number of a Gregorian date (Fliegel and Van Flandern, in 32-bit
// arithmetic with division truncating toward zero). Out-of-range months and
// days enter the formula unchanged.
std::int32_t JDATE(std::int32_t year, std::int32_t month, std::int32_t day);

// JDATE's formula in 64-bit arithmetic, which no 32-bit fields overflow: the
// same number wherever JDATE's own steps do not wrap, for the library's day
// arithmetic on dates of any fields.
std::int64_t julian_day_number(std::int64_t year, std::int64_t month, std::int64_t day);

// The Gregorian date of a Julian Day Number.
void GDATE(std::int32_t dayNumber, std::int32_t& year, std::int32_t& month, std::int32_t& day);

}  // namespace ensim
