// Event files: every line's keyword and value through PARSEEVENTPARAM (an
// unknown keyword stops the run, which ends this input).
#include <cstdint>
#include <memory>

#include "common/EF_Module.hpp"
#include "ensim_support.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzzsupport::enter_scratch_dir();
  const std::uint8_t odd = data[0];
  auto ev = std::make_unique<ensim::EventParam>();
  fuzzsupport::HostLine hl((odd & 0x80) ? 256 : 32768);
  fuzzsupport::run_guarded([&] {
    ensim::INITEVENTPARAM(*ev);
    std::uint8_t n = 0;
    fuzzsupport::for_each_line(fuzzsupport::as_text(data + 1, size - 1), [&](std::string_view line) {
      if (!hl.split(line, static_cast<std::uint8_t>(odd + n++))) return;
      ensim::PARSEEVENTPARAM(*ev, hl.keyword, hl.keyLen, hl.rest);
    });
  });
  return 0;
}
