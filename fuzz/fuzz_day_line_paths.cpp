// The two ways a daily data line is read must agree: the split of a plainly
// quoted line straight into the targets, and the quote pass followed by the
// general free-format read. The first byte picks the layout and the targets'
// starting values; the rest is the line. Any difference in the status, a
// value, a failed-value mark or the passed-over text aborts.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "Utilities/daily_line.hpp"
#include "support.hpp"
#include "textio/list_read.hpp"

namespace {

using textio::Target;

struct Values {
  float x = 0, y = 0, max = 0, min = 0, precip = 0;
  std::int16_t year = 0, month = 0, day = 0;
  bool max_failed = false, min_failed = false, precip_failed = false;
  textio::Text<20> junk;
  Target t[24];
  int count = 0;

  Values(bool newer, std::uint8_t preset) {
    x = y = static_cast<float>(preset);
    max = min = precip = -9999.9f;
    year = month = day = static_cast<std::int16_t>(preset);
    junk = "preset";
    auto skip = [&] { t[count++] = textio::target(junk); };
    auto daily = [&](float& cell, bool& failed) {
      Target tg = textio::target(cell);
      tg.failed = &failed;
      t[count++] = tg;
    };
    if (newer) {
      t[count++] = textio::target(x);
      t[count++] = textio::target(y);
      skip();
      skip();
    }
    skip();
    t[count++] = textio::target(year);
    t[count++] = textio::target(month);
    t[count++] = textio::target(day);
    skip();
    daily(max, max_failed);
    skip();
    daily(min, min_failed);
    for (int n = 0; n < 11; ++n) skip();
    daily(precip, precip_failed);
  }
  std::span<const Target> span() const { return {t, static_cast<std::size_t>(count)}; }
};

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool same(const Values& a, const Values& b) {
  return same_bits(a.x, b.x) && same_bits(a.y, b.y) && same_bits(a.max, b.max) && same_bits(a.min, b.min) &&
         same_bits(a.precip, b.precip) && a.year == b.year && a.month == b.month && a.day == b.day &&
         a.max_failed == b.max_failed && a.min_failed == b.min_failed && a.precip_failed == b.precip_failed &&
         a.junk.view() == b.junk.view();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool newer = (data[0] & 1) != 0;
  std::string_view line = fuzzsupport::as_text(data + 1, size - 1);
  if (line.size() > gavlo::kDayLineLimit) line = line.substr(0, gavlo::kDayLineLimit);
  Values fast(newer, data[0]), plain(newer, data[0]);
  const int st_fast = gavlo::read_day_line(line, fast.span());
  const int st_plain = gavlo::read_day_line_plain(line, plain.span());
  if (st_fast != st_plain || !same(fast, plain)) std::abort();
  return 0;
}
