#include "Utilities/gavlo.hpp"

namespace gavlo {

void write_yearly_station_list(Store&) {}

}  // namespace gavlo
