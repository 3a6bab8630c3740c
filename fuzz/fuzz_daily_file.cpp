// A whole daily climate file, header and data lines, through the reader:
// the layout test, either layout's header and every data line.
#include <cstdint>

#include "daily_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::read_one_daily_file(fuzzsupport::as_text(data, size));
  return 0;
}
