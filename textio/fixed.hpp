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
  FixedFields& i(std::int64_t v, int w);
  FixedFields& f(float v, int w, int d);
  FixedFields& x(int n);  // nX and TRn alike: n blanks
  FixedFields& lit(std::string_view s);

  bool overflowed() const { return overflow_; }
  std::string& buffer() { return *out_; }

 protected:
  FixedFields(std::string* out, int unit) : out_(out), unit_(unit) {}
  void report_overflow() const;  // the output conversion error line

  std::string* out_;
  int unit_;
  bool overflow_ = false;
};

class FixedRecord : public FixedFields {
 public:
  explicit FixedRecord(int unit);
  ~FixedRecord();
  FixedRecord(const FixedRecord&) = delete;
  FixedRecord& operator=(const FixedRecord&) = delete;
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
