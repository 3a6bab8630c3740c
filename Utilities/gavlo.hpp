// GAVLO: the station data converter, one console run from start to end.
#pragma once

#include "Utilities/area_Gavlo.hpp"

// Runs the whole conversion on a new store; an early end leaves as
// textio::Stop, textio::RunFailure or textio::Interrupted (a signal, acted on
// between two records). The caller closes every channel at every end, and a
// channel that cannot be written out then makes the run a failure.
void GAVLO();

namespace gavlo {

// The run itself, on a store the caller owns (tests use this).
void run(Store& s);

// The steps, in the order the driver runs them.

// Station catalogue: at start-up the list is chosen and counted, then its
// rows (and the United States rows) read; each year projected locations are
// read again.
void choose_and_count_station_list(Store& s);
void read_station_rows(Store& s);
void read_us_station_rows(Store& s);
void refresh_projected_coordinates(Store& s);

// Daily climate files and precipitation sums, each year.
void build_daily_file_names(Store& s);
void read_daily_files(Store& s);
void account_precipitation(Store& s, int k, int i);  // data line k of list column i
void write_precip_sum_line(Store& s);

// United States stations: counted from the first year's file at start-up
// (sets NSTA_US), read from each year's file.
void USMET_STA_COUNT(Store& s);
void US_MET_DATA(Store& s);

// Tables, fill and the yearly station list, each year.
void write_precip_tables(Store& s);
void clear_for_temperature_fill(Store& s);
void fill_temperatures(Store& s);
void write_temperature_tables(Store& s);
void write_yearly_station_list(Store& s);

}  // namespace gavlo
