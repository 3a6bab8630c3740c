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
#include "textio/record_room.hpp"
#include "textio/text.hpp"

namespace textio {

class FixedFields {
 public:
  // Every field is laid out in place, inline: most of what is written is
  // short texts and short numbers.
  FixedFields& a(std::string_view t, int w) {
    if (w > 0) put_a(line_.room(static_cast<std::size_t>(w)), t, w);
    return *this;
  }
  FixedFields& a(std::string_view t) { return lit(t); }  // A: the text's own width
  template <std::size_t N>
  FixedFields& a(const Text<N>& t, int w) {
    return a(t.view(), w);
  }
  template <std::size_t N>
  FixedFields& a(const Text<N>& t) {
    return a(t.view());
  }
  FixedFields& i(std::int64_t v, int w) {
    // A field of no width holds no digit.
    if (w <= 0 || !put_i(line_.room(static_cast<std::size_t>(w)), v, w)) overflow_ = true;
    return *this;
  }
  FixedFields& f(float v, int w, int d) {
    if (w <= 0 || !put_f(line_.room(static_cast<std::size_t>(w)), v, w, d)) overflow_ = true;
    return *this;
  }
  FixedFields& x(int n);  // nX and TRn alike: n blanks
  FixedFields& lit(std::string_view s) {
    if (!s.empty()) copy_text(line_.room(s.size()), s.data(), s.size());
    return *this;
  }

  bool overflowed() const { return overflow_; }

 protected:
  explicit FixedFields(int unit) : line_(unit) {}
  explicit FixedFields(std::string& text) : line_(text) {}
  ~FixedFields() = default;
  void report_overflow() const;  // the output conversion error line

  RecordRoom line_;  // the fields go where the line goes, with no copy in between
  bool overflow_ = false;
};

// A line of a channel, laid out in the channel's own buffer.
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
  std::string_view str() const { return {line_.data(), line_.used()}; }
  void finish() const;
  template <std::size_t N>
  void into(Text<N>& t) {
    finish();
    t.assign(str());
  }

 private:
  std::string buf_;  // where line_ lays the text out (line_ only keeps its address)
};

}  // namespace textio
