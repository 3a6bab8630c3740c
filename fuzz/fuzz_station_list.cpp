// Station lists: the counting pass, the row pass and the yearly refresh of
// projected coordinates.
//
// The first byte picks the files: bits 0-1 the list's projection (LL, UTM,
// LC); with bit 2 the input holds two lists split at the first NUL, an LL
// list (which the run takes) and a projected one (bit 3: LC, else UTM) whose
// coordinates the refresh reads over the LL list's stations.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Utilities/gavlo.hpp"
#include "support.hpp"

namespace {

const char* const kLists[] = {"sta_list_LL.xyz", "sta_list_UTM.xyz", "sta_list_LC.xyz", "sta_list_PS.xyz"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzzsupport::enter_scratch_dir();
  for (const char* name : kLists) fuzzsupport::drop_file(name);
  const std::uint8_t sel = data[0];
  std::string_view text = fuzzsupport::as_text(data + 1, size - 1);
  if (sel & 4) {
    std::size_t cut = text.find('\0');
    std::string_view first = text.substr(0, cut);
    std::string_view second = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    fuzzsupport::put_file(kLists[0], first);
    fuzzsupport::put_file((sel & 8) ? kLists[2] : kLists[1], second);
  } else {
    fuzzsupport::put_file(kLists[(sel & 3) % 3], text);
  }

  auto s = std::make_unique<gavlo::Store>();
  fuzzsupport::run_guarded([&] {
    gavlo::choose_and_count_station_list(*s);
    gavlo::allocate_station_arrays(*s);
    gavlo::clear_station_flags(*s);
    gavlo::read_station_rows(*s);
    s->YEAR_NOW = 2010;
    gavlo::refresh_projected_coordinates(*s);
  });
  return 0;
}
