// One list station's daily climate file through the reader, as the year's
// steps run it: station 42, year 2010, so the file is "sta_ 42_2010.csv".
#pragma once

#include <memory>
#include <string_view>

#include "Utilities/gavlo.hpp"
#include "support.hpp"
#include "textio/channels.hpp"

namespace fuzzsupport {

inline void read_one_daily_file(std::string_view bytes) {
  enter_scratch_dir();
  put_file("sta_ 42_2010.csv", bytes);
  auto s = std::make_unique<gavlo::Store>();
  run_guarded([&] {
    int ios = 0;
    textio::open(51, "/dev/null", textio::OpenStatus::Unknown, &ios);
    s->NSTA = 1;
    s->STANUM(1) = 42;
    s->YEAR_NOW = 2010;
    gavlo::allocate_station_arrays(*s);
    gavlo::clear_station_flags(*s);
    gavlo::allocate_day_arrays(*s);
    gavlo::yearly_preset(*s);
    gavlo::build_daily_file_names(*s);
    gavlo::read_daily_files(*s);
    gavlo::write_precip_sum_line(*s);
  });
}

}  // namespace fuzzsupport
