// One data line of a daily climate file, in either layout, through the
// quote pass and the layout's value read. The first byte picks the layout;
// the rest is the line after a sound header.
#include <cstdint>
#include <string>

#include "daily_support.hpp"

namespace {

const std::string kNewerTitle =
    "\"Longitude (x)\",\"Latitude (y)\",\"Station Name\",\"Climate ID\",\"Date/Time\",\"Year\",\"Month\",\"Day\"\r\n";

const std::string kOlderHeader =
    "\"Station Name\",\"PINEVIEW CREEK\"\r\n\"Latitude\",\"43.67\"\r\n\"Longitude\",\"-79.40\"\r\n"
    "\"Elevation\",\"112.50\"\r\n\r\n\"Date/Time\",\"Year\",\"Month\",\"Day\",\"Data Quality\"\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  std::string file = (data[0] & 1) ? kOlderHeader : kNewerTitle;
  file.append(fuzzsupport::as_text(data + 1, size - 1));
  fuzzsupport::read_one_daily_file(file);
  return 0;
}
