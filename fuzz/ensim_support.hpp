// Header lines of a fuzzed EnSim file, handed over as a host does: each line
// split into its keyword and the rest, the keyword lower-cased, blank and
// comment lines passed over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/EF_ParseUtilities.hpp"
#include "textio/text.hpp"

namespace fuzzsupport {

struct HostLine {
  textio::Text<128> keyword;
  std::string rest;  // as wide as the host chose
  std::int32_t keyLen = 0;

  explicit HostLine(std::size_t rest_width) : rest(rest_width, ' ') {}

  // False for a blank or comment line. `odd_len` passes keyword lengths a
  // careless host could: none at all, negative, or past the keyword's width.
  bool split(std::string_view line, std::uint8_t odd_len) {
    keyword.clear();
    rest.assign(rest.size(), ' ');
    if (ensim::SPLITLINE(line, keyword, rest) == 0 || keyword[0] == '#') return false;
    ensim::TOLOWERCASE(keyword);
    keyLen = static_cast<std::int32_t>(keyword.len_trim());
    switch (odd_len % 8) {
      case 1: keyLen = 0; break;
      case 2: keyLen = -5; break;
      case 3: keyLen = 100000; break;
      case 4: keyLen = keyLen > 1 ? keyLen - 1 : keyLen; break;
      default: break;
    }
    return true;
  }
};

// Calls `each` for every line of `text` (LF or CR LF ends; a last line
// without an end counts too).
template <class Each>
void for_each_line(std::string_view text, Each&& each) {
  while (!text.empty()) {
    std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    each(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
}

}  // namespace fuzzsupport
