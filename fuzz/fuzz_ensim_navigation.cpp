// A fuzzed EnSim file on a channel, moved through as a host does:
// COUNTDATALINESAFTERHEADER from the start, GOTOSTARTOFDATA after a rewind,
// the header lines handed to the precipitation grid's parser, and then every
// frame's grids through LOADATTRIBUTEDATA with the header's counts.
//
// The counts are the host's to pass. A header may ask for any number of
// values, and the library allocates what it is asked for: grids beyond 2^20
// values are given small counts from the first byte instead, so that a run
// measures the reader and not the machine's memory.
#include <cstdint>
#include <memory>
#include <string>

#include "common/EF_Module.hpp"
#include "common/EF_R2CParsers.hpp"
#include "ensim_support.hpp"
#include "support.hpp"
#include "textio/channels.hpp"

namespace {

constexpr int kUnit = 37;
constexpr std::int64_t kMaxValues = std::int64_t{1} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzzsupport::enter_scratch_dir();
  const std::uint8_t sel = data[0];
  fuzzsupport::put_file("grid.r2c", fuzzsupport::as_text(data + 1, size - 1));
  auto header = std::make_unique<ensim::RainParam>();
  fuzzsupport::HostLine hl(256);
  fuzzsupport::run_guarded([&] {
    textio::open(kUnit, "grid.r2c", textio::OpenStatus::Old);
    ensim::COUNTDATALINESAFTERHEADER(kUnit);

    textio::rewind(kUnit);
    ensim::INITRAINPARAM(*header);
    std::string_view line;
    int st = 0;
    while (textio::read_line(kUnit, line, &st)) {
      if (!hl.split(line, 0)) continue;
      if (hl.keyword == ":endheader") break;
      ensim::PARSERAINPARAM(*header, hl.keyword, hl.keyLen, hl.rest);
    }

    textio::rewind(kUnit);
    ensim::GOTOSTARTOFDATA(kUnit);
    ensim::R2CParam& grid = *header;
    std::int32_t x = grid.xCount, y = grid.yCount;
    if (std::int64_t{x} * y > kMaxValues) {
      x = sel & 7;
      y = (sel >> 3) & 7;
    }
    ensim::EnSimParam& ep = *header;
    // A second load on the same record, without releasing it, is the
    // defined failure 151: let some inputs ask for it.
    const bool release = (sel & 0x40) == 0;
    for (int frames = 0; frames < 64 && !textio::eof(kUnit); ++frames) {
      ensim::LOADATTRIBUTEDATA(*header, x, y, kUnit);
      if (release)
        for (std::int32_t i = 1; i <= ep.attCount && i <= ensim::kMaxAttributes; ++i) ep.att(i).VAL.deallocate();
    }
    textio::close(kUnit);
  });
  return 0;
}
