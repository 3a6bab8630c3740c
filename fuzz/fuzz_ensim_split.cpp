// SPLITLINE and the other text utilities on one fuzzed line, with output
// texts of several widths and the line itself as an output.
#include <cstdint>
#include <string>

#include "common/EF_Module.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t sel = data[0];
  std::string_view line = fuzzsupport::as_text(data + 1, size - 1);
  static const std::size_t kWidths[] = {1, 2, 8, 60, 128, 256, 4096, 32768};

  std::string first(kWidths[sel & 7], ' ');
  std::string rest(kWidths[(sel >> 3) & 7], ' ');
  ensim::SPLITLINE(line, first, rest);

  // The line as the first word's or the rest's own text.
  std::string same(line);
  if (same.empty()) same = " ";
  if (sel & 0x40) {
    ensim::SPLITLINE(same, same, rest);
  } else {
    ensim::SPLITLINE(same, first, same);
  }

  textio::Text<128> root;
  ensim::EXTRACTFILENAMEROOT(line, root);
  ensim::COUNTWORDS(line);
  ensim::ISNUMBER(line);
  ensim::ISFILETYPER2C(line);
  ensim::ISFILETYPETB0(line);
  ensim::GETBOOLEAN(line);
  std::string work(line);
  ensim::DETAB(work);
  ensim::DESLASH(work);
  ensim::TOLOWERCASE(work);
  return 0;
}
