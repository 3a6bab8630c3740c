// r2c grid headers through every kind's parser chain (the kind's own
// keywords, then PARSER2CPARAM, the identity and the coordinate system),
// with the ":frame" lines among them going to PARSEFRAMELINE first, as a
// host reading a grid file hands them.
#include <cstdint>

#include "common/EF_Module.hpp"
#include "common/EF_R2CParsers.hpp"
#include "ensim_support.hpp"
#include "support.hpp"

namespace {

template <class Kind>
void header(void (*init)(Kind&), std::int32_t (*parse)(Kind&, ensim::TextIn, std::int32_t, ensim::TextOut),
            std::uint8_t odd, std::string_view text) {
  ensim::FrameRecord frame;
  fuzzsupport::feed_header(init, parse, odd, text, [&](fuzzsupport::HostLine& hl) {
    return ensim::PARSEFRAMELINE(frame, hl.keyword, hl.keyLen, hl.rest) != 0;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto in = fuzzsupport::header_input(data, size);
  if (!in) return 0;
  switch (in->pick % 5) {
    case 0: header(ensim::INITSHEDPARAM, ensim::PARSESHEDPARAM, in->odd, in->text); break;
    case 1: header(ensim::INITRAINPARAM, ensim::PARSERAINPARAM, in->odd, in->text); break;
    case 2: header(ensim::INITTEMPPARAM, ensim::PARSETEMPPARAM, in->odd, in->text); break;
    case 3: header(ensim::INITGSMPARAM, ensim::PARSEGSMPARAM, in->odd, in->text); break;
    default: header(ensim::INITSWEPARAM, ensim::PARSESWEPARAM, in->odd, in->text); break;
  }
  return 0;
}
