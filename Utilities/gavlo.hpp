// GAVLO: the station data converter, one console run from start to end.
#pragma once

#include "Utilities/area_Gavlo.hpp"

// Runs the whole conversion; an early end leaves as textio::Stop or
// textio::RunFailure. The caller closes every channel at every end, and a
// channel that cannot be written out then makes the run a failure.
void GAVLO();

namespace gavlo {

// The run itself, on a store the caller owns (tests use this).
void run(Store& s);

// The steps, in the order the driver runs them.

// Station catalogue.
void choose_and_count_station_list(Store& s);    // start-up S6
void read_station_rows(Store& s);                // start-up S10
void read_us_station_rows(Store& s);             // start-up S10, United States columns
void refresh_projected_coordinates(Store& s);    // year Y8

// Daily climate files and precipitation sums.
void build_daily_file_names(Store& s);           // year Y4
void read_daily_files(Store& s);                 // year Y5
void account_precipitation(Store& s, int k, int i);  // year Y5, per data line k of list column i
void write_precip_sum_line(Store& s);            // year Y7

// United States stations.
void USMET_STA_COUNT(Store& s);                  // start-up S8, sets NSTA_US
void US_MET_DATA(Store& s);                      // year Y6

// Tables, fill and the yearly station list.
void write_precip_tables(Store& s);              // year Y9
void clear_for_temperature_fill(Store& s);       // year Y10
void fill_temperatures(Store& s);                // year Y11
void write_temperature_tables(Store& s);         // year Y13
void write_yearly_station_list(Store& s);        // year Y14

}  // namespace gavlo
