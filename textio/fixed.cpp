/*
 * Lays out blank runs and ends each fixed-format record; a field noted in overflow_ as too narrow
 * yields one conversion error line on standard error, after the record ends or when text is
 * finished.
 */
#include "textio/fixed.hpp"

#include <cstring>
#include <string>

#include "textio/channels.hpp"
#include "textio/format.hpp"
#include "textio/list_read.hpp"

namespace textio {

FixedFields& FixedFields::x(int n) {
  // A count of zero or less takes no room.
  if (n > 0) std::memset(line_.room(static_cast<std::size_t>(n)), ' ', static_cast<std::size_t>(n));
  return *this;
}

void FixedFields::report_overflow() const {
  // Buffered console text goes out first, so the error line follows it.
  flush_console();
  const int unit = line_.unit();
  std::string name(unit == kInternalUnit ? std::string_view("internal") : file_name(unit));
  write_diagnostic("forrtl: error (63): output conversion error, unit " + std::to_string(unit) + ", file " + name);
}

FixedRecord::FixedRecord(int unit) : FixedFields(unit) {}

FixedRecord::~FixedRecord() {
  // The line is ended before the report, which comes once per record however many fields
  // overflowed.
  line_.end();
  if (overflow_) report_overflow();
}

FixedText::FixedText() : FixedFields(buf_) {}

void FixedText::finish() const {
  if (overflow_) report_overflow();
}

}  // namespace textio
