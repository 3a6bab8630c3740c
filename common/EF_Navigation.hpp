// Moving through an EnSim file that the host has opened on a channel:
// skipping the header, counting data lines, loading r2c grids; and the small
// tests a host makes on file names and answers.
//
// The library opens and closes no file; these routines only move the
// channel's position.
#pragma once

#include <cstdint>

#include "common/EF_ParseUtilities.hpp"
#include "common/EF_Records.hpp"

namespace ensim {

// Reads up to and including the header-end line (":endHeader" in any case,
// after optional indenting; blank, # and other keyword lines are passed
// over). A data line met first ends the header as well, and is consumed.
// When the file ends first, the channel is left at its end.
void GOTOSTARTOFDATA(std::int32_t unit);

// From the start of the file: skips the header and counts the lines after it
// that are neither blank nor comments. Leaves the channel at the end of the
// file. In a file without a header-end line the header ends at its first
// data line, which is not counted.
std::int32_t COUNTDATALINESAFTERHEADER(std::int32_t unit);

// With the channel just after the header: allocates VAL of attributes 1 to
// attCount with xCount x yCount values each and reads the grids, one after
// the other, yCount rows of xCount values (a row may run over several lines).
// When the line after the header begins with #, one comment line is skipped
// before every grid. A second call on the same record ends the run with
// failure 151; the end of the file before a grid's first line with 24.
void LOADATTRIBUTEDATA(EnSimParam& header, std::int32_t xCount, std::int32_t yCount, std::int32_t unit);

// By the last three characters of the trimmed name, in any case: no dot
// needed. A name shorter than three characters is neither.
bool ISFILETYPER2C(TextIn fileName);
bool ISFILETYPETB0(TextIn fileName);

// True when the text's first character is y or t, in any case (yes, true);
// a leading blank makes it false.
bool GETBOOLEAN(TextIn text);

}  // namespace ensim
