#include "common/EF_KeywordTable.hpp"

#include <algorithm>

namespace ensim {

bool keyword_is(TextIn KEYWORD, std::int32_t keyLen, std::string_view literal) {
  if (keyLen <= 0) return false;
  const std::size_t n = std::min(static_cast<std::size_t>(keyLen), KEYWORD.v.size());
  const std::string_view key = textio::trim_right(KEYWORD.v.substr(0, n));
  // An all-blank compared part is never a keyword: every literal has characters.
  return !key.empty() && key == textio::trim_right(literal);
}

std::int32_t read_value_word(TextIn subString, textio::Target field) {
  const ValueWord value(subString.v);
  // An empty quoted value is a missing value, not the end of the run.
  if (value.missing() || value.word.blank()) return -1;
  const textio::Target targets[] = {field};
  textio::read_list_text(value.word.view(), targets, nullptr);
  return 1;
}

std::int32_t parse_field_keys(std::span<const FieldKey> keys, TextIn KEYWORD, std::int32_t keyLen, TextIn subString) {
  for (const FieldKey& k : keys) {
    if (keyword_is(KEYWORD, keyLen, k.literal)) return read_value_word(subString, k.field);
  }
  return 0;
}

}  // namespace ensim
