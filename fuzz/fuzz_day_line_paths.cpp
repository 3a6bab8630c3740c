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

struct Values {
  gavlo::DayValues v;
  textio::Text<20> junk = "preset";
  gavlo::LayoutTargets targets;

  Values(bool newer, std::uint8_t preset) : targets(newer, v, junk) {
    v.x = v.y = static_cast<float>(preset);
    v.year = v.month = v.day = static_cast<std::int16_t>(preset);
  }
};

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool same(const Values& p, const Values& q) {
  const gavlo::DayValues &a = p.v, &b = q.v;
  return same_bits(a.x, b.x) && same_bits(a.y, b.y) && same_bits(a.max, b.max) && same_bits(a.min, b.min) &&
         same_bits(a.precip, b.precip) && a.year == b.year && a.month == b.month && a.day == b.day &&
         a.max_failed == b.max_failed && a.min_failed == b.min_failed && a.precip_failed == b.precip_failed &&
         p.junk.view() == q.junk.view();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const bool newer = (data[0] & 1) != 0;
  std::string_view line = fuzzsupport::as_text(data + 1, size - 1);
  if (line.size() > gavlo::kDayLineLimit) line = line.substr(0, gavlo::kDayLineLimit);
  Values fast(newer, data[0]), general(newer, data[0]);
  const int st_fast = gavlo::read_day_line(line, fast.targets.span());
  const int st_general = gavlo::read_day_line_general(line, general.targets.span());
  if (st_fast != st_general || !same(fast, general)) std::abort();
  return 0;
}
