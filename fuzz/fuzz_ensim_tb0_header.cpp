// tb0 table headers through every kind's parser chain (the kind's own
// keywords, then PARSETB0PARAM, the identity and the coordinate system).
// The first byte picks the kind, the second how the host passes keyword
// lengths and how wide its rest text is; the rest is the header, one keyword
// line a line.
#include <cstdint>
#include <memory>

#include "common/EF_Module.hpp"
#include "ensim_support.hpp"
#include "support.hpp"

namespace {

template <class Kind>
void header(void (*init)(Kind&), std::int32_t (*parse)(Kind&, ensim::TextIn, std::int32_t, ensim::TextOut),
            std::uint8_t odd, std::string_view text) {
  auto k = std::make_unique<Kind>();
  fuzzsupport::HostLine hl((odd & 0x80) ? 256 : 32768);
  fuzzsupport::run_guarded([&] {
    init(*k);
    std::uint8_t n = 0;
    fuzzsupport::for_each_line(text, [&](std::string_view line) {
      if (hl.split(line, static_cast<std::uint8_t>(odd + n++))) parse(*k, hl.keyword, hl.keyLen, hl.rest);
    });
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  fuzzsupport::enter_scratch_dir();
  const std::uint8_t odd = data[1];
  const std::string_view text = fuzzsupport::as_text(data + 2, size - 2);
  switch (data[0] % 8) {
    case 0: header(ensim::INITFLOWPARAM, ensim::PARSEFLOWPARAM, odd, text); break;
    case 1: header(ensim::INITTEMP2PARAM, ensim::PARSETEMP2PARAM, odd, text); break;
    case 2: header(ensim::INITRAGPARAM, ensim::PARSERAGPARAM, odd, text); break;
    case 3: header(ensim::INITRESVPARAM, ensim::PARSERESVPARAM, odd, text); break;
    case 4: header(ensim::INITRESVINPARAM, ensim::PARSERESVINPARAM, odd, text); break;
    case 5: header(ensim::INITDIVPARAM, ensim::PARSEDIVPARAM, odd, text); break;
    case 6: header(ensim::INITCOURSEPARAM, ensim::PARSECOURSEPARAM, odd, text); break;
    default: header(ensim::INITLVLPARAM, ensim::PARSELVLPARAM, odd, text); break;
  }
  return 0;
}
