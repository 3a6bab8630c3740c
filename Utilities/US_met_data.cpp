#include "Utilities/gavlo.hpp"

namespace gavlo {

void US_MET_DATA(Store&) {}

}  // namespace gavlo
