#include "Utilities/gavlo.hpp"

namespace gavlo {

void clear_for_temperature_fill(Store&) {}

void fill_temperatures(Store&) {}

}  // namespace gavlo
