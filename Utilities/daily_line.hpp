// One data line of a daily climate file, read into its layout's targets.
//
// The weather service quotes every field, and a quoted two-word name must
// stay one value, so a line first goes through the quote pass (quote marks
// to blanks, an empty field to the letter a, separators inside a field to
// underscores) and is then read free-format. A full year is 999 stations x
// 366 such lines, so the common shape of a line, every field quoted and
// followed by a comma, is split in place, from bit masks of its quotes and
// separators, without building the cleaned line; any other line takes the
// quote pass and the general read. Both give the targets the same values
// and the same status.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "textio/list_read.hpp"

namespace gavlo {

// The line's text (trailing blanks removed) must be at most this long.
constexpr std::size_t kDayLineLimit = 511;

// The quote pass. `out` receives line.size() characters.
void quote_pass(std::string_view line, char* out);

// Reads data lines into one layout's targets, with the plan of the
// targets made once: which are numbers, and which runs of them are texts
// passed over into one shared cell (only the last text of such a run stays
// in the cell, so only that field is looked at closely).
class DayLineReader {
 public:
  explicit DayLineReader(std::span<const textio::Target> targets);
  // One data line (at most kDayLineLimit characters); the status is that of
  // textio::read_list_text.
  int read(std::string_view line) const;

 private:
  struct Step {
    std::uint8_t first, last;  // targets first..last
    bool text;                 // a run of text targets sharing one cell
  };
  static constexpr std::size_t kMaxTargets = 32;
  int read_plain(std::string_view line) const;

  std::span<const textio::Target> targets_;
  Step steps_[kMaxTargets];
  std::size_t count_ = 0;  // 0: every line is read the general way
};

// The same with the plan made for this one line.
int read_day_line(std::string_view line, std::span<const textio::Target> targets);

// The same, always through the quote pass and the general read: what
// read_day_line must agree with (tests compare the two).
int read_day_line_plain(std::string_view line, std::span<const textio::Target> targets);

}  // namespace gavlo
