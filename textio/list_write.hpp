// Free-format (list-directed) output.
//
// Each line begins with one blank; texts go as they are, 32-bit integers in
// 12 columns, 16-bit integers in 7, flags as " T"/" F", single-precision reals
// in 15 columns (see put_list_real). A text after a number or flag gets one
// separating blank. No line passes 80 columns: an item that does not fit
// begins a new line; only a text longer than a whole line is split.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "textio/text.hpp"

namespace textio {

class ListWriter {
 public:
  explicit ListWriter(int unit);
  ~ListWriter();  // ends the last line
  ListWriter(const ListWriter&) = delete;
  ListWriter& operator=(const ListWriter&) = delete;

  ListWriter& text(std::string_view s);
  ListWriter& i32(std::int32_t v);
  ListWriter& i16(std::int16_t v);
  ListWriter& flag(bool v);
  ListWriter& real(float v);
  ListWriter& dreal(double v);

  ListWriter& operator<<(std::string_view s) { return text(s); }
  ListWriter& operator<<(const char* s) { return text(s); }
  ListWriter& operator<<(const std::string& s) { return text(s); }
  template <std::size_t N>
  ListWriter& operator<<(const Text<N>& t) {
    return text(t.view());
  }
  ListWriter& operator<<(std::int32_t v) { return i32(v); }
  ListWriter& operator<<(std::int16_t v) { return i16(v); }
  ListWriter& operator<<(bool v) { return flag(v); }
  ListWriter& operator<<(float v) { return real(v); }
  ListWriter& operator<<(double v) { return dreal(v); }

 private:
  void number_item(int width);
  void new_line();
  std::size_t column() const { return out_->size() - line_start_; }

  int unit_;
  std::string* out_;
  std::size_t line_start_;
  bool started_ = false;      // the current line has its leading blank
  bool after_number_ = false;  // the last item was a number or flag
};

// One free-format write statement: write_list(51, "year_now=", year).
template <class... Items>
void write_list(int unit, const Items&... items) {
  ListWriter w(unit);
  if constexpr (sizeof...(Items) > 0) (w << ... << items);
}

}  // namespace textio
