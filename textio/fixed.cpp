#include "textio/fixed.hpp"

#include <cstdio>
#include <string>

#include "textio/channels.hpp"
#include "textio/format.hpp"
#include "textio/list_read.hpp"

namespace textio {

FixedFields& FixedFields::a(std::string_view t, int w) {
  put_a(*out_, t, w);
  return *this;
}

FixedFields& FixedFields::a(std::string_view t) {
  out_->append(t);
  return *this;
}

FixedFields& FixedFields::i(std::int64_t v, int w) {
  if (!put_i(*out_, v, w)) overflow_ = true;
  return *this;
}

FixedFields& FixedFields::f(float v, int w, int d) {
  if (!put_f(*out_, v, w, d)) overflow_ = true;
  return *this;
}

FixedFields& FixedFields::x(int n) {
  if (n > 0) out_->append(static_cast<std::size_t>(n), ' ');
  return *this;
}

FixedFields& FixedFields::lit(std::string_view s) {
  out_->append(s);
  return *this;
}

void FixedFields::report_overflow() const {
  flush_console();
  std::string name(unit_ == kInternalUnit ? std::string_view("internal") : file_name(unit_));
  std::fprintf(stderr, "forrtl: error (63): output conversion error, unit %d, file %s\n", unit_, name.c_str());
  std::fflush(stderr);
}

FixedRecord::FixedRecord(int unit) : FixedFields(&begin_record(unit), unit) {}

FixedRecord::~FixedRecord() {
  end_record(unit_);
  if (overflow_) report_overflow();
}

FixedText::FixedText() : FixedFields(&buf_, kInternalUnit) {}

void FixedText::finish() const {
  if (overflow_) report_overflow();
}

}  // namespace textio
