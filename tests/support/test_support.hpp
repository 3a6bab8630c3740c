// Helpers shared by the tests: scratch folders, files, and runs of the real
// gavlo binary with answers on standard input.
#pragma once

#include <filesystem>
#include <string>

namespace testsupport {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed at the end.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Runs the test body with this folder as the working directory.
class InDir {
 public:
  explicit InDir(const fs::path& p);
  ~InDir();

 private:
  fs::path old_;
};

std::string read_file(const fs::path& p);
void write_file(const fs::path& p, const std::string& content);

// Lines joined with CR LF, each line ended.
std::string crlf(std::initializer_list<std::string> lines);

struct RunResult {
  int status = -1;  // exit status, or 128 + signal
  std::string out;
  std::string err;
};

// Runs build/gavlo in `dir` with `input` on standard input.
RunResult run_gavlo(const fs::path& dir, const std::string& input);

}  // namespace testsupport
