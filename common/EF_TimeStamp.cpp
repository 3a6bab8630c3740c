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

// The part of a stamp text still to be read, as a view over the caller's
// text: tabs read as blanks, and it never begins or ends with either.
struct StampText {
  std::string_view left;

  explicit StampText(std::string_view text) : left(trim_blanks_and_tabs(text.substr(0, kLineCapacity))) {}

  std::size_t n() const { return left.size(); }
  // Position (from 1) of the first `c` among the characters still to read;
  // a blank is found where a tab stands too.
  std::size_t find(char c) const {
    for (std::size_t i = 0; i < left.size(); ++i)
      if (left[i] == c || (c == ' ' && left[i] == '\t')) return i + 1;
    return 0;
  }
  // Characters i to j as a 128-character field text, as the reads see them.
  textio::Text<128> field(std::size_t i, std::size_t j) const {
    textio::Text<128> t(j < i ? std::string_view() : left.substr(i - 1, j - i + 1));
    DETAB(t);
    return t;
  }
  // Drops characters 1 to p and the blanks that follow them.
  void cut_after(std::size_t p) { left = trim_blanks_and_tabs(left.substr(p)); }
};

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
  StampText w(text.v);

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
    minute = w.field(1, w.n());
    w.left = {};
  }
  read_unchecked(minute, stamp.minute);
  if (w.n() == 0) return 1;

  if (std::size_t d = w.find('.'); d > 0) {
    read_unchecked(w.field(d + 1, w.n()), stamp.fraction);
    textio::Text<128> seconds = w.field(1, d - 1);
    textio::left_adjust(seconds);
    read_unchecked(seconds, stamp.second);
  } else {
    read_unchecked(w.field(1, w.n()), stamp.second);
  }
  return 1;
}

std::int32_t PARSEFRAMELINE(FrameRecord& frame, TextIn KEYWORD, std::int32_t keyLen, TextOut subString) {
  if (!keyword_is(KEYWORD, keyLen, ":frame")) return 0;

  // An empty quoted number ("") counts as a missing one, as in the header
  // parsers.
  const ValueWord number(subString.view());
  if (number.missing() || number.word.blank()) return -1;
  read_unchecked(number.word, frame.frameNumber);
  number.pass_rest(subString);

  const ValueWord number2(subString.view());
  if (number2.missing() || number2.word.blank()) return -1;
  read_unchecked(number2.word, frame.frameNumber2);
  number2.pass_rest(subString);

  // The stamp is quoted in the file, so date and time come as one word; an
  // unquoted stamp arrives as its date alone and stops short.
  const ValueWord stamp(subString.view());
  if (stamp.missing()) return -1;
  return PARSETIMESTAMP(frame.stamp, stamp.word) == 0 ? -1 : 1;
}

std::int32_t TIMESPANHOURS(const TimeStamp& from, const TimeStamp& to) {
  const std::int64_t days =
      julian_day_number(to.year, to.month, to.day) - julian_day_number(from.year, from.month, from.day);
  const std::int64_t hours = days * 24 + (static_cast<std::int64_t>(to.hour) - from.hour);
  constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::clamp(hours, lo, hi));
}

}  // namespace ensim
