// Whole runs on damaged working trees. The example folder (plus a United
// States year file for each year) is damaged a few hundred times by a seeded
// generator: cut short, bytes overwritten or inserted, lines far too long,
// CR-only line ends, files missing or replaced by folders, output places
// taken by folders, odd answers. Whatever the damage, a run must end by
// itself, without a signal or a sanitizer report, with status 0 (also a
// stop) or the exit status of one of the defined failures.
//
// The seed is fixed, so a failing case is repeated by running the test again;
// its message names the case's damage.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/test_support.hpp"

namespace {

namespace fs = std::filesystem;
using testsupport::read_file;
using testsupport::write_file;

const fs::path kExample = fs::path(GAVLO_SOURCE_DIR) / "examples" / "work";

// A United States year file: three stations, a name with blanks and a comma,
// both date orders.
std::string us_year(int year) {
  const std::string y = std::to_string(year);
  return testsupport::crlf(
      {"\"STATION\",\"NAME\",\"LATITUDE\",\"LONGITUDE\",\"ELEVATION\",\"DATE\",\"PRCP\",\"SNOW\","
       "\"TMAX\",\"TMIN\"",
       "\"USC00011084\",\"BREWTON 3 SSE, AL US\",\"31.05\",\"-87.05\",\"25.9\",\"" + y +
           "-01-01\",\"1.5\",\"0.0\",\"12.2\",\"-1.1\"",
       "\"USC00011084\",\"BREWTON 3 SSE, AL US\",\"31.05\",\"-87.05\",\"25.9\",\"" + y +
           "-01-02\",\"0.0\",\"0.0\",\"10.0\",\"-3.9\"",
       "\"USW00013838\",\"MOBILE, AL US\",\"30.68\",\"-88.24\",\"66.0\",\"01/01/" + y +
           "\",\"3.3\",\"\",\"15.0\",\"2.0\"",
       "\"USW00093842\",\"COLUMBUS\",\"32.51\",\"-84.94\",\"119.5\",\"" + y +
           "-03-01\",\"0.0\",\"0.0\",\"20.1\",\"8.3\""});
}

const std::string kUtmList = testsupport::crlf({":Projection UTM", ":Zone 17", ":Ellipsoid NAD83", ":EndHeader",
                                                "512000.0 4830000.0", "513000.0 4831000.0", "514000.0 4832000.0"});

// Exit statuses a run may end with: success, a stop, and the failures the
// system defines (606 keeps its low 8 bits).
const std::set<int> kDefinedStatuses = {0,        testsupport::kStopStatus, 22, 24, 29, 30, 38, 41, 43, 59, 64, 151,
                                        606 % 256};

enum class Damage {
  Truncate,
  OverwriteBytes,
  InsertBytes,
  OverlongLine,
  CrOnly,
  Missing,
  Directory,
  ManyLines,
  OutputDirectory,
  NoTempg,
  Answers,
  kCount
};

const char* const kDamageNames[] = {"truncate",          "overwrite bytes", "insert bytes",    "overlong line",
                                    "CR-only lines",     "missing file",    "folder for file", "many lines",
                                    "folder for output", "no tempg",        "answers"};

const char* const kOutputs[] = {"Gavlo_info.txt",
                                "sta_precip_sum.txt",
                                "math_output.txt",
                                "temp.txt",
                                "Gavlo_problems reading.txt",
                                "2010_met_stations.xyz",
                                "2011_met_stations.xyz",
                                "../20100101_rag.tb0",
                                "../../tempg/20110101_tag.tb0",
                                "US_met_stations.xyz"};

const char* const kAnswers[] = {"a\n2010\n2011\n", "m\n2010\n2011\n", "a\n2011\n2010\n",
                                "a\n2010\n",       "a\nx\n2011\n",    "",
                                "M\n2009\n2012\n", "a\n2010\n2010\n"};

class Case {
 public:
  Case(std::uint32_t seed, const fs::path& root) : rng_(seed), root_(root), work_(root / "top" / "mid" / "work") {
    fs::create_directories(work_);
    fs::create_directories(root / "top" / "tempg");
    for (const auto& e : fs::directory_iterator(kExample)) fs::copy_file(e.path(), work_ / e.path().filename());
    // Optional inputs the example lacks: the United States files and a
    // projected list whose coordinates the yearly refresh reads.
    if (pick(2) == 0) {
      write_file(work_ / "2010.csv", us_year(2010));
      write_file(work_ / "2011.csv", us_year(2011));
    }
    if (pick(4) == 0) write_file(work_ / "sta_list_UTM.xyz", kUtmList);
    answers_ = kAnswers[0];
    const int n = 1 + pick(3);
    for (int k = 0; k < n; ++k) damage();
  }

  const std::string& answers() const { return answers_; }
  const std::string& what() const { return what_; }
  const fs::path& work() const { return work_; }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  char any_byte() { return static_cast<char>(pick(256)); }

  fs::path some_input() {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(work_))
      if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) return {};
    return files[static_cast<std::size_t>(pick(static_cast<int>(files.size())))];
  }

  // A position just after a line end (or the start).
  std::size_t line_start(const std::string& s) {
    std::size_t p = s.empty() ? 0 : static_cast<std::size_t>(pick(static_cast<int>(s.size())));
    while (p > 0 && s[p - 1] != '\n') --p;
    return p;
  }

  void damage() {
    const auto d = static_cast<Damage>(pick(static_cast<int>(Damage::kCount)));
    std::string note = kDamageNames[static_cast<int>(d)];
    if (d == Damage::OutputDirectory) {
      const char* out = kOutputs[pick(static_cast<int>(std::size(kOutputs)))];
      fs::remove(work_ / out);
      fs::create_directories(work_ / out);
      what_ += "[" + note + " " + out + "]";
      return;
    }
    if (d == Damage::NoTempg) {
      fs::remove_all(root_ / "top" / "tempg");
      what_ += "[" + note + "]";
      return;
    }
    if (d == Damage::Answers) {
      answers_ = kAnswers[pick(static_cast<int>(std::size(kAnswers)))];
      what_ += "[" + note + "]";
      return;
    }
    const fs::path file = some_input();
    if (file.empty()) return;
    what_ += "[" + note + " " + file.filename().string();
    std::string s = read_file(file);
    const int size = static_cast<int>(s.size());
    switch (d) {
      case Damage::Truncate: {
        int at = size > 0 ? pick(size) : 0;
        s.resize(static_cast<std::size_t>(at));
        what_ += " at " + std::to_string(at);
        break;
      }
      case Damage::OverwriteBytes:
        for (int k = 1 + pick(16); k > 0 && size > 0; --k) s[static_cast<std::size_t>(pick(size))] = any_byte();
        break;
      case Damage::InsertBytes: {
        std::string chunk;
        for (int k = 1 + pick(200); k > 0; --k) chunk += any_byte();
        s.insert(size > 0 ? static_cast<std::size_t>(pick(size)) : 0, chunk);
        break;
      }
      case Damage::OverlongLine: {
        static constexpr char kAlphabet[] = "0123456789.,-\" /*abcXYZ\t";
        std::string line;
        const int n = 300 + pick(20000);
        for (int k = 0; k < n; ++k) line += kAlphabet[pick(sizeof kAlphabet - 1)];
        s.insert(line_start(s), line + "\r\n");
        what_ += " of " + std::to_string(n);
        break;
      }
      case Damage::CrOnly: {
        std::string t;
        for (std::size_t k = 0; k < s.size(); ++k) {
          if (s[k] == '\r' && k + 1 < s.size() && s[k + 1] == '\n') continue;
          t += s[k] == '\n' ? '\r' : s[k];
        }
        s = t;
        break;
      }
      case Damage::ManyLines: {
        // The last line again: in a daily file often enough to pass a
        // year's worth of days; in a station list a few more stations (each
        // one more full reading of its files) or more than a list may hold.
        std::size_t end = s.size();
        while (end > 0 && (s[end - 1] == '\n' || s[end - 1] == '\r')) --end;
        std::size_t b = end;
        while (b > 0 && s[b - 1] != '\n') --b;
        const std::string last = s.substr(b, end - b) + "\r\n";
        const bool list = file.extension() == ".xyz";
        int copies = 300 + pick(800);
        if (list) copies = pick(2) == 0 ? 5 + pick(30) : 1001 + pick(100);
        what_ += " x" + std::to_string(copies);
        for (int k = copies; k > 0; --k) s += last;
        break;
      }
      case Damage::Missing:
        fs::remove(file);
        what_ += "]";
        return;
      case Damage::Directory:
        fs::remove(file);
        fs::create_directory(file);
        what_ += "]";
        return;
      default: break;
    }
    what_ += "]";
    write_file(file, s);
  }

  std::mt19937 rng_;
  fs::path root_;
  fs::path work_;
  std::string answers_;
  std::string what_;
};

struct Outcome {
  int status = -1;  // exit status; 128 + signal number for a signal
  bool timed_out = false;
  std::string err;
};

Outcome run_with_timeout(const fs::path& work, const std::string& answers) {
  const fs::path io = work.parent_path().parent_path().parent_path();
  write_file(io / "stdin", answers);
  // The sanitizers print their report on standard error; a report ends the
  // run at once where the environment asks them to, and is found in the
  // captured text where it does not.
  const std::string cmd = "cd '" + work.string() + "' && timeout -k 5 60 '" GAVLO_BINARY "' < '" +
                          (io / "stdin").string() + "' > '" + (io / "stdout").string() + "' 2> '" +
                          (io / "stderr").string() + "'";
  const int rc = std::system(cmd.c_str());
  Outcome o;
  if (WIFEXITED(rc)) {
    o.status = WEXITSTATUS(rc);
    o.timed_out = o.status == 124;
  } else if (WIFSIGNALED(rc)) {
    o.status = 128 + WTERMSIG(rc);
  }
  o.err = read_file(io / "stderr");
  return o;
}

bool sanitizer_report(const std::string& err) {
  for (const char* mark :
       {"AddressSanitizer", "LeakSanitizer", "UndefinedBehaviorSanitizer", "runtime error:", "SUMMARY: "})
    if (err.find(mark) != std::string::npos) return true;
  return false;
}

// A longer local hunt: GAVLO_MUTATION_CASES=5000 GAVLO_MUTATION_SEED=7.
int from_env(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atoi(v) : fallback;
}

// A smoke test: it looks at how each run ends (by itself, with a defined
// status, no signal, no sanitizer report), never at what the run wrote.
TEST(Mutation, DamagedTreesNeverCrashOrHang) {
  const int kCases = from_env("GAVLO_MUTATION_CASES", 300);
  const std::uint32_t seed = 0x8a5e0000u + static_cast<std::uint32_t>(from_env("GAVLO_MUTATION_SEED", 0)) * 0x10000u;
  constexpr int kWorkers = 4;
  struct Result {
    std::string what, answers;
    Outcome o;
  };
  std::vector<Result> results(kCases);
  std::atomic<int> next{0};
  auto worker = [&] {
    for (int c = next++; c < kCases; c = next++) {
      testsupport::TempDir tmp;
      const Case k(seed + static_cast<std::uint32_t>(c), tmp.path());
      results[static_cast<std::size_t>(c)] = {k.what(), k.answers(), run_with_timeout(k.work(), k.answers())};
    }
  };
  std::vector<std::thread> pool;
  for (int w = 0; w < kWorkers; ++w) pool.emplace_back(worker);
  for (auto& t : pool) t.join();

  std::set<int> seen;
  for (int c = 0; c < kCases; ++c) {
    const Result& r = results[static_cast<std::size_t>(c)];
    SCOPED_TRACE("case " + std::to_string(c) + " " + r.what + " answers \"" + r.answers + "\"\n" + r.o.err);
    EXPECT_FALSE(r.o.timed_out) << "the run did not end by itself";
    EXPECT_FALSE(sanitizer_report(r.o.err));
    EXPECT_TRUE(kDefinedStatuses.count(r.o.status)) << "exit status " << r.o.status;
    seen.insert(r.o.status);
    if (HasFailure()) break;  // one case's report is enough to act on
  }
  // The damage must reach more than the success path.
  std::string statuses;
  for (int st : seen) statuses += (statuses.empty() ? "" : " ") + std::to_string(st);
  RecordProperty("exit_statuses", statuses);
  EXPECT_GE(seen.size(), 3u) << statuses;
}

}  // namespace
