// Micro-benchmarks of the hot paths: formatting of free-format and F10.2
// fields, the value read of one daily line, a table row of 999 cells.
#include <benchmark/benchmark.h>

#include <string>

#include "textio/format.hpp"
#include "textio/list_read.hpp"
#include "textio/text.hpp"

namespace {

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
BENCHMARK(BM_ListReal);

void BM_ListRealZero(benchmark::State& state) {
  std::string out;
  out.reserve(64);
  for (auto _ : state) {
    out.clear();
    textio::put_list_real(out, 0.0f);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_ListRealZero);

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
BENCHMARK(BM_F10_2);

void BM_TableRow999(benchmark::State& state) {
  std::string out;
  out.reserve(20 + 999 * 10 + 2);
  float vals[999];
  for (int i = 0; i < 999; ++i) vals[i] = static_cast<float>(i % 40) * 0.7f - 10.0f;
  for (auto _ : state) {
    out.clear();
    out.append(20, ' ');
    for (float v : vals) textio::put_f(out, v, 10, 2);
    out.append("\r\n");
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_TableRow999);

void BM_DailyLineValues(benchmark::State& state) {
  // A newer-layout line after the quote pass: 24 values up to the precipitation total.
  const std::string line =
      " -79.40 , 43.67 , PINEVIEW_CREEK , 6158355 , 2010-01-05 , 2010 , 01 , 05 ,  , -3.1 ,  , -9.8 ,  , -6.5 "
      ",  , 24.5 ,  , 0.0 ,  , 0.0 ,  , 1.2 ,  , 1.2 ,  , 5 ,  ,  ,  ,  ,  ";
  float x = 0, y = 0, tmax = 0, tmin = 0, tmean = 0, hdd = 0, cdd = 0, rain = 0, snow = 0, precip = 0;
  textio::Text<20> j1, j2, j3, j4, j5, j6, j7, j8, j9, j10, j11, j12, j13, j14;
  const textio::Target ts[] = {
      textio::target(x),    textio::target(y),   textio::target(j1),    textio::target(j2),
      textio::target(j3),   textio::target(j4),  textio::target(j5),    textio::target(j6),
      textio::target(j7),   textio::target(tmax), textio::target(j8),   textio::target(tmin),
      textio::target(j9),   textio::target(tmean), textio::target(j10), textio::target(hdd),
      textio::target(j11),  textio::target(cdd), textio::target(j12),   textio::target(rain),
      textio::target(j13),  textio::target(snow), textio::target(j14), textio::target(precip)};
  for (auto _ : state) {
    int st = 0;
    textio::read_list_text(line, ts, &st);
    benchmark::DoNotOptimize(precip);
  }
}
BENCHMARK(BM_DailyLineValues);

}  // namespace

BENCHMARK_MAIN();
