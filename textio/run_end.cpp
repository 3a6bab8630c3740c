/*
 * Turns the early ends of a run into exceptions, text and exit statuses. failure() fills in the
 * file name, or "internal" for a negative unit, through failure_message; failure_at_line adds the
 * channel's last line number; fail() throws that RunFailure, and failure_line renders it for
 * standard error.
 */
#include "textio/run_end.hpp"

#include <csignal>
#include <string>

#include "textio/channels.hpp"

namespace textio {

void stop(std::string_view text) { throw Stop{std::string(text)}; }

// with() appends unit and file; the no-memory, already-allocated and unknown-unit messages name
// neither, and any unlisted number still gets the generic message with both.
std::string failure_message(int number, int unit, std::string_view file) {
  auto with = [&](const char* what) {
    return std::string(what) + ", unit " + std::to_string(unit) + ", file " + std::string(file);
  };
  switch (number) {
    case kRecordTooLong: return with("input record too long");
    case kEndOfFile: return with("end-of-file during read");
    case kFileNotFound: return with("file not found");
    case kOpenFailure: return with("open failure");
    case kWriteError: return with("error during write");
    case kReadError: return with("error during read");
    case kNoMemory: return "insufficient virtual memory";
    case kFileNameError: return with("file name specification error");
    case kListSyntax: return with("list-directed I/O syntax error");
    case kConversionError: return with("input conversion error");
    case kAlreadyAllocated: return "allocatable array is already allocated";
    case kUnknownUnit: return "unknown unit number";
    default: return with("input/output error");
  }
}

RunFailure failure(int number, int unit) {
  return {number, failure_message(number, unit, unit < 0 ? std::string_view("internal") : file_name(unit))};
}

RunFailure failure_at_line(int number, int unit) {
  RunFailure f = failure(number, unit);
  f.message += ", line " + std::to_string(line_number(unit));
  return f;
}

void fail(int number, int unit) { throw failure(number, unit); }

std::string failure_line(const RunFailure& f) {
  return "forrtl: severe (" + std::to_string(f.number) + "): " + f.message;
}

std::string interrupted_line(int signal) {
  // A signal outside these three gets an empty name, but its number still appears.
  const char* name = signal == SIGINT ? "SIGINT" : signal == SIGTERM ? "SIGTERM" : signal == SIGHUP ? "SIGHUP" : "";
  return "Run interrupted by " + std::string(name) + " (signal " + std::to_string(signal) + ")";
}

int failure_exit_status(int number) {
  // 606 exits 94; a multiple of 256 would give 0, success, so it becomes 1.
  int s = number % 256;
  return s == 0 ? 1 : s;
}

}  // namespace textio
