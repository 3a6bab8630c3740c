// The lines of the combined United States year files, split once into the
// values a free-format read of them sees and given to targets from there.
//
// Both readers of a year file turn a line's blanks into underscores before
// they read it, so its values are separated by commas alone: the common line
// (quoted texts, plain numbers, empty values) is split by looking for commas
// and closing quote marks, and any other shape takes the general free-format
// read of the same text. Either way every target gets what that read gives.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "textio/list_read.hpp"

namespace gavlo {

// A year-file line is read with A128: nothing past its 128th character is seen.
constexpr std::size_t kUsLineCut = 128;

class UsLine {
 public:
  // The most targets one read takes.
  static constexpr std::size_t kMaxTargets = 16;
  // The longest text that is split (a line's read part); a longer one
  // takes the general read.
  static constexpr std::size_t kMaxText = kUsLineCut;

  // What the readers change in a line before they read it.
  enum class Mend : std::uint8_t {
    None,
    Blanks,            // blanks become underscores
    BlanksAndSlashes,  // and slashes hyphens
  };

  UsLine() = default;
  // Texts taken from the lines of channel `line_of`: a read failure that ends
  // the run names its file and the line last read from it.
  explicit UsLine(int line_of) : line_of_(line_of) {}

  // Takes a copy of the text, mended. A text longer than kMaxText is taken
  // as it is, unmended, and must outlive the reads.
  void set(std::string_view text, Mend mend = Mend::None);
  // The text the reads take.
  std::string_view text() const { return text_; }

  // A free-format read of the text into `targets`: the same values, status
  // and failures as textio::read_list_text. The first `known` targets are
  // known to hold already what the read gives them: an earlier read of the
  // same text into them succeeded.
  int read(std::span<const textio::Target> targets, int* iostat, std::size_t known = 0) const;
  template <class... T>
  int read(int* iostat, T&... targets) const {
    const textio::Target ts[] = {textio::target(targets)...};
    return read(ts, iostat);
  }
  template <class... T>
  int reread(std::size_t known, int* iostat, T&... targets) const {
    const textio::Target ts[] = {textio::target(targets)...};
    return read(ts, iostat, known);
  }

  // False when the text takes the general read.
  bool split() const { return split_; }

 private:
  static constexpr std::size_t kChunk = 16;
  static constexpr std::size_t kWordChars = 64;  // characters to a word of a mask
  using Mask = unsigned __int128;                // one bit per character of the text
  static_assert(kMaxText <= 128);
  static constexpr int kGeneral = 1000;  // not a status: the read takes the general path

  struct Value {
    std::uint16_t begin = 0;
    std::uint16_t size = 0;
    bool quoted = false;
    bool empty = false;  // two commas in a row: the target keeps its value
  };
  // Where the characters the split looks for are.
  struct Bits {
    Mask comma = 0, quote = 0, apostrophe = 0, special = 0;
  };

  void mend_and_classify(std::size_t n, Mend mend, Bits& bits);
  void split_values(std::size_t n, const Bits& bits);
  // The status, or kGeneral.
  int read_split(std::span<const textio::Target> targets, std::size_t known) const;

  int line_of_ = textio::kInternalUnit;
  std::string_view text_;
  bool split_ = false;
  std::size_t count_ = 0;
  std::array<Value, kMaxTargets> values_{};
  alignas(kChunk) char buf_[kMaxText + kWordChars];
};

}  // namespace gavlo
