// The channel table: every file and console exchange goes through a numbered
// channel.
//
// Reading goes through a window that moves along the file (line_window.hpp),
// so memory grows neither with a file nor with a line: a line is held up to
// the channel's line width, and the rest of a longer line is passed over
// unread. Writing goes
// through one buffer per channel, flushed when it grows large, on close and at
// the end of the run (also an early end). Lines written to files end with
// CR LF; console lines end with LF.
//
// Status results (iostat): 0 success, -1 end of data, a positive failure
// number otherwise. Operations that take an `int* iostat` report through it
// when it is given and end the run with the failure when it is null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace textio {

// The longest line any read holds or passes over. No real file comes near
// it; it only keeps a stream without line ends (a device, a damaged file)
// from costing unbounded time: such a line ends the run with failure 22,
// naming the file and the line.
constexpr std::size_t kMaxRecordLength = std::size_t{1} << 24;

constexpr int kStdin = 5;    // standard input: answers to the console questions
constexpr int kConsole = 6;  // standard output, also the library's channel 6

// Process start-up, before anything else touches a file. SIGINT, SIGTERM
// and SIGHUP end the run where a record ends (an Interrupted thrown from the
// next record or read), so that every file keeps whole lines; a second
// signal ends it at once. A standard stream the caller left closed is opened
// on the null device, so that no file of the run takes its descriptor
// (console text would land inside that file). A write that cannot be
// delivered (a reader that went away, a file-size limit) becomes an error of
// that write, which the run reports as failure 38 with every other channel
// written out, instead of a signal that kills the process with its buffered
// lines.
void prepare_process();

enum class OpenStatus { Unknown, Old, Replace };

// Opens `name` (trailing blanks removed, backslashes mapped to this platform's
// separator) on `unit`, closing whatever the channel had open.
//   Unknown: creates the file when missing; an existing file keeps its
//            content until the first line is written to it.
//   Old:     the file must exist (29 otherwise).
//   Replace: as Unknown, but an existing file is emptied at once, so a file
//            that gets no line holds nothing from before the open.
// A blank name fails with 43 and creates nothing. Returns the status.
// The file the channel had open before is closed first: when its lines
// cannot be written out, the run ends with failure 38 naming that file, with
// or without `iostat` (the status is the new file's).
int open(int unit, std::string_view name, OpenStatus status, int* iostat = nullptr);

// A close whose lines cannot be written out ends the run with failure 38.
void close(int unit);
// At every end of the run, normal or early: closes every channel and never
// throws; returns every channel whose lines could not be written, in
// channel order (none when all were).
std::vector<int> close_all();
void flush_console();

// A line on standard error (a stop's text, a failure, an interrupt): waits
// for its reader as console text does, never once a signal asked the run to
// end, so that no ending is held by a reader that stopped reading.
void write_diagnostic(std::string_view line);

void rewind(int unit);
void backspace(int unit);

// True when no character remains after the read position (also when what is
// left begins with Ctrl-Z CR LF). Failure 606 for a channel that is not open.
bool eof(int unit);

bool exists(std::string_view name);
bool is_open(int unit);
std::string file_name(int unit);  // the name as given to open (or fort.N, or stdin)
// The number of the line last taken from the channel since its open or
// rewind, counting from 1; 0 before the first.
std::uint64_t line_number(int unit);

// Reads the next line (its line end removed, a CR before the LF dropped).
// Returns false at end of data (iostat -1, or failure 24 without iostat).
// A channel that is not open first opens "fort.N" with status Old.
// The view stays valid until the next operation on the channel. A line
// longer than the channel's width gives its first `width` characters; the
// next operation passes over the rest.
bool read_line(int unit, std::string_view& line, int* iostat = nullptr);

// The line width of a channel, until its next open (which sets
// kMaxRecordLength, so that a free-format read takes every value of a line):
// a reader that uses only the first characters of a line says how many.
void set_line_width(int unit, std::size_t width);

// After a line cut to the channel's width: whether the characters past the
// width are all among `blanks` (true when the line was not cut). Stops at the
// first that is not, without reading the rest of the line.
bool rest_of_line_is_blank(int unit, std::string_view blanks = " ");

// Record output: every record of a channel is laid out in place, in the
// channel's own buffer (RecordRoom in record_room.hpp does it for the record
// builders). record_begin gives room for at least n characters where the
// channel's next record goes, record_room more room as the record grows (the
// room keeps what was laid out, but may move: use the pointer it returns),
// record_end makes the first `used` characters of the room a record, with
// its line end. Nothing else may write to the channel in between. A buffer
// that has filled is written out before a record begins, never as one ends,
// so a failure to write it ends the run from the builder's constructor and
// never from its destructor.
char* record_begin(int unit, std::size_t n);
char* record_room(int unit, std::size_t n);
void record_end(int unit, std::size_t used);

// A record whose characters are all at hand.
inline void write_record(int unit, std::string_view line) {
  char* p = record_begin(unit, line.size());
  if (!line.empty()) std::memcpy(p, line.data(), line.size());
  record_end(unit, line.size());
}

// The console pause: the prompt and text with no leading blank, then one line
// is read from standard input.
void pause(std::string_view text);

}  // namespace textio
