// Fixed-format output: a record built field by field.
//
//   FixedRecord(52).a("sum", 3).i(year, 5).f(sum, 10, 2);
//
// builds one line on channel 52 (ended when the object goes out of scope).
// FixedText does the same into a text value (file names). A field too narrow
// for its value is filled with asterisks and, once per record, the output
// conversion error line goes to standard error; the run goes on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "textio/format.hpp"
#include "textio/text.hpp"

namespace textio {

class FixedFields {
 public:
  FixedFields& a(std::string_view t, int w);
  FixedFields& a(std::string_view t);  // A: the text's own width
  template <std::size_t N>
  FixedFields& a(const Text<N>& t, int w) {
    return a(t.view(), w);
  }
  template <std::size_t N>
  FixedFields& a(const Text<N>& t) {
    return a(t.view());
  }
  // Short numbers in short fields, most of what is written, are laid out
  // here in place; every other field takes the general path.
  FixedFields& i(std::int64_t v, int w) {
    if (block_ && used_ + 16 <= kBlock && detail::put_i_short(block_ + used_, v, w)) {
      used_ += static_cast<std::size_t>(w);
      return *this;
    }
    return i_any(v, w);
  }
  FixedFields& f(float v, int w, int d) {
    if (d == 2 && block_ && used_ + 16 <= kBlock && detail::put_f2_short(block_ + used_, v, w)) {
      used_ += static_cast<std::size_t>(w);
      return *this;
    }
    return f_any(v, w, d);
  }
  FixedFields& x(int n);  // nX and TRn alike: n blanks
  FixedFields& lit(std::string_view s);

  bool overflowed() const { return overflow_; }
  std::string& buffer() {
    spill();
    return *out_;
  }

 protected:
  FixedFields(std::string* out, int unit) : out_(out), unit_(unit) {}
  void report_overflow() const;  // the output conversion error line
  // Room for the next n characters of the record. With a block, fields are
  // laid out there and reach the string a block at a time, not one by one.
  char* room(std::size_t n) {
    if (block_ && used_ + n <= kBlock) {
      char* p = block_ + used_;
      used_ += n;
      return p;
    }
    return room_after_spill(n);
  }
  char* room_after_spill(std::size_t n);
  FixedFields& i_any(std::int64_t v, int w);
  FixedFields& f_any(float v, int w, int d);
  void spill();  // the block's characters to the string

  static constexpr std::size_t kBlock = 512;
  std::string* out_;
  int unit_;
  bool overflow_ = false;
  char* block_ = nullptr;
  std::size_t used_ = 0;
};

class FixedRecord : public FixedFields {
 public:
  explicit FixedRecord(int unit);
  ~FixedRecord();
  FixedRecord(const FixedRecord&) = delete;
  FixedRecord& operator=(const FixedRecord&) = delete;

 private:
  char storage_[kBlock];
};

// An internal write: the fields fill the text from its first column and the
// rest of the text is blank.
class FixedText : public FixedFields {
 public:
  FixedText();
  ~FixedText() = default;
  std::string_view str() const { return buf_; }
  void finish() const;
  template <std::size_t N>
  void into(Text<N>& t) {
    finish();
    t.assign(buf_);
  }

 private:
  std::string buf_;
};

}  // namespace textio
