// Micro-benchmarks of the hot paths of a conversion: the free-format write
// of a real and of a run-log line, an F10.2 cell, a math_output.txt record,
// the quote pass and value read of one daily line, one table row of 999
// cells. Records go to a channel on /dev/null, so channel buffering counts.
//
//   build/bench/bench_micro [--benchmark_filter=...] [--iterations=N]
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Utilities/daily_line.hpp"
#include "textio/channels.hpp"
#include "textio/fixed.hpp"
#include "textio/format.hpp"
#include "textio/list_read.hpp"
#include "textio/list_write.hpp"
#include "textio/text.hpp"

namespace {

constexpr int kUnit = 70;

void open_sink() {
  static bool opened = false;
  if (!opened) textio::open(kUnit, "/dev/null", textio::OpenStatus::Unknown);
  opened = true;
}

// Readings as the tables hold them: one decimal, -40 to 40, a few missing.
std::vector<float> readings(std::size_t n) {
  std::vector<float> v(n);
  std::uint32_t x = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    v[i] = (x >> 8) % 50 == 0 ? -999.0f : static_cast<float>(static_cast<int>((x >> 8) % 801) - 400) / 10.0f;
  }
  return v;
}

void BM_ListReal(benchmark::State& state) {
  std::string out;
  out.reserve(64);
  float v = -3.1f;
  for (auto _ : state) {
    out.clear();
    textio::put_list_real(out, v);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_ListRealZero(benchmark::State& state) {
  std::string out;
  out.reserve(64);
  for (auto _ : state) {
    out.clear();
    textio::put_list_real(out, 0.0f);
    benchmark::DoNotOptimize(out.data());
  }
}

// The run-log line of one day: three 16-bit integers and three reals.
void BM_LogLine(benchmark::State& state) {
  open_sink();
  const std::vector<float> v = readings(1024);
  std::size_t i = 0;
  for (auto _ : state) {
    textio::ListWriter(kUnit)
        .i16(2010)
        .i16(static_cast<std::int16_t>(1 + i % 12))
        .i16(static_cast<std::int16_t>(1 + i % 28))
        .real(v[i % 1024])
        .real(v[(i + 1) % 1024])
        .real(v[(i + 2) % 1024]);
    ++i;
  }
}

void BM_F10_2(benchmark::State& state) {
  std::string out;
  out.reserve(64);
  float v = 12.34f;
  for (auto _ : state) {
    out.clear();
    textio::put_f(out, v, 10, 2);
    benchmark::DoNotOptimize(out.data());
  }
}

void BM_F10_2_Cell(benchmark::State& state) {
  const std::vector<float> v = readings(1024);
  char cell[16];
  std::size_t i = 0;
  for (auto _ : state) {
    textio::put_f(cell, v[i++ % 1024], 10, 2);
    benchmark::DoNotOptimize(cell);
  }
}

// One math_output.txt record: A10, four I5, four F10.2.
void BM_MathRecord(benchmark::State& state) {
  open_sink();
  const std::vector<float> v = readings(1024);
  std::size_t i = 0;
  for (auto _ : state) {
    const float mn = v[i % 1024], mx = v[(i + 7) % 1024];
    textio::FixedRecord(kUnit)
        .a("evening", 10)
        .i(static_cast<std::int64_t>(i % 999 + 1), 5)
        .i(static_cast<std::int64_t>(i % 365 + 1), 5)
        .i(8, 5)
        .i(static_cast<std::int64_t>(i % 2196 + 1), 5)
        .f(mn, 10, 2)
        .f(mx, 10, 2)
        .f(mn - mx, 10, 2)
        .f(mx, 10, 2);
    ++i;
  }
}

void BM_TableRow999(benchmark::State& state) {
  open_sink();
  const std::vector<float> vals = readings(999);
  for (auto _ : state) {
    textio::FixedRecord r(kUnit);
    r.x(20);
    for (float v : vals) r.f(v, 10, 2);
  }
  state.SetItemsProcessed(state.iterations() * 999);
}

// A newer-layout day line as the weather service writes it, and the
// layout's 24 targets.
const std::string kDayLine =
    "\"-79.40\",\"43.67\",\"PINEVIEW CREEK\",\"6158355\",\"2010-01-05\",\"2010\",\"01\",\"05\",\"\",\"-3.1\",\"\","
    "\"-9.8\",\"\",\"-6.5\",\"\",\"24.5\",\"\",\"0.0\",\"\",\"0.0\",\"\",\"1.2\",\"\",\"1.2\",\"\",\"5\",\"\","
    "\"\",\"\",\"\",\"\"";

struct DayTargets {
  gavlo::DayValues v;
  textio::Text<20> junk;
  gavlo::LayoutTargets targets{true, v, junk};
};

void BM_DailyLine(benchmark::State& state) {
  DayTargets d;
  const gavlo::DayLineReader reader(d.targets.span());
  for (auto _ : state) {
    benchmark::DoNotOptimize(reader.read(kDayLine));
    benchmark::DoNotOptimize(d.v.precip);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kDayLine.size()));
}

// The same line through the quote pass and the general free-format read.
void BM_DailyLineGeneral(benchmark::State& state) {
  DayTargets d;
  for (auto _ : state) {
    benchmark::DoNotOptimize(gavlo::read_day_line_general(kDayLine, d.targets.span()));
    benchmark::DoNotOptimize(d.v.precip);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kDayLine.size()));
}

void BM_QuotePass(benchmark::State& state) {
  char clean[512];
  for (auto _ : state) {
    gavlo::quote_pass(kDayLine, clean);
    benchmark::DoNotOptimize(clean);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kDayLine.size()));
}

}  // namespace

// --iterations=N runs every benchmark exactly N times: under callgrind, the
// instructions of a run with 2N less those of a run with N, divided by N,
// are the instructions of one iteration (bench/icount.sh).
int main(int argc, char** argv) {
  std::int64_t iterations = 0;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--iterations=", 0) == 0) {
      iterations = std::stoll(arg.substr(13));
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  const struct {
    const char* name;
    void (*run)(benchmark::State&);
  } benchmarks[] = {
      {"BM_ListReal", BM_ListReal},
      {"BM_ListRealZero", BM_ListRealZero},
      {"BM_LogLine", BM_LogLine},
      {"BM_F10_2", BM_F10_2},
      {"BM_F10_2_Cell", BM_F10_2_Cell},
      {"BM_MathRecord", BM_MathRecord},
      {"BM_TableRow999", BM_TableRow999},
      {"BM_DailyLine", BM_DailyLine},
      {"BM_DailyLineGeneral", BM_DailyLineGeneral},
      {"BM_QuotePass", BM_QuotePass},
  };
  for (const auto& b : benchmarks) {
    benchmark::internal::Benchmark* r = benchmark::RegisterBenchmark(b.name, b.run);
    if (iterations > 0) r->Iterations(iterations);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
