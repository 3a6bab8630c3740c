// Header lines of a fuzzed EnSim file, handed over as a host does: each line
// split into its keyword and the rest, the keyword lower-cased, blank and
// comment lines passed over.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/EF_ParseUtilities.hpp"
#include "support.hpp"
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

// Starts a fresh `Kind` with `init` and hands every keyword line of `text` to
// `parse`, each line split by a host whose rest text is 256 or 32768 wide and
// whose keyword lengths vary line by line with `odd`. `claim` sees each split
// line first; a line it claims (returns true) does not reach `parse`.
template <class Kind, class Rest, class Claim>
void feed_header(void (*init)(Kind&), std::int32_t (*parse)(Kind&, ensim::TextIn, std::int32_t, Rest), std::uint8_t odd,
                 std::string_view text, Claim&& claim) {
  auto k = std::make_unique<Kind>();
  HostLine hl((odd & 0x80) ? 256 : 32768);
  run_guarded([&] {
    init(*k);
    std::uint8_t n = 0;
    for_each_line(text, [&](std::string_view line) {
      if (!hl.split(line, static_cast<std::uint8_t>(odd + n++))) return;
      if (claim(hl)) return;
      parse(*k, hl.keyword, hl.keyLen, hl.rest);
    });
  });
}

template <class Kind, class Rest>
void feed_header(void (*init)(Kind&), std::int32_t (*parse)(Kind&, ensim::TextIn, std::int32_t, Rest), std::uint8_t odd,
                 std::string_view text) {
  feed_header(init, parse, odd, text, [](HostLine&) { return false; });
}

// A header target's input: the first byte picks the kind, the second is the
// host's `odd`, the rest is the header text. None for an input too short to
// hold both; otherwise the scratch folder has been entered.
struct HeaderInput {
  std::uint8_t pick = 0;
  std::uint8_t odd = 0;
  std::string_view text;
};

inline std::optional<HeaderInput> header_input(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return std::nullopt;
  enter_scratch_dir();
  return HeaderInput{data[0], data[1], as_text(data + 2, size - 2)};
}

}  // namespace fuzzsupport
