#include "Utilities/gavlo.hpp"

namespace gavlo {

void USMET_STA_COUNT(Store&) {}

}  // namespace gavlo
