// The header keyword parser contract, shared by every parser of the library.
//
// A parser gets the lower-cased keyword, how many of its characters count
// (`keyLen`) and the value text, and answers:
//    1  its keyword (or a base parser's), value stored
//    0  nobody down its chain knows the keyword; nothing changed or written
//   -1  its keyword, but the value is missing or invalid
// Keywords are compared exactly against lower-case literals, trailing blanks
// ignored, so a host must lower-case them first (TOLOWERCASE).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/EF_ParseUtilities.hpp"
#include "textio/list_read.hpp"
#include "textio/text.hpp"

namespace ensim {

// True when the first keyLen characters of KEYWORD equal the literal, the
// shorter padded with blanks. keyLen 0 or less compares nothing and matches
// no literal; a keyLen past the keyword's width counts as its width.
bool keyword_is(TextIn KEYWORD, std::int32_t keyLen, std::string_view literal);

// A parser's value word: the first word of a value text (as SPLITLINE gives
// it, cut to the 128 characters of a parser's value word), and the text after
// it, which a keyword of several words passes on with pass_rest.
struct ValueWord {
  LineSplit parts;
  textio::Text<128> word;

  explicit ValueWord(std::string_view valueText) : parts(split_line(valueText)) {
    if (parts.result != 0) parts.store_word(word);
  }
  bool missing() const { return parts.result == 0; }
  // Leaves the text after the word in the caller's value text, cut to its
  // width. The parts point into that text, so they are stale afterwards.
  void pass_rest(TextOut subString) const { parts.store_rest_as_value(subString); }
};

// Takes the value word of `subString` (SPLITLINE, first word of 128
// characters) and reads it, free format and without a status, into `field`:
// a number that cannot be read ends the run. Returns -1 when the value text
// holds no word, or only an empty quoted one (""), and then stores nothing;
// else 1 (a word that begins with a comma or slash leaves the field as it was).
std::int32_t read_value_word(TextIn subString, textio::Target field);

// One keyword of a parser and the field its value word is read into.
struct FieldKey {
  std::string_view literal;
  textio::Target field;
};

// Tries the keywords in table order: 0 when none matches, else the result of
// read_value_word for the first that does.
std::int32_t parse_field_keys(std::span<const FieldKey> keys, TextIn KEYWORD, std::int32_t keyLen, TextIn subString);

}  // namespace ensim
