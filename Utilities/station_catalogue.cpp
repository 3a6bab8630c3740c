#include "Utilities/gavlo.hpp"

namespace gavlo {

void choose_and_count_station_list(Store&) {}

void read_station_rows(Store&) {}

void read_us_station_rows(Store&) {}

void refresh_projected_coordinates(Store&) {}

}  // namespace gavlo
