#include "Utilities/gavlo.hpp"

namespace gavlo {

void write_precip_tables(Store&) {}

void write_temperature_tables(Store&) {}

}  // namespace gavlo
