// Time stamps and frame lines: each line of the input is read as a stamp
// text by PARSETIMESTAMP and as a ":frame" line by PARSEFRAMELINE, and the
// hours between consecutive stamps are counted.
#include <cstdint>

#include "common/EF_Module.hpp"
#include "ensim_support.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzzsupport::enter_scratch_dir();
  const std::uint8_t odd = data[0];
  fuzzsupport::HostLine hl((odd & 0x80) ? 256 : 32768);
  fuzzsupport::run_guarded([&] {
    ensim::TimeStamp last, now;
    ensim::FrameRecord frame;
    std::uint8_t n = 0;
    fuzzsupport::for_each_line(fuzzsupport::as_text(data + 1, size - 1), [&](std::string_view line) {
      ensim::PARSETIMESTAMP(now, line);
      ensim::TIMESPANHOURS(last, now);
      ensim::TIMESPANHOURS(now, last);
      last = now;
      if (!hl.split(line, static_cast<std::uint8_t>(odd + n++))) return;
      ensim::INITFRAMERECORD(frame);
      if (ensim::PARSEFRAMELINE(frame, hl.keyword, hl.keyLen, hl.rest) == 1) ensim::TIMESPANHOURS(frame.stamp, now);
    });
  });
  return 0;
}
