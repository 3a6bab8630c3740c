#include "Utilities/us_line.hpp"

#include <algorithm>
#include <cstring>

#include "textio/text.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gavlo {
namespace {

using Mask = unsigned __int128;

std::size_t lowest_bit(Mask m) {
  const auto lo = static_cast<std::uint64_t>(m);
  return lo != 0 ? static_cast<std::size_t>(__builtin_ctzll(lo))
                 : 64 + static_cast<std::size_t>(__builtin_ctzll(static_cast<std::uint64_t>(m >> 64)));
}

// Bit i set when an odd number of bits up to and including i are: with the
// quote marks, the characters from an opening mark up to its closing one.
Mask prefix_xor(Mask m) {
  for (int s = 1; s < 128; s *= 2) m ^= m << s;
  return m;
}

}  // namespace

// Sixteen characters at a time where the machine can: a line is mended and
// its commas, quote marks and special characters (blank, tab, slash, star)
// found in one pass, sixty-four characters to a word of each mask. The
// characters past the text are zeros, which match nothing.
void UsLine::mend_and_classify(std::size_t n, Mend mend, Bits& bits) {
  std::uint64_t comma[2] = {}, quote[2] = {}, apostrophe[2] = {}, special[2] = {};
  for (std::size_t w = 0; w * kWordChars < n; ++w) {
    for (std::size_t k = 0; k < kWordChars / kChunk; ++k) {
      char* const p = buf_ + w * kWordChars + k * kChunk;
      const std::size_t shift = k * kChunk;
#if defined(__SSE2__)
      __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(p));
      auto is = [&](char c) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(c)); };
      auto replace = [&](char from, char to) {
        const __m128i hit = is(from);
        v = _mm_or_si128(_mm_andnot_si128(hit, v), _mm_and_si128(hit, _mm_set1_epi8(to)));
      };
      if (mend != Mend::None) {
        replace(' ', '_');
        if (mend == Mend::BlanksAndSlashes) replace('/', '-');
        _mm_store_si128(reinterpret_cast<__m128i*>(p), v);
      }
      auto bits_of = [&](__m128i hit) {
        return std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(hit))} << shift;
      };
      comma[w] |= bits_of(is(','));
      quote[w] |= bits_of(is('"'));
      apostrophe[w] |= bits_of(is('\''));
      special[w] |= bits_of(_mm_or_si128(_mm_or_si128(is(' '), is('\t')), _mm_or_si128(is('/'), is('*'))));
#else
      for (std::size_t c = 0; c < kChunk; ++c) {
        if (mend != Mend::None && p[c] == ' ') p[c] = '_';
        if (mend == Mend::BlanksAndSlashes && p[c] == '/') p[c] = '-';
        const std::uint64_t bit = std::uint64_t{1} << (shift + c);
        switch (p[c]) {
          case ',': comma[w] |= bit; break;
          case '"': quote[w] |= bit; break;
          case '\'': apostrophe[w] |= bit; break;
          case ' ':
          case '\t':
          case '/':
          case '*': special[w] |= bit; break;
          default: break;
        }
      }
#endif
    }
  }
  auto mask = [](const std::uint64_t* words) { return Mask{words[0]} | Mask{words[1]} << 64; };
  bits.comma = mask(comma);
  bits.quote = mask(quote);
  bits.apostrophe = mask(apostrophe);
  bits.special = mask(special);
}

// The shape split here: values separated by single commas, each either
// unquoted, with no blank, tab, slash, star or double quote, or a whole
// value in double quotes with no quote inside; a value may be empty. A comma
// after a value only ends it, a comma where a value would begin is an empty
// value: "a," holds one value and "a,," two. The quote marks are paired from
// the masks alone, so the walk over the values is a walk over the commas.
// Any other shape leaves split_ false.
void UsLine::split_values(std::size_t n, const Bits& bits) {
  if (n == 0) {
    split_ = true;
    return;
  }
  if (bits.special != 0) return;
  const Mask in_text = n == 128 ? ~Mask{0} : (Mask{1} << n) - 1;
  const Mask quoted = prefix_xor(bits.quote);  // from an opening mark to before its closing one
  if ((quoted >> (n - 1)) & 1) return;         // a mark never closed
  const Mask sep = bits.comma & ~quoted;
  const Mask starts = ((sep << 1) | 1) & in_text;
  const Mask ends = ((sep >> 1) | (Mask{1} << (n - 1))) & in_text;
  if ((bits.quote & quoted & ~starts) != 0) return;  // an opening mark within a value
  if ((bits.quote & ~quoted & ~ends) != 0) return;   // more after a closing mark
  if ((bits.apostrophe & starts) != 0) return;       // a value quoted with apostrophes
  Mask rest = sep;
  std::size_t s = 0;
  while (count_ < kMaxTargets) {
    const bool last = rest == 0;
    const std::size_t e = last ? n : lowest_bit(rest);
    if (last && s == e) break;  // nothing after the last comma
    if (s == e) {
      values_[count_++] = {static_cast<std::uint16_t>(s), 0, false, true};
    } else if (buf_[s] == '"') {
      values_[count_++] = {static_cast<std::uint16_t>(s + 1), static_cast<std::uint16_t>(e - s - 2), true, false};
    } else {
      values_[count_++] = {static_cast<std::uint16_t>(s), static_cast<std::uint16_t>(e - s), false, false};
    }
    if (last) break;
    rest &= rest - 1;
    s = e + 1;
  }
  split_ = true;
}

void UsLine::set(std::string_view text, Mend mend) {
  count_ = 0;
  split_ = false;
  const std::size_t n = text.size();
  if (n > kMaxText) {
    text_ = text;
    return;
  }
  textio::copy_text(buf_, text.data(), n);
  std::memset(buf_ + n, 0, kWordChars - n % kWordChars);
  text_ = {buf_, n};
  Bits bits;
  mend_and_classify(n, mend, bits);
  split_values(n, bits);
}

int UsLine::read_split(std::span<const textio::Target> targets, std::size_t known) const {
  if (targets.size() > kMaxTargets) return kGeneral;
  std::size_t idx = known;
  for (std::size_t k = known; k < count_ && idx < targets.size(); ++k, ++idx) {
    const Value& v = values_[k];
    if (v.empty) continue;
    const textio::Target& t = targets[idx];
    if (t.failed) return kGeneral;
    const std::string_view s = text_.substr(v.begin, v.size);
    if (t.kind == textio::Target::Kind::Chars) {
      textio::assign_text(static_cast<char*>(t.p), t.width, s);
    } else if (v.quoted) {
      return kGeneral;
    } else if (int st = textio::read_value(t, s)) {
      return st;
    }
  }
  return idx < targets.size() ? -1 : 0;
}

int UsLine::read(std::span<const textio::Target> targets, int* iostat, std::size_t known) const {
  const int st = split_ && known <= count_ ? read_split(targets, known) : kGeneral;
  // A failure without a status is reported by the general read, which
  // ends the run the same way whichever path found it.
  if (st == kGeneral || (st != 0 && !iostat)) return textio::read_list_text(text_, targets, iostat, line_of_);
  if (iostat) *iostat = st;
  return st;
}

}  // namespace gavlo
