// The three early ends of a run.
//
// A stop is a fixed one-line text and exit status kStopExitStatus; a run
// failure is one of the numbered input/output failures and exits with its
// number; an interrupt is a signal that asked the run to end and exits with
// 128 + the signal's number. All three are exceptions caught only by main(),
// which closes every channel first so that nothing already written is lost.
#pragma once

#include <string>
#include <string_view>

namespace textio {

// The status of a read that reached the end of its data before its list was
// complete; not a failure when the read asked for its status.
constexpr int kEndOfData = -1;

// The numbered input/output failures. Each number is both the status a
// statement with a status result returns and, without one, the failure that
// ends the run and its exit status; the messages are in run_end.cpp.
enum Failure : int {
  kRecordTooLong = 22,  // a line longer than any read holds or passes over
  kEndOfFile = 24,      // a read past the end of its file
  kFileNotFound = 29,   // an "old" open of a missing file
  kOpenFailure = 30,    // a folder, an unreadable file, a file that cannot be created
  kWriteError = 38,     // lines that could not be written out
  kReadError = 39,      // a file that could not be read after its open
  kNoMemory = 41,
  kFileNameError = 43,      // a blank file name
  kListSyntax = 59,         // a free-format value that is no value of its target
  kConversionError = 64,    // a number that does not fit its target
  kAlreadyAllocated = 151,  // a second allocation of an allocatable array
  kUnknownUnit = 606,       // the end-of-file test of a channel that is not open
};

// No failure of the table below exits with this status, so it always means a stop.
constexpr int kStopExitStatus = 1;

struct Stop {
  std::string text;
};

// A signal that asked the run to end (SIGINT, SIGTERM, SIGHUP), acted on
// between two records; the run exits with 128 + the signal's number.
struct Interrupted {
  int signal;
};

// The line the run ends with on standard error.
std::string interrupted_line(int signal);

struct RunFailure {
  int number;
  std::string message;  // the message of the number, channel and file filled in
};

[[noreturn]] void stop(std::string_view text);

// Failure `number` on channel `unit` (its file's name goes into the message).
[[noreturn]] void fail(int number, int unit);

// The message of failure `number` as the diagnostic line shows it.
std::string failure_message(int number, int unit, std::string_view file);

// Failure `number` on channel `unit`, as fail() throws it; a negative unit
// names no channel ("internal").
RunFailure failure(int number, int unit);

// Failure `number` in text taken from the line last read from channel
// `unit`: the channel's file and that line are named.
RunFailure failure_at_line(int number, int unit);

// The whole diagnostic line, "forrtl: severe (N): message".
std::string failure_line(const RunFailure& f);

// Exit status for a failure: the platform keeps 8 bits, and a failure must
// never look like success.
int failure_exit_status(int number);

}  // namespace textio
