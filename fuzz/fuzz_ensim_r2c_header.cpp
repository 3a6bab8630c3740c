// r2c grid headers through every kind's parser chain (the kind's own
// keywords, then PARSER2CPARAM, the identity and the coordinate system),
// with the ":frame" lines among them going to PARSEFRAMELINE first, as a
// host reading a grid file hands them.
#include <cstdint>
#include <memory>

#include "common/EF_Module.hpp"
#include "common/EF_R2CParsers.hpp"
#include "ensim_support.hpp"
#include "support.hpp"

namespace {

template <class Kind>
void header(void (*init)(Kind&), std::int32_t (*parse)(Kind&, ensim::TextIn, std::int32_t, ensim::TextOut),
            std::uint8_t odd, std::string_view text) {
  auto k = std::make_unique<Kind>();
  ensim::FrameRecord frame;
  fuzzsupport::HostLine hl((odd & 0x80) ? 256 : 32768);
  fuzzsupport::run_guarded([&] {
    init(*k);
    std::uint8_t n = 0;
    fuzzsupport::for_each_line(text, [&](std::string_view line) {
      if (!hl.split(line, static_cast<std::uint8_t>(odd + n++))) return;
      if (ensim::PARSEFRAMELINE(frame, hl.keyword, hl.keyLen, hl.rest) != 0) return;
      parse(*k, hl.keyword, hl.keyLen, hl.rest);
    });
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  fuzzsupport::enter_scratch_dir();
  const std::uint8_t odd = data[1];
  const std::string_view text = fuzzsupport::as_text(data + 2, size - 2);
  switch (data[0] % 5) {
    case 0: header(ensim::INITSHEDPARAM, ensim::PARSESHEDPARAM, odd, text); break;
    case 1: header(ensim::INITRAINPARAM, ensim::PARSERAINPARAM, odd, text); break;
    case 2: header(ensim::INITTEMPPARAM, ensim::PARSETEMPPARAM, odd, text); break;
    case 3: header(ensim::INITGSMPARAM, ensim::PARSEGSMPARAM, odd, text); break;
    default: header(ensim::INITSWEPARAM, ensim::PARSESWEPARAM, odd, text); break;
  }
  return 0;
}
