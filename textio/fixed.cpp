#include "textio/fixed.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "textio/channels.hpp"
#include "textio/format.hpp"
#include "textio/list_read.hpp"

namespace textio {

FixedFields& FixedFields::x(int n) {
  if (n > 0) std::memset(room(static_cast<std::size_t>(n)), ' ', static_cast<std::size_t>(n));
  return *this;
}

void FixedFields::report_overflow() const {
  flush_console();
  std::string name(unit_ == kInternalUnit ? std::string_view("internal") : file_name(unit_));
  std::fprintf(stderr, "forrtl: error (63): output conversion error, unit %d, file %s\n", unit_, name.c_str());
  std::fflush(stderr);
}

namespace {
// Room a record starts with and grows by: a math_output.txt record is 72
// characters, a table row of 999 columns 10 000.
constexpr std::size_t kRecordRoom = 256;
}  // namespace

FixedRecord::FixedRecord(int unit) : FixedFields(unit) {
  base_ = record_begin(unit, kRecordRoom);
  cap_ = kRecordRoom;
}

void FixedRecord::grow(std::size_t n) {
  cap_ = used_ + n + kRecordRoom;
  base_ = record_room(unit_, cap_);
}

FixedRecord::~FixedRecord() {
  record_end(unit_, used_);
  if (overflow_) report_overflow();
}

FixedText::FixedText() : FixedFields(kInternalUnit) {}

void FixedText::grow(std::size_t n) {
  cap_ = used_ + n + 64;
  buf_.resize(cap_);
  base_ = buf_.data();
}

void FixedText::finish() const {
  if (overflow_) report_overflow();
}

}  // namespace textio
