// Fixed-width, blank-padded texts.
//
// Widths are behaviour in this system: a station name holds 60 characters, a
// keyword 128, a file type 8. Assigning cuts a longer text and pads a shorter
// one with blanks; comparisons ignore trailing blanks.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace textio {

// A blank between values: a free-format read, and the readers that split
// their lines themselves, take a tab for a blank.
inline bool is_blank_or_tab(char c) { return c == ' ' || c == '\t'; }

// Trailing blanks do not count; a tab is not a blank here.
inline std::string_view trim_right(std::string_view s) {
  std::size_t n = s.size();
  while (n > 0 && s[n - 1] == ' ') --n;
  return s.substr(0, n);
}

inline std::size_t len_trim(std::string_view s) { return trim_right(s).size(); }

// Equal after the shorter is padded with blanks.
inline bool text_equal(std::string_view a, std::string_view b) { return trim_right(a) == trim_right(b); }

// Copies src into dst[0..width), cut or blank-padded.
inline void assign_text(char* dst, std::size_t width, std::string_view src) {
  std::size_t n = std::min(width, src.size());
  if (n > 0) std::memmove(dst, src.data(), n);  // an empty view may hold no pointer at all
  std::memset(dst + n, ' ', width - n);
}

namespace detail {

// The first and the last B of n >= B characters: two moves of a size known
// when compiled, which may overlap each other.
template <std::size_t B>
void copy_ends(char* d, const char* s, std::size_t n) {
  std::memcpy(d, s, B);
  std::memcpy(d + n - B, s + n - B, B);
}

}  // namespace detail

// Copies n characters of texts that do not overlap. Up to 128 (a field, a
// cut line) with fixed-size moves: a copy of a text's varying length is
// otherwise laid out as a library call or a string move, whose start-up
// costs more than the copy.
inline void copy_text(char* d, const char* s, std::size_t n) {
  if (n > 128) {
    std::memcpy(d, s, n);
  } else if (n >= 64) {
    detail::copy_ends<64>(d, s, n);
  } else if (n >= 32) {
    detail::copy_ends<32>(d, s, n);
  } else if (n >= 16) {
    detail::copy_ends<16>(d, s, n);
  } else if (n >= 8) {
    detail::copy_ends<8>(d, s, n);
  } else if (n >= 4) {
    detail::copy_ends<4>(d, s, n);
  } else {
    for (std::size_t i = 0; i < n; ++i) d[i] = s[i];
  }
}

template <std::size_t N>
class Text {
 public:
  static constexpr std::size_t width = N;

  Text() { std::memset(c_, ' ', N); }
  Text(std::string_view s) { assign(s); }  // NOLINT: a text is assigned like a literal
  Text(const char* s) { assign(s); }       // NOLINT
  template <std::size_t M>
  Text(const Text<M>& o) {  // NOLINT
    assign(o.view());
  }

  Text& operator=(std::string_view s) {
    assign(s);
    return *this;
  }
  Text& operator=(const char* s) {
    assign(s);
    return *this;
  }
  template <std::size_t M>
  Text& operator=(const Text<M>& o) {
    assign(o.view());
    return *this;
  }

  void assign(std::string_view s) { assign_text(c_, N, s); }
  void clear() { std::memset(c_, ' ', N); }

  std::string_view view() const { return std::string_view(c_, N); }
  std::string_view trimmed() const { return trim_right(view()); }
  std::size_t len_trim() const { return trimmed().size(); }
  bool blank() const { return len_trim() == 0; }

  // Characters i to j (1-based, inclusive), cut at the width; empty when
  // nothing of them is in the text.
  std::string_view sub(std::size_t i, std::size_t j) const {
    j = std::min(j, N);
    if (j < i || i < 1) return {};
    return std::string_view(c_ + i - 1, j - i + 1);
  }

  char* data() { return c_; }
  const char* data() const { return c_; }
  char& operator[](std::size_t i) { return c_[i]; }
  char operator[](std::size_t i) const { return c_[i]; }

  friend bool operator==(const Text& a, std::string_view b) { return text_equal(a.view(), b); }
  template <std::size_t M>
  friend bool operator==(const Text& a, const Text<M>& b) {
    return text_equal(a.view(), b.view());
  }

 private:
  char c_[N];
};

// Moves leading blanks to the end, keeping the width.
inline void left_adjust(char* s, std::size_t width) {
  std::size_t k = 0;
  while (k < width && s[k] == ' ') ++k;
  if (k == 0 || k == width) return;
  std::memmove(s, s + k, width - k);
  std::memset(s + width - k, ' ', k);
}

template <std::size_t N>
void left_adjust(Text<N>& t) {
  left_adjust(t.data(), N);
}

}  // namespace textio
