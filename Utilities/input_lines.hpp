// What the converter's readers ask of a line of an input file.
#pragma once

#include <string_view>

#include "textio/text.hpp"

namespace gavlo {

// Editors that save as UTF-8 may put a byte-order mark before a file's first
// line; it is not part of that line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

inline std::string_view without_byte_order_mark(std::string_view first_line) {
  return first_line.starts_with(kByteOrderMark) ? first_line.substr(kByteOrderMark.size()) : first_line;
}

// A line of nothing but blanks and tabs, or of nothing at all: it holds no
// value for a free-format read.
inline bool is_blank_line(std::string_view line) {
  for (char c : line)
    if (!textio::is_blank_or_tab(c)) return false;
  return true;
}

}  // namespace gavlo
