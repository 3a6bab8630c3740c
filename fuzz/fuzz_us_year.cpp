// United States year files: the first year's file counted into stations
// (and written to US_met_stations.xyz), then the station rows read back and
// one or two years' files read into their columns.
//
// The first byte: bits 0-1 how many list stations come first (0 to 3), bit 2
// a second year. The rest is the year file (2010.csv); with a second year
// it is split at the first NUL into 2010.csv and 2011.csv.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Utilities/gavlo.hpp"
#include "support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  fuzzsupport::enter_scratch_dir();
  fuzzsupport::drop_file("2010.csv");
  fuzzsupport::drop_file("2011.csv");
  fuzzsupport::drop_file("US_met_stations.xyz");
  const std::uint8_t sel = data[0];
  const bool two_years = (sel & 4) != 0;
  std::string_view text = fuzzsupport::as_text(data + 1, size - 1);
  if (two_years) {
    std::size_t cut = text.find('\0');
    fuzzsupport::put_file("2010.csv", text.substr(0, cut));
    if (cut != std::string_view::npos) fuzzsupport::put_file("2011.csv", text.substr(cut + 1));
  } else {
    fuzzsupport::put_file("2010.csv", text);
  }

  auto s = std::make_unique<gavlo::Store>();
  fuzzsupport::run_guarded([&] {
    s->NSTA = sel & 3;
    s->STALIST = "sta_list_LL.xyz";
    s->START_YEAR = 2010;
    s->END_YEAR = two_years ? 2011 : 2010;
    gavlo::USMET_STA_COUNT(*s);
    gavlo::allocate_station_arrays(*s);
    gavlo::clear_station_flags(*s);
    if (s->NSTA_US > 0) gavlo::read_us_station_rows(*s);
    gavlo::allocate_day_arrays(*s);
    for (s->YEAR_NOW = s->START_YEAR; s->YEAR_NOW <= s->END_YEAR; ++s->YEAR_NOW) {
      gavlo::yearly_preset(*s);
      if (s->NSTA_US > 0) gavlo::US_MET_DATA(*s);
    }
  });
  return 0;
}
