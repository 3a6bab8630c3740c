#include "Utilities/gavlo.hpp"

namespace gavlo {

void build_daily_file_names(Store&) {}

void read_daily_files(Store&) {}

}  // namespace gavlo
