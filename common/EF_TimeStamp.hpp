// Time stamps of r2c grid files and the ":frame" lines that carry them.
//
// A stamp is written  yyyy/mm/dd hh:mm:ss.fff ; a frame line is
//   :Frame  12  12  "2004/01/01 12:00:00.000"
#pragma once

#include <cstdint>

#include "common/EF_ParseUtilities.hpp"
#include "textio/text.hpp"

namespace ensim {

// Every field is stored as read, without a range check: an hour of 24 or a
// month of 13 comes through unchanged. `fraction` is the integer written
// after the point of the seconds (".500" gives 500, ".5" gives 5).
struct TimeStamp {
  std::int32_t year = 0;
  std::int32_t month = 0;
  std::int32_t day = 0;
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  std::int32_t fraction = 0;
};

// The stamp comes first so a frame can be passed wherever a stamp is wanted.
struct FrameRecord {
  TimeStamp stamp;
  std::int32_t frameNumber = 0;
  std::int32_t frameNumber2 = 0;  // the line's second integer, kept as read
  std::int32_t frameSpare1 = 0;
  std::int32_t frameSpare2 = 0;
  textio::Text<5> frameTag;
};

void INITTIMESTAMP(TimeStamp& stamp);

// Clears the stamp, the spares and the tag; the two frame numbers stay.
void INITFRAMERECORD(FrameRecord& frame);

// Reads a stamp text into `stamp`. The date part is optional (a text without
// a slash is a time alone); seconds and the fraction are optional.
//   1  the hour and the minutes were read
//   0  the text stops short of them; fields read so far keep their new
//      values, the others their old ones
// A year, month, day or hour that is no integer writes "Invalid time stamp in
// an r2c file" and the last valid date to channel 98 (the host's log) and the
// console, and stops the run. Minutes, seconds or a fraction that are no
// integer end the run with the read failure.
std::int32_t PARSETIMESTAMP(TimeStamp& stamp, TextIn text);

// Header keyword parser for ":frame" lines: frame number, second integer and
// the stamp (in double quotes, so that date and time arrive as one word).
//   1   all three stored
//   0   not ":frame"; nothing changed
//  -1   a word is missing or the stamp stops short; what was stored stays
// On return `subString` holds the text after the last integer read: on a
// whole line, the quoted stamp.
std::int32_t PARSEFRAMELINE(FrameRecord& frame, TextIn KEYWORD, std::int32_t keyLen, TextOut subString);

// Whole hours from `from` to `to` (negative when `to` is earlier), counted
// from the Julian day numbers of the two dates and their hours; minutes,
// seconds and fractions do not count. A span beyond the 32-bit range is
// held at the range's end.
std::int32_t TIMESPANHOURS(const TimeStamp& from, const TimeStamp& to);

}  // namespace ensim
