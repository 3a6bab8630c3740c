// The I/O floor of a conversion: read every input byte once, then write the
// same number of bytes, in files of the output's sizes, with write(2).
//   io_floor INPUT_LIST OUTPUT_SIZES SCRATCH_DIR
// INPUT_LIST holds one input path per line; OUTPUT_SIZES one byte count per
// line. Prints the elapsed seconds.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> lines_of(const char* path) {
  std::vector<std::string> out;
  FILE* f = std::fopen(path, "r");
  if (!f) return out;
  char buf[4096];
  while (std::fgets(buf, sizeof buf, f)) {
    std::string s(buf);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    if (!s.empty()) out.push_back(s);
  }
  std::fclose(f);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: io_floor INPUT_LIST OUTPUT_SIZES SCRATCH_DIR\n");
    return 2;
  }
  auto inputs = lines_of(argv[1]);
  auto sizes = lines_of(argv[2]);
  std::string scratch = argv[3];
  static char buf[1 << 18];
  auto t0 = std::chrono::steady_clock::now();
  unsigned long long total_in = 0, total_out = 0;
  for (const auto& p : inputs) {
    int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0) continue;
    for (;;) {
      ssize_t r = ::read(fd, buf, sizeof buf);
      if (r <= 0) break;
      total_in += static_cast<unsigned long long>(r);
    }
    ::close(fd);
  }
  int k = 0;
  for (const auto& s : sizes) {
    unsigned long long n = std::strtoull(s.c_str(), nullptr, 10);
    std::string name = scratch + "/out" + std::to_string(k++);
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) continue;
    while (n > 0) {
      std::size_t chunk = n < sizeof buf ? static_cast<std::size_t>(n) : sizeof buf;
      ssize_t w = ::write(fd, buf, chunk);
      if (w <= 0) break;
      n -= static_cast<unsigned long long>(w);
      total_out += static_cast<unsigned long long>(w);
    }
    ::close(fd);
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%.6f %llu %llu\n", secs, total_in, total_out);
  return 0;
}
