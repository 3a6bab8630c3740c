// Event files: every line's keyword and value through PARSEEVENTPARAM (an
// unknown keyword stops the run, which ends this input).
#include <cstdint>

#include "common/EF_Module.hpp"
#include "ensim_support.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzzsupport::enter_scratch_dir();
  fuzzsupport::feed_header(ensim::INITEVENTPARAM, ensim::PARSEEVENTPARAM, data[0],
                           fuzzsupport::as_text(data + 1, size - 1));
  return 0;
}
