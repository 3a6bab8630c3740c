#include "Utilities/daily_line.hpp"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace gavlo {
namespace {

using textio::Target;

using textio::is_blank_or_tab;
bool splits(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }

// One bit per character of a line (lines hold at most kDayLineLimit, and
// one word more keeps the shifts below simple).
constexpr std::size_t kWords = (kDayLineLimit + 63) / 64 + 1;
using Bits = std::uint64_t[kWords];

// What a plain field is checked for: its closing quote; blanks, tabs,
// commas and slashes, which the quote pass mends to underscores inside a
// field; stars and apostrophes, which would make a value mean more than its
// characters (a repeat count, a quoted value), so that the line takes the
// general path.
struct LineBits {
  Bits quote = {};   // "
  Bits comma = {};   // ,
  Bits inside = {};  // blank, tab, slash
  Bits stop = {};    // quote, star, apostrophe
};

// The bits of the whole line are found first, sixteen characters at a time
// where the machine can, so that the walk over the fields is a walk over
// bits: a character loop that stops at each field's variable length is what
// the branch predictor keeps missing, and its loads chain from one field to
// the next.
void classify(std::string_view line, LineBits& bits) {
  const std::size_t L = line.size();
  for (std::size_t w = 0; w * 64 < L; ++w) {
    // Sixty-four characters; the last ones of the line over zeros, which
    // match nothing below.
    const char* p = line.data() + w * 64;
    char tail[64];
    if (L - w * 64 < 64) {
      std::memset(tail, 0, sizeof tail);
      std::memcpy(tail, p, L - w * 64);
      p = tail;
    }
#if defined(__SSE2__)
    std::uint64_t quote = 0, comma = 0, inside = 0, other = 0;
    for (int k = 0; k < 4; ++k) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      auto is = [&](char ch) { return _mm_cmpeq_epi8(v, _mm_set1_epi8(ch)); };
      auto mask = [&](__m128i m) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(m))) << (16 * k);
      };
      quote |= mask(is('"'));
      comma |= mask(is(','));
      inside |= mask(_mm_or_si128(_mm_or_si128(is(' '), is('\t')), is('/')));
      other |= mask(_mm_or_si128(is('*'), is('\'')));
    }
#else
    std::uint64_t quote = 0, comma = 0, inside = 0, other = 0;
    for (std::size_t c = 0; c < 64; ++c) {
      const std::uint64_t bit = std::uint64_t{1} << c;
      switch (p[c]) {
        case '"': quote |= bit; break;
        case ',': comma |= bit; break;
        case ' ':
        case '\t':
        case '/': inside |= bit; break;
        case '*':
        case '\'': other |= bit; break;
        default: break;
      }
    }
#endif
    bits.quote[w] = quote;
    bits.comma[w] = comma;
    bits.inside[w] = inside;
    bits.stop[w] = quote | other;
  }
}

constexpr std::size_t kNone = ~std::size_t{0};

// The first set bit at or after position p, or kNone.
std::size_t next_bit(const std::uint64_t* w, std::size_t p) {
  for (std::size_t i = p / 64; i < kWords; ++i) {
    const std::uint64_t m = i == p / 64 ? w[i] & (~std::uint64_t{0} << (p % 64)) : w[i];
    if (m != 0) return i * 64 + static_cast<std::size_t>(__builtin_ctzll(m));
  }
  return kNone;
}

// Whether any bit in [a, b) is set. A field's bits mostly lie in one word.
bool any_bit(const std::uint64_t* w, std::size_t a, std::size_t b) {
  if (a >= b) return false;
  if (a / 64 == (b - 1) / 64) {
    // b - 1 - a < 64, and an unsigned shift by 63 wraps to all ones below.
    const std::uint64_t mask = (std::uint64_t{2} << (b - 1 - a)) - 1;
    return ((w[a / 64] >> (a % 64)) & mask) != 0;
  }
  return next_bit(w, a) < b;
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

// Between two fields stands "," : the closing quote of a field is a quote
// with a comma and a quote after it. Those boundaries, walked in order,
// give the fields; the commas in them separate, every other comma, blank
// or slash stands inside a field and needs its second look.
void mark_boundaries(const LineBits& bits, std::size_t words, Bits& boundary, Bits& inside) {
  for (std::size_t w = 0; w < words; ++w) {
    const std::uint64_t comma_next = (bits.comma[w] >> 1) | (bits.comma[w + 1] << 63);
    const std::uint64_t quote_next2 = (bits.quote[w] >> 2) | (bits.quote[w + 1] << 62);
    boundary[w] = bits.quote[w] & comma_next & quote_next2;
    const std::uint64_t separators = (boundary[w] << 1) | (w > 0 ? boundary[w - 1] >> 63 : 0);
    inside[w] = (bits.comma[w] & ~separators) | bits.inside[w];
  }
}

// Whether a quote other than the fields' own (another would end a field's
// text elsewhere), a star or an apostrophe stands before `after`, the
// position after the last closing quote `last`.
bool any_stray(const LineBits& bits, const Bits& boundary, std::size_t last, std::size_t after) {
  for (std::size_t w = 0; w <= (after - 1) / 64; ++w) {
    // The fields' own quotes: the first, each boundary and the opening quote
    // two after it, the last closing one.
    std::uint64_t own = boundary[w] | (boundary[w] << 2) | (w > 0 ? boundary[w - 1] >> 62 : 0);
    if (w == 0) own |= 1;
    if (w == last / 64) own |= std::uint64_t{1} << (last % 64);
    std::uint64_t stray = bits.stop[w] & ~own;
    if (w == (after - 1) / 64 && after % 64 != 0) stray &= (std::uint64_t{1} << (after % 64)) - 1;
    if (stray != 0) return true;
  }
  return false;
}

// Field i's text: between its quotes, and when blanks, commas or slashes
// stand inside it (rare: only then is it looked at again) without the
// blanks around it, the separators to be mended.
struct FieldText {
  const char* a;
  const char* b;
  bool mend;
};

// What a field gives its target: a value; nothing, when it is blank and a
// comma follows it; or, blank at the line's end, what only the general read
// knows how to give.
enum Field { kValue, kBlank, kNotRead };

}  // namespace

// Where the fields of a plain line lie, all known before any target is
// given anything: field i's text ends at its closing quote close[i] and
// begins three after the one before (one after the line's first quote).
struct DayLineReader::FieldBounds {
  const char* in;
  std::size_t size;   // the line's
  std::size_t n;      // the fields the targets need
  std::size_t after;  // the position after the last field's closing quote
  std::size_t close[kMaxTargets];
  Bits inside = {};  // separators and blanks inside the fields

  // Whether the line begins with n fields in the plain shape.
  bool find(std::string_view line, std::size_t fields);
  // Field i's text and what it gives. Called for every field of every line:
  // out of line, its calls and the reloads of the bounds around them cost a
  // tenth of the line's instructions.
  [[gnu::always_inline]] inline Field judge(std::size_t i, FieldText& text) const;
};

// The plain shape: "text","text",... with no quote inside a field and a
// comma (or, after the last field needed, the line's end) after each.
bool DayLineReader::FieldBounds::find(std::string_view line, std::size_t fields) {
  in = line.data();
  size = line.size();
  n = fields;
  LineBits bits;
  classify(line, bits);
  if ((bits.quote[0] & 1) == 0) return false;
  const std::size_t words = size / 64 + 1;  // the words the line's bits are in
  Bits boundary = {};
  mark_boundaries(bits, words, boundary, inside);

  // The closing quotes: the first n - 1 boundaries, then the first quote
  // after the last field opens. Each field must close after it opens.
  std::size_t found = 0;
  std::size_t open = 0;
  for (std::size_t w = 0; w < words && found + 1 < n; ++w) {
    for (std::uint64_t m = boundary[w]; m != 0 && found + 1 < n; m &= m - 1) {
      const std::size_t q = w * 64 + static_cast<std::size_t>(__builtin_ctzll(m));
      if (q <= open) return false;
      close[found++] = q;
      open = q + 2;
    }
  }
  if (found + 1 < n) return false;
  const std::size_t last = next_bit(bits.quote, open + 1);
  if (last == kNone) return false;
  close[n - 1] = last;
  after = last + 1;
  if (after < size && in[after] != ',') return false;
  return !any_stray(bits, boundary, last, after);
}

// A blank field has no text, and leaves its target as it was, but only
// when a comma follows it.
inline Field DayLineReader::FieldBounds::judge(std::size_t i, FieldText& text) const {
  const std::size_t from = i == 0 ? 1 : close[i - 1] + 3;
  text = {in + from, in + close[i], any_bit(inside, from, close[i])};
  if (text.mend) {
    while (text.a < text.b && is_blank_or_tab(*text.a)) ++text.a;
    while (text.b > text.a && is_blank_or_tab(text.b[-1])) --text.b;
    if (text.a == text.b) return i + 1 == n && after >= size ? kNotRead : kBlank;
  }
  return kValue;
}

DayLineReader::DayLineReader(std::span<const Target> targets) : targets_(targets) {
  if (targets.empty() || targets.size() > kMaxTargets) return;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const Target& t = targets[i];
    const bool text = t.kind == Target::Kind::Chars;
    if (text && count_ > 0 && steps_[count_ - 1].text) {
      const Target& run = targets[steps_[count_ - 1].first];
      if (run.p == t.p && run.width == t.width) {
        steps_[count_ - 1].last = static_cast<std::uint8_t>(i);
        continue;
      }
    }
    steps_[count_++] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i), text};
  }
}

// Reads the line when it begins with the fields its targets need in the
// plain shape. Each field gives its target what the quote pass and the
// general read would: its text without the blanks around it and with
// underscores for the separators inside, the letter a when it is empty
// (""), nothing when it is blank. Returns kNotPlain for any other line; the
// targets of the fields before the one that is not plain then have exactly
// the values the general read gives them again, as it reads the same fields
// first.
int DayLineReader::read_fast(std::string_view line) const {
  FieldBounds fields;
  if (!fields.find(line, targets_.size())) return kNotPlain;
  return give(fields);
}

// Gives each target its field's value, following the plan.
int DayLineReader::give(const FieldBounds& fields) const {
  // Only the last text a shared cell is given stays in it: a run's text goes
  // to its cell when the next text goes elsewhere, when the read fails, or
  // at the end.
  const Target* pending = nullptr;
  FieldText pending_text{};
  char buf[kDayLineLimit];
  auto settle = [&] {
    if (pending) textio::read_value(*pending, field_text(pending_text.a, pending_text.b, pending_text.mend, buf));
    pending = nullptr;
  };

  for (std::size_t k = 0; k < count_; ++k) {
    const Step& step = steps_[k];
    FieldText field{};
    if (step.text) {
      // The run's last field that holds a text.
      std::size_t i = step.last + 1;
      Field verdict = kBlank;
      while (i > step.first && (verdict = fields.judge(--i, field)) == kBlank) {
      }
      if (verdict == kNotRead) return kNotPlain;
      if (verdict == kBlank) continue;
      const Target& cell = targets_[step.first];
      if (pending && (pending->p != cell.p || pending->width != cell.width)) settle();
      pending = &targets_[i];
      pending_text = field;
      continue;
    }
    const Field verdict = fields.judge(step.first, field);
    if (verdict == kNotRead) return kNotPlain;
    if (verdict == kBlank) continue;
    const Target& target = targets_[step.first];
    if (const int e = textio::read_value(target, field_text(field.a, field.b, field.mend, buf))) {
      if (!target.failed) {
        settle();
        return e;
      }
      *target.failed = true;
    }
  }
  settle();
  return 0;
}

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
    while (a < b && is_blank_or_tab(in[a])) ++a;
    while (b > a && is_blank_or_tab(in[b - 1])) --b;
    for (std::size_t p = j + 1; p < close; ++p) {
      const char c = in[p];
      out[p] = splits(c) && p >= a && p < b ? '_' : c;
    }
    j = mark(close);
  }
}

int read_day_line_general(std::string_view line, std::span<const Target> targets) {
  char clean[kDayLineLimit];
  if (line.size() > kDayLineLimit) line = line.substr(0, kDayLineLimit);
  quote_pass(line, clean);
  int st = 0;
  textio::read_list_text(std::string_view(clean, line.size()), targets, &st);
  return st;
}

int DayLineReader::read(std::string_view line) const {
  if (count_ > 0 && line.size() <= kDayLineLimit) {
    const int st = read_fast(line);
    if (st != kNotPlain) return st;
  }
  return read_day_line_general(line, targets_);
}

int read_day_line(std::string_view line, std::span<const Target> targets) { return DayLineReader(targets).read(line); }

}  // namespace gavlo
