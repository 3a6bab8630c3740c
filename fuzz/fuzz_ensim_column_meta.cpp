// tb0 column metadata blocks through every kind's column parser (its own
// keywords, then PARSETB0COLUMNMETADATA).
#include <cstdint>
#include <memory>

#include "common/EF_Module.hpp"
#include "ensim_support.hpp"
#include "support.hpp"

namespace {

template <class Kind>
void block(void (*init)(Kind&), std::int32_t (*parse)(Kind&, ensim::TextIn, std::int32_t, ensim::TextIn),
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
    case 0: block(ensim::INITTB0COLUMNMETADATA, ensim::PARSETB0COLUMNMETADATA, odd, text); break;
    case 1: block(ensim::INITFLOWCOLUMNMETADATA, ensim::PARSEFLOWCOLUMNMETADATA, odd, text); break;
    case 2: block(ensim::INITRESVCOLUMNMETADATA, ensim::PARSERESVCOLUMNMETADATA, odd, text); break;
    case 3: block(ensim::INITDIVCOLUMNMETADATA, ensim::PARSEDIVCOLUMNMETADATA, odd, text); break;
    case 4: block(ensim::INITRESVINCOLUMNMETADATA, ensim::PARSERESVINCOLUMNMETADATA, odd, text); break;
    case 5: block(ensim::INITRAGCOLUMNMETADATA, ensim::PARSERAGCOLUMNMETADATA, odd, text); break;
    case 6: block(ensim::INITLVLCOLUMNMETADATA, ensim::PARSELVLCOLUMNMETADATA, odd, text); break;
    default: block(ensim::INITCOURSECOLUMNMETADATA, ensim::PARSECOURSECOLUMNMETADATA, odd, text); break;
  }
  return 0;
}
