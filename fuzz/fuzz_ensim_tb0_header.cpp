// tb0 table headers through every kind's parser chain (the kind's own
// keywords, then PARSETB0PARAM, the identity and the coordinate system).
// The first byte picks the kind, the second how the host passes keyword
// lengths and how wide its rest text is; the rest is the header, one keyword
// line a line.
#include <cstdint>

#include "common/EF_Module.hpp"
#include "ensim_support.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto in = fuzzsupport::header_input(data, size);
  if (!in) return 0;
  using fuzzsupport::feed_header;
  switch (in->pick % 8) {
    case 0: feed_header(ensim::INITFLOWPARAM, ensim::PARSEFLOWPARAM, in->odd, in->text); break;
    case 1: feed_header(ensim::INITTEMP2PARAM, ensim::PARSETEMP2PARAM, in->odd, in->text); break;
    case 2: feed_header(ensim::INITRAGPARAM, ensim::PARSERAGPARAM, in->odd, in->text); break;
    case 3: feed_header(ensim::INITRESVPARAM, ensim::PARSERESVPARAM, in->odd, in->text); break;
    case 4: feed_header(ensim::INITRESVINPARAM, ensim::PARSERESVINPARAM, in->odd, in->text); break;
    case 5: feed_header(ensim::INITDIVPARAM, ensim::PARSEDIVPARAM, in->odd, in->text); break;
    case 6: feed_header(ensim::INITCOURSEPARAM, ensim::PARSECOURSEPARAM, in->odd, in->text); break;
    default: feed_header(ensim::INITLVLPARAM, ensim::PARSELVLPARAM, in->odd, in->text); break;
  }
  return 0;
}
