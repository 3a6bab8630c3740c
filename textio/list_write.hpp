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

#include "textio/format.hpp"
#include "textio/record_room.hpp"
#include "textio/text.hpp"

namespace textio {

class ListWriter {
 public:
  explicit ListWriter(int unit);
  ~ListWriter();  // ends the last line
  ListWriter(const ListWriter&) = delete;
  ListWriter& operator=(const ListWriter&) = delete;

  ListWriter& text(std::string_view s);
  ListWriter& i32(std::int32_t v) { return integer(v, 12); }
  ListWriter& i16(std::int16_t v) { return integer(v, 7); }
  ListWriter& flag(bool v);
  ListWriter& real(float v) {
    number_item(kListRealWidth);
    put_list_real(line_.room(kListRealWidth), v);
    return *this;
  }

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

 private:
  void put(std::string_view s);
  // The leading blank of a line, or a new line when the item does not fit.
  void number_item(int width) {
    if (started_ && fits(static_cast<std::size_t>(width))) {
      after_number_ = true;
      return;
    }
    start_number_item();
  }
  void start_number_item();
  ListWriter& integer(std::int32_t v, int width) {
    number_item(width);
    put_i(line_.room(static_cast<std::size_t>(width)), v, width);
    return *this;
  }
  void leading_blank();
  void new_line();
  // No line passes kLineWidth columns, but for a text longer than a whole line.
  static constexpr std::size_t kLineWidth = 80;
  bool fits(std::size_t n) const { return column() + n <= kLineWidth; }
  std::size_t column() const { return line_.used(); }

  // Items are laid out where the line goes, in the channel's own buffer.
  RecordRoom line_;
  bool started_ = false;       // the current line has its leading blank
  bool after_number_ = false;  // the last item was a number or flag
};

// One free-format write statement: write_list(51, "year_now=", year).
template <class... Items>
void write_list(int unit, const Items&... items) {
  ListWriter w(unit);
  if constexpr (sizeof...(Items) > 0) (w << ... << items);
}

}  // namespace textio
