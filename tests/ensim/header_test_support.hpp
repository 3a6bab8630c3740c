// Helpers for the header parser tests: a host's call of a parser, and the
// console lines a call writes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "textio/channels.hpp"
#include "textio/run_end.hpp"
#include "textio/text.hpp"

namespace headertest {

// Records hold a 1000-entry attribute list: keep them off the stack.
template <class T>
std::unique_ptr<T> fresh() {
  return std::make_unique<T>();
}

// The value text a host hands over: the rest of the line, blank-padded.
using Rest = textio::Text<256>;

// Calls a parser as a host does after lower-casing: the keyword, its trimmed
// length and the rest of the line.
template <class Parser, class Rec>
std::int32_t call(Parser parser, Rec& rec, std::string_view keyword, Rest& subString) {
  const textio::Text<128> key(keyword);
  return parser(rec, key, static_cast<std::int32_t>(key.len_trim()), subString);
}

// Column parsers read the value text only and get it whole; header parsers
// may rewrite it and get a blank-padded copy.
template <class Parser, class Rec>
std::int32_t call(Parser parser, Rec& rec, std::string_view keyword, std::string_view rest) {
  if constexpr (std::is_invocable_v<Parser, Rec&, const textio::Text<128>&, std::int32_t, std::string_view>) {
    const textio::Text<128> key(keyword);
    return parser(rec, key, static_cast<std::int32_t>(key.len_trim()), rest);
  } else {
    Rest sub(rest);
    return call(parser, rec, keyword, sub);
  }
}

// Standard output written while `body` runs.
template <class F>
std::string console_of(F body) {
  textio::flush_console();
  ::testing::internal::CaptureStdout();
  body();
  textio::flush_console();
  return ::testing::internal::GetCapturedStdout();
}

// Runs `body` and returns the number of the run failure it ends with (0 if none).
template <class F>
int failure_of(F body) {
  try {
    body();
  } catch (const textio::RunFailure& f) {
    return f.number;
  }
  return 0;
}

}  // namespace headertest
