#include "common/EF_TimeStamp.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "common/EF_KeywordTable.hpp"
#include "textio/channels.hpp"
#include "textio/list_read.hpp"
#include "textio/list_write.hpp"
#include "textio/run_end.hpp"

namespace ensim {

void INITTIMESTAMP(TimeStamp& stamp) { stamp = TimeStamp{}; }

void INITFRAMERECORD(FrameRecord& frame) {
  INITTIMESTAMP(frame.stamp);
  frame.frameSpare1 = 0;
  frame.frameSpare2 = 0;
  frame.frameTag.clear();
}

namespace {

constexpr int kLogUnit = 98;  // the host's log

// The work text of PARSETIMESTAMP and the part of it still to be read.
struct StampText {
  textio::Text<32768> line;
  std::size_t n = 0;

  // Position (from 1) of the first `c` among the characters still to read.
  std::size_t find(char c) const {
    std::size_t p = line.view().substr(0, n).find(c);
    return p == std::string_view::npos ? 0 : p + 1;
  }
  // Characters i to j as a 128-character field text, as the reads see them.
  textio::Text<128> field(std::size_t i, std::size_t j) const { return textio::Text<128>(line.sub(i, j)); }
  // Drops characters 1 to p and the blanks that follow them.
  void cut_after(std::size_t p) {
    std::string_view keep = line.sub(p + 1, n);
    textio::assign_text(line.data(), line.width, keep);
    textio::left_adjust(line);
    n = line.len_trim();
  }
};

StampText& stamp_text() {
  static StampText t;
  return t;
}

// A date or hour that is no number means the file is damaged: the run cannot
// place the frame in time, so it says which date it last understood and ends.
[[noreturn]] void invalid_stamp(const TimeStamp& stamp, std::string_view stop_text) {
  textio::write_list(kLogUnit, "Invalid time stamp in an r2c file");
  textio::write_list(kLogUnit, "Last valid:", stamp.year, stamp.month, stamp.day);
  textio::write_list(kLogUnit, stop_text);
  textio::write_list(textio::kConsole, "Invalid time stamp in an r2c file");
  textio::write_list(textio::kConsole, "Last valid:", stamp.year, stamp.month, stamp.day);
  textio::stop(stop_text);
}

void read_checked(const textio::Text<128>& text, std::int32_t& field, const TimeStamp& stamp,
                  std::string_view stop_text) {
  int st = 0;
  textio::read_text(text.view(), &st, field);
  if (st != 0) invalid_stamp(stamp, stop_text);
}

void read_unchecked(const textio::Text<128>& text, std::int32_t& field) {
  textio::read_text(text.view(), nullptr, field);
}

}  // namespace

std::int32_t PARSETIMESTAMP(TimeStamp& stamp, TextIn text) {
  StampText& w = stamp_text();
  w.line = text.v;
  DETAB(w.line);
  textio::left_adjust(w.line);
  w.n = w.line.len_trim();

  // A stamp without a slash is a time alone: the date stays as it was.
  if (std::size_t p = w.find('/'); p > 0) {
    read_checked(w.field(1, p - 1), stamp.year, stamp, "Program aborted in EF_module @ 1412");
    w.cut_after(p);

    p = w.find('/');
    if (p == 0) return 0;
    read_checked(w.field(1, p - 1), stamp.month, stamp, "Program aborted in EF_module @ 1434");
    w.cut_after(p);

    p = w.find(' ');
    if (p == 0) return 0;  // a date without a time is not a stamp
    read_checked(w.field(1, p - 1), stamp.day, stamp, "Program aborted in EF_module @ 1451");
    w.cut_after(p);
  }

  std::size_t p = w.find(':');
  if (p == 0) return 0;
  read_checked(w.field(1, p - 1), stamp.hour, stamp, "Program aborted in EF_module @ 1472");
  w.cut_after(p);

  textio::Text<128> minute;
  if (std::size_t q = w.find(':'); q > 0) {
    minute = w.field(1, q - 1);
    w.cut_after(q);
  } else {
    minute = w.field(1, w.n);
    w.line.clear();
    w.n = 0;
  }
  read_unchecked(minute, stamp.minute);
  if (w.n == 0) return 1;

  if (std::size_t d = w.find('.'); d > 0) {
    read_unchecked(w.field(d + 1, w.n), stamp.fraction);
    textio::Text<128> seconds = w.field(1, d - 1);
    textio::left_adjust(seconds);
    read_unchecked(seconds, stamp.second);
  } else {
    read_unchecked(w.field(1, w.n), stamp.second);
  }
  return 1;
}

std::int32_t PARSEFRAMELINE(FrameRecord& frame, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  if (!keyword_is(KEYWORD, keyLen, ":frame")) return 0;

  static textio::Text<128> word;
  static textio::Text<32768> rest;

  // An empty quoted number ("") counts as a missing one, as in the header
  // parsers.
  if (SPLITLINE(subString.view(), word, rest) == 0 || word.blank()) return -1;
  read_unchecked(word, frame.frameNumber);
  subString.assign(rest.view());

  if (SPLITLINE(subString.view(), word, rest) == 0 || word.blank()) return -1;
  read_unchecked(word, frame.frameNumber2);
  subString.assign(rest.view());

  // The stamp is quoted in the file, so date and time come as one word; an
  // unquoted stamp arrives as its date alone and stops short.
  if (SPLITLINE(subString.view(), word, rest) == 0) return -1;
  return PARSETIMESTAMP(frame.stamp, word) == 0 ? -1 : 1;
}

namespace {

// Julian day numbers are 32-bit; fields beyond this bound would overflow the
// formula, so such stamps are counted with the same formula in 64 bits.
constexpr std::int32_t kJdateSafe = 1'000'000;

bool jdate_safe(const TimeStamp& s) {
  auto ok = [](std::int32_t v) { return v >= -kJdateSafe && v <= kJdateSafe; };
  return ok(s.year) && ok(s.month) && ok(s.day);
}

std::int64_t jdate64(std::int64_t y, std::int64_t m, std::int64_t d) {
  const std::int64_t t = (m - 14) / 12;
  const std::int64_t a = 1461 * (y + 4800 + t) / 4;
  const std::int64_t b = 367 * (m - 2 - 12 * t) / 12;
  const std::int64_t c = 3 * ((y + 4900 + t) / 100) / 4;
  return d - 32075 + a + b - c;
}

std::int64_t day_number(const TimeStamp& s) {
  if (jdate_safe(s)) return JDATE(s.year, s.month, s.day);
  return jdate64(s.year, s.month, s.day);
}

}  // namespace

std::int32_t TIMESPANHOURS(const TimeStamp& from, const TimeStamp& to) {
  const std::int64_t hours = (day_number(to) - day_number(from)) * 24 +
                             (static_cast<std::int64_t>(to.hour) - from.hour);
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(hours, lo, hi));
}

}  // namespace ensim
