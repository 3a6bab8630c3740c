#include "Utilities/daily_line.hpp"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gavlo {
namespace {

using textio::Target;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool splits(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

// What the field splitter must look at in a quoted field's text: the
// closing quote, characters the quote pass turns into underscores, and the
// ones that would make a value mean more than its characters (a repeat
// count, a quoted value), for which the line takes the general path.
enum Class : std::uint8_t { kPlain, kSplits, kQuote, kOther };

constexpr auto kClass = [] {
  std::array<std::uint8_t, 256> t{};
  t[static_cast<unsigned char>(' ')] = kSplits;
  t[static_cast<unsigned char>('\t')] = kSplits;
  t[static_cast<unsigned char>(',')] = kSplits;
  t[static_cast<unsigned char>('/')] = kSplits;
  t[static_cast<unsigned char>('"')] = kQuote;
  t[static_cast<unsigned char>('*')] = kOther;
  t[static_cast<unsigned char>('\'')] = kOther;
  return t;
}();

// One bit per character of a line (lines hold at most kDayLineLimit, and
// one word more keeps the shifts below simple).
constexpr std::size_t kWords = (kDayLineLimit + 63) / 64 + 1;
using Bits = std::uint64_t[kWords];

struct LineBits {
  Bits quote = {};   // "
  Bits comma = {};   // ,
  Bits blank = {};   // blank, tab, slash: with commas, what the quote pass mends
  Bits meaning = {};  // star, apostrophe: a repeat count, a quoted value
};

// The bits of the whole line are found first, sixteen characters at a time
// where the machine can, so that the walk over the fields is a walk over
// bits: a character loop that stops at each field's variable length is what
// the branch predictor keeps missing, and its loads chain from one field to
// the next.
void classify(std::string_view line, LineBits& bits) {
  const std::size_t L = line.size();
#if defined(__SSE2__)
  for (std::size_t c = 0; c < L; c += 16) {
    __m128i v;
    if (c + 16 <= L) {
      v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + c));
    } else {
      char tail[16] = {};  // zeros match nothing below
      std::memcpy(tail, line.data() + c, L - c);
      v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(tail));
    }
    auto mask = [&](__m128i m) {
      return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))) << (c % 64);
    };
    auto is = [&](char ch) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(ch)); };
    bits.quote[c / 64] |= mask(is('"'));
    bits.comma[c / 64] |= mask(is(','));
    bits.blank[c / 64] |= mask(_mm_or_si128(_mm_or_si128(is(' '), is('\t')), is('/')));
    bits.meaning[c / 64] |= mask(_mm_or_si128(is('*'), is('\'')));
  }
#else
  for (std::size_t c = 0; c < L; ++c) {
    const std::uint64_t bit = std::uint64_t{1} << (c % 64);
    switch (line[c]) {
      case '"': bits.quote[c / 64] |= bit; break;
      case ',': bits.comma[c / 64] |= bit; break;
      case ' ': case '\t': case '/': bits.blank[c / 64] |= bit; break;
      case '*': case '\'': bits.meaning[c / 64] |= bit; break;
      default: break;
    }
  }
#endif
}

// Positions of the set bits, in order; kNone after the last.
constexpr std::size_t kNone = ~std::size_t{0};
class BitWalk {
 public:
  explicit BitWalk(const std::uint64_t* words) : w_(words), cur_(words[0]) {}
  std::size_t next() {
    while (cur_ == 0) {
      if (++word_ == kWords) return kNone;
      cur_ = w_[word_];
    }
    const std::size_t p = word_ * 64 + static_cast<std::size_t>(__builtin_ctzll(cur_));
    cur_ &= cur_ - 1;
    return p;
  }

 private:
  const std::uint64_t* w_;
  std::size_t word_ = 0;
  std::uint64_t cur_;
};

// Set bits of x (without a library call where the machine has no
// instruction for it).
int ones(std::uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ULL);
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

// Set bits of w in [0, end).
int count_below(const std::uint64_t* w, std::size_t end) {
  int n = 0;
  for (std::size_t i = 0; i < end / 64; ++i) n += ones(w[i]);
  if (end % 64 != 0) n += ones(w[end / 64] & ((std::uint64_t{1} << (end % 64)) - 1));
  return n;
}

// The text a field gives its target, as the quote pass and the general read
// would give it; `buf` receives it when separators inside are mended.
std::string_view field_text(const char* a, const char* b, bool mend, char* buf) {
  if (a == b) return "a";  // "" is the value a, which no number takes
  if (!mend) return {a, static_cast<std::size_t>(b - a)};
  for (const char* p = a; p < b; ++p) buf[p - a] = splits(*p) ? '_' : *p;
  return {buf, static_cast<std::size_t>(b - a)};
}

// The status of a line that is not in the plain shape.
constexpr int kNotPlain = -1000;
constexpr std::size_t kMaxFields = 32;

// Reads the line when it begins with the fields its targets need in the
// plain shape: "text","text",... with no quote inside a field and a comma
// (or, after the last field needed, the line's end) after each. Each field
// gives its target what the quote pass and the general read would: its text
// without the blanks around it and with underscores for the separators
// inside, the letter a when it is empty (""), nothing when it is blank.
// Returns kNotPlain for any other line; the targets of the fields before
// the one that is not plain then have exactly the values the general read
// gives them again, as it reads the same fields first.
int read_plain(std::string_view line, std::span<const Target> targets) {
  const std::size_t L = line.size();
  const char* in = line.data();
  const std::size_t n = targets.size();
  if (n == 0 || n > kMaxFields) return kNotPlain;
  LineBits bits;
  classify(line, bits);

  // Between two fields stands "," : the closing quote of a field is a quote
  // with a comma and a quote after it. Those boundaries, walked in order,
  // give the fields; the commas in them separate, every other comma, blank
  // or slash stands inside a field and needs its second look.
  Bits boundary, inside;
  for (std::size_t w = 0; w + 1 < kWords; ++w) {
    const std::uint64_t comma_next = (bits.comma[w] >> 1) | (bits.comma[w + 1] << 63);
    const std::uint64_t quote_next2 = (bits.quote[w] >> 2) | (bits.quote[w + 1] << 62);
    boundary[w] = bits.quote[w] & comma_next & quote_next2;
  }
  boundary[kWords - 1] = 0;
  for (std::size_t w = 0; w < kWords; ++w) {
    const std::uint64_t separators = (boundary[w] << 1) | (w > 0 ? boundary[w - 1] >> 63 : 0);
    inside[w] = ((bits.comma[w] & ~separators) | bits.blank[w]);
  }

  // The closing quotes: the first n - 1 boundaries, then the first quote
  // after the last field opens. Each field must close after it opens, and
  // the line up to the last closing quote may hold no other quote (which
  // would make a field's text end elsewhere), and no star or apostrophe.
  std::size_t close[kMaxFields];
  BitWalk boundaries(boundary);
  if ((bits.quote[0] & 1) == 0) return kNotPlain;
  std::size_t open = 0;
  for (std::size_t i = 0; i + 1 < n; ++i) {
    close[i] = boundaries.next();
    if (close[i] == kNone || close[i] <= open) return kNotPlain;
    open = close[i] + 2;
  }
  std::size_t last = open + 1;
  while (last < L && in[last] != '"') ++last;
  if (last >= L) return kNotPlain;
  close[n - 1] = last;
  const std::size_t after = last + 1;
  if (after < L && in[after] != ',') return kNotPlain;
  if (count_below(bits.quote, after) != static_cast<int>(2 * n) || count_below(bits.meaning, after) != 0)
    return kNotPlain;

  // Several text targets may share one store cell (values read only to be
  // passed over), and only the last text a cell is given stays in it: a
  // text is assigned when the next text goes elsewhere, when the read
  // fails, or at the end.
  const Target* pending = nullptr;
  const char* pending_a = nullptr;
  const char* pending_b = nullptr;
  bool pending_mend = false;
  char buf[kDayLineLimit];
  auto settle = [&] {
    if (pending) textio::read_value(*pending, field_text(pending_a, pending_b, pending_mend, buf));
    pending = nullptr;
  };

  BitWalk specials(inside);
  std::size_t special = specials.next();
  open = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t q = close[i];
    const char* a = in + open + 1;
    const char* b = in + q;
    open = q + 2;
    bool mend = false;
    if (special < q) {
      // Blanks, commas and slashes inside a field are rare: only then is the
      // field looked at again.
      while (special < q) special = specials.next();
      while (a < b && is_blank(*a)) ++a;
      while (b > a && is_blank(b[-1])) --b;
      if (a == b) {
        // A blank field is no value: it leaves its target as it was, but
        // only when a comma follows it.
        if (i + 1 == n && after >= L) return kNotPlain;
        continue;
      }
      mend = true;
    }
    const Target& t = targets[i];
    if (t.kind == Target::Kind::Chars) {
      if (pending && (pending->p != t.p || pending->width != t.width)) settle();
      pending = &t;
      pending_a = a;
      pending_b = b;
      pending_mend = mend;
      continue;
    }
    if (int e = textio::read_value(t, field_text(a, b, mend, buf))) {
      if (!t.failed) {
        settle();
        return e;
      }
      *t.failed = true;
    }
  }
  settle();
  return 0;
}

}  // namespace

// The quote pass. Every double quote becomes a blank and an empty quoted
// field ("") becomes the one-letter value a, which a number rejects. Inside
// a quoted field, blanks, commas and slashes between its first and last
// non-blank characters become underscores: otherwise a quoted two-word name
// would count as two values and shift every field after it. Blanks that lead
// or trail inside the quotes stay, so " -1.0" still reads as -1.0.
void quote_pass(std::string_view line, char* out) {
  const std::size_t L = line.size();
  const char* in = line.data();
  std::size_t j = 0;
  // A quote that is not a field's opening one: a pair gives " a", a lone one
  // a blank. Returns the position after it.
  auto mark = [&](std::size_t q) {
    out[q] = ' ';
    if (q + 1 < L && in[q + 1] == '"') {
      out[q + 1] = 'a';
      return q + 2;
    }
    return q + 1;
  };
  while (j < L) {
    if (in[j] != '"') {
      out[j] = in[j];
      ++j;
      continue;
    }
    if (j + 1 < L && in[j + 1] == '"') {
      j = mark(j);
      continue;
    }
    out[j] = ' ';  // a field's opening quote
    std::size_t close = j + 1;
    while (close < L && in[close] != '"') ++close;
    std::size_t a = j + 1;
    if (close == L) {  // no closing quote: the rest is no field
      std::memcpy(out + a, in + a, L - a);
      break;
    }
    std::size_t b = close;
    while (a < b && is_blank(in[a])) ++a;
    while (b > a && is_blank(in[b - 1])) --b;
    for (std::size_t p = j + 1; p < close; ++p) {
      const char c = in[p];
      out[p] = splits(c) && p >= a && p < b ? '_' : c;
    }
    j = mark(close);
  }
}

int read_day_line_plain(std::string_view line, std::span<const Target> targets) {
  char clean[kDayLineLimit];
  if (line.size() > kDayLineLimit) line = line.substr(0, kDayLineLimit);
  quote_pass(line, clean);
  int st = 0;
  textio::read_list_text(std::string_view(clean, line.size()), targets, &st);
  return st;
}

int read_day_line(std::string_view line, std::span<const Target> targets) {
  if (line.size() <= kDayLineLimit) {
    const int st = read_plain(line, targets);
    if (st != kNotPlain) return st;
  }
  return read_day_line_plain(line, targets);
}

}  // namespace gavlo
