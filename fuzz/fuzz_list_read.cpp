// Free-format reads from a text and from a file, into mixed targets.
#include <cstdint>
#include <string>

#include "support.hpp"
#include "textio/channels.hpp"
#include "textio/channels_testing.hpp"
#include "textio/list_read.hpp"
#include "textio/run_end.hpp"

using textio::Target;
using textio::Text;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The first two bytes choose the targets, so an input shorter than that has nothing to read.
  if (size < 2) return 0;
  fuzzsupport::enter_scratch_dir();
  const std::uint8_t sel = data[0];
  const std::uint8_t mix = data[1];
  std::string_view text = fuzzsupport::as_text(data + 2, size - 2);

  Text<1> t1;
  Text<20> t20;
  Text<128> t128;
  std::int32_t i32 = 0;
  std::int16_t i16 = 0;
  float f = 0;
  double d = 0;
  bool b = false;
  const Target kinds[] = {textio::target(t1),  textio::target(t20), textio::target(t128), textio::target(i32),
                          textio::target(i16), textio::target(f),   textio::target(d),    textio::target(b)};
  Target ts[12];
  // Gives 1 to 12 targets; for example, sel 0x25 (37) gives 37 % 12 = 1, so n = 2.
  std::size_t n = 1 + sel % 12;
  // Walks the eight kinds from `mix` with a stride of 1 + (sel >> 4); for example, mix 3 and sel
  // 0x25 give stride 3, so kinds 3 and 6 (i32, then d).
  for (std::size_t k = 0; k < n; ++k) ts[k] = kinds[(mix + k * (1 + (sel >> 4))) % 8];
  std::span<const Target> span(ts, n);

  int st = 0;
  if (sel & 0x80) {
    textio::reset_for_tests();
    fuzzsupport::put_file("in.txt", text);
    textio::open(99, "in.txt", textio::OpenStatus::Old, &st);
    // Reads until a nonzero status or end of file. The 4096-round guard bounds the loop even when
    // a read consumes nothing.
    for (int guard = 0; guard < 4096 && st == 0 && !textio::eof(99); ++guard) textio::read_list_unit(99, span, &st);
    try {
      textio::rewind(99);
      // With no status pointer, a failed read ends as a `RunFailure`, which is caught here as an
      // expected outcome.
      textio::read_list_unit(99, span, nullptr);
    } catch (const textio::RunFailure&) {
    }
    // Clears channel 99 so the next input starts with no channel open.
    textio::reset_for_tests();
  } else {
    textio::read_list_text(text, span, &st);
    try {
      textio::read_list_text(text, span, nullptr);
    } catch (const textio::RunFailure&) {
    }
  }
  return 0;
}
