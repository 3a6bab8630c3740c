#include "textio/fixed.hpp"

#include <cstdio>
#include <cstring>
#include <string>

#include "textio/channels.hpp"
#include "textio/format.hpp"
#include "textio/list_read.hpp"

namespace textio {

void FixedFields::spill() {
  if (used_ == 0) return;
  out_->append(block_, used_);
  used_ = 0;
}

char* FixedFields::room_after_spill(std::size_t n) {
  spill();
  if (block_ && n <= kBlock) {
    used_ = n;
    return block_;
  }
  out_->append(n, ' ');
  return out_->data() + (out_->size() - n);
}

FixedFields& FixedFields::a(std::string_view t, int w) {
  if (w > 0) put_a(room(static_cast<std::size_t>(w)), t, w);
  return *this;
}

FixedFields& FixedFields::a(std::string_view t) { return lit(t); }

FixedFields& FixedFields::i_any(std::int64_t v, int w) {
  if (w <= 0) {
    overflow_ = true;  // no field holds a digit
  } else if (!put_i(room(static_cast<std::size_t>(w)), v, w)) {
    overflow_ = true;
  }
  return *this;
}

FixedFields& FixedFields::f_any(float v, int w, int d) {
  if (w <= 0) {
    overflow_ = true;
  } else if (!put_f(room(static_cast<std::size_t>(w)), v, w, d)) {
    overflow_ = true;
  }
  return *this;
}

FixedFields& FixedFields::x(int n) {
  if (n > 0) std::memset(room(static_cast<std::size_t>(n)), ' ', static_cast<std::size_t>(n));
  return *this;
}

FixedFields& FixedFields::lit(std::string_view s) {
  if (!s.empty()) std::memcpy(room(s.size()), s.data(), s.size());
  return *this;
}

void FixedFields::report_overflow() const {
  flush_console();
  std::string name(unit_ == kInternalUnit ? std::string_view("internal") : file_name(unit_));
  std::fprintf(stderr, "forrtl: error (63): output conversion error, unit %d, file %s\n", unit_, name.c_str());
  std::fflush(stderr);
}

FixedRecord::FixedRecord(int unit) : FixedFields(&begin_record(unit), unit) { block_ = storage_; }

FixedRecord::~FixedRecord() {
  spill();
  end_record(unit_);
  if (overflow_) report_overflow();
}

FixedText::FixedText() : FixedFields(&buf_, kInternalUnit) {}

void FixedText::finish() const {
  if (overflow_) report_overflow();
}

}  // namespace textio
