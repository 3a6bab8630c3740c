/*
 * Sets up a scratch folder and gives small file helpers for the fuzz targets. `enter_scratch_dir`
 * does its work only on its first call in a process. `put_file` and `drop_file` take relative
 * names, so they act in that folder once it has been entered.
 */
#include "support.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "textio/channels.hpp"
#include "textio/channels_testing.hpp"

namespace fuzzsupport {

void enter_scratch_dir() {
  static bool done = false;
  if (done) return;
  done = true;
  // Tries the memory file system first and falls back to /tmp. If both fail, the process stays in
  // its current directory.
  char shm[] = "/dev/shm/gavlo-fuzz-XXXXXX";
  char tmp[] = "/tmp/gavlo-fuzz-XXXXXX";
  char* d = mkdtemp(shm);
  if (!d) d = mkdtemp(tmp);
  if (d) {
    // The path is static so the captureless `atexit` lambda can still reach it.
    static std::filesystem::path made = d;
    std::filesystem::current_path(made);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
  }
  int null = ::open("/dev/null", O_WRONLY);
  if (null >= 0) {
    ::dup2(null, 1);
    ::close(null);
  }
}

void put_file(const std::string& name, std::string_view bytes) {
  int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  std::size_t off = 0;
  while (off < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + off, bytes.size() - off);
    // A failed or zero-byte write ends the loop, leaving a short file with no error reported.
    if (w <= 0) break;
    off += static_cast<std::size_t>(w);
  }
  ::close(fd);
}

void drop_file(const std::string& name) { ::unlink(name.c_str()); }

void reset_channels() { textio::reset_for_tests(); }

}  // namespace fuzzsupport
