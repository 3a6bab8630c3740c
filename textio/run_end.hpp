// The two early ends of a run.
//
// A stop is a fixed one-line text and exit status 0; a run failure is one of
// the numbered input/output failures and exits with its number. Both are
// exceptions caught only by main(), which closes every channel first so that
// nothing already written is lost.
#pragma once

#include <string>
#include <string_view>

namespace textio {

struct Stop {
  std::string text;
};

struct RunFailure {
  int number;
  std::string message;  // the message of the number, channel and file filled in
};

[[noreturn]] void stop(std::string_view text);

// Failure `number` on channel `unit` (its file's name goes into the message).
[[noreturn]] void fail(int number, int unit);

// The message of failure `number` as the diagnostic line shows it.
std::string failure_message(int number, int unit, std::string_view file);

// The whole diagnostic line, "forrtl: severe (N): message".
std::string failure_line(const RunFailure& f);

// Exit status for a failure: the platform keeps 8 bits, and a failure must
// never look like success.
int failure_exit_status(int number);

}  // namespace textio
