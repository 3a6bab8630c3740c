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

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "Utilities/area_Gavlo.hpp"
#include "textio/list_read.hpp"
#include "textio/text.hpp"

namespace gavlo {

// The line's text (trailing blanks removed) must be at most this long.
constexpr std::size_t kDayLineLimit = 511;

// The quote pass. `out` receives line.size() characters.
void quote_pass(std::string_view line, char* out);

// One data line's values on their way into the store. Targets that a line
// does not reach keep what they were given before the read, exactly as the
// store cells would.
struct DayValues {
  float x = 0.0f;
  float y = 0.0f;
  std::int16_t year = 0;
  std::int16_t month = 0;
  std::int16_t day = 0;
  float max = DAILY_PRESET;
  float min = DAILY_PRESET;
  float precip = DAILY_PRESET;
  bool max_failed = false;
  bool min_failed = false;
  bool precip_failed = false;
};

constexpr int kNewLayoutValues = 24;
constexpr int kOldLayoutValues = 20;
static_assert(kNewLayoutValues == kOldLayoutValues + 4, "the newer layout adds x, y and two values");

// The targets of one layout, in the order of the line's values. The newer
// layout is the older one with x, y and two more values in front; the texts
// a line passes over all go to `junk`. A daily cell whose own value is not a
// number is marked and left at its preset; the read goes on, so one missing
// value does not cost the day its other values.
struct LayoutTargets {
  std::array<textio::Target, kNewLayoutValues> t{};
  int count = 0;

  LayoutTargets(bool newer, DayValues& v, textio::Text<20>& junk) {
    auto skip = [&] { t[count++] = textio::target(junk); };
    auto daily = [&](float& cell, bool& failed) {
      textio::Target tg = textio::target(cell);
      tg.failed = &failed;
      t[count++] = tg;
    };
    if (newer) {
      t[count++] = textio::target(v.x);
      t[count++] = textio::target(v.y);
      skip();
      skip();
    }
    skip();
    t[count++] = textio::target(v.year);
    t[count++] = textio::target(v.month);
    t[count++] = textio::target(v.day);
    skip();
    daily(v.max, v.max_failed);
    skip();
    daily(v.min, v.min_failed);
    for (int n = 0; n < 11; ++n) skip();
    daily(v.precip, v.precip_failed);
  }
  LayoutTargets(const LayoutTargets&) = delete;
  LayoutTargets& operator=(const LayoutTargets&) = delete;
  std::span<const textio::Target> span() const { return {t.data(), static_cast<std::size_t>(count)}; }
};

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
  struct FieldBounds;  // where each field of a plain line lies
  // The fast path: a line of the plain shape, read in place.
  int read_fast(std::string_view line) const;
  int give(const FieldBounds& fields) const;

  std::span<const textio::Target> targets_;
  Step steps_[kMaxTargets];
  std::size_t count_ = 0;  // 0: every line is read the general way
};

// The same with the plan made for this one line.
int read_day_line(std::string_view line, std::span<const textio::Target> targets);

// The general path, which takes any line: the quote pass and the general
// free-format read. What the fast path must agree with (tests compare the two).
int read_day_line_general(std::string_view line, std::span<const textio::Target> targets);

}  // namespace gavlo
