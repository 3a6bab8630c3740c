#include "Utilities/gavlo.hpp"

namespace gavlo {

void write_precip_sum_line(Store&) {}

}  // namespace gavlo
