// The channels of a conversion run. Each file is known by its fixed number
// for the whole run, and the numbers show in failure messages ("unit 545")
// and in the default names of channels written before an open (fort.666), so
// they are part of the program's interface.
#pragma once

#include "textio/channels.hpp"

namespace gavlo {

using textio::kConsole;  // 6, standard output
using textio::kStdin;    // 5, the answers to the console questions

constexpr int kRunLog = 51;       // Gavlo_info.txt
constexpr int kPrecipSums = 52;   // sta_precip_sum.txt
constexpr int kProblems = 53;     // "Gavlo_problems reading.txt", never written
constexpr int kMathOutput = 545;  // math_output.txt, the temperature fill's diagnostics

// The one input file open at a time: the station list, a daily file, the
// first year's United States file while it is counted, US_met_stations.xyz
// when it is read back; also temp.txt.
constexpr int kInput = 99;
constexpr int kUsStationList = 98;  // US_met_stations.xyz while it is written
constexpr int kUsYearFile = 100;    // the year's United States file
// Never opened: the United States readers' raw-line echoes go to fort.666
// (counting) and fort.777 (reading the year).
constexpr int kUsCountEcho = 666;
constexpr int kUsDataEcho = 777;
constexpr int kYearlyStationList = 998;
constexpr int kTable = 999;  // the tb0 table being written

}  // namespace gavlo
