#include "support.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace fuzzsupport {

void enter_scratch_dir() {
  static bool done = false;
  if (done) return;
  done = true;
  char tmpl[] = "/tmp/gavlo-fuzz-XXXXXX";
  if (char* d = mkdtemp(tmpl)) std::filesystem::current_path(d);
}

void put_file(const std::string& name, std::string_view bytes) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  std::size_t off = 0;
  while (off < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + off, bytes.size() - off);
    if (w <= 0) break;
    off += static_cast<std::size_t>(w);
  }
  ::close(fd);
}

}  // namespace fuzzsupport
