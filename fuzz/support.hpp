// Shared pieces of the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "textio/run_end.hpp"

namespace fuzzsupport {

// A private scratch folder, made once per process and entered (in memory
// where the machine has a memory file system, so file round trips stay
// cheap), removed when the process exits. Standard output goes to
// /dev/null: the converter's console lines would only slow the run down.
void enter_scratch_dir();

// Writes bytes to a file in the scratch folder.
void put_file(const std::string& name, std::string_view bytes);

// Removes a file of the scratch folder, if there is one.
void drop_file(const std::string& name);

inline std::string_view as_text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Forgets every channel (closing what is open), so one input never sees what
// the last one left open.
void reset_channels();

// Runs `body`, treating the two defined early ends (a stop and a run
// failure) as the expected outcome they are.
template <class Body>
void run_guarded(Body&& body) {
  reset_channels();
  try {
    body();
  } catch (const textio::Stop&) {
  } catch (const textio::RunFailure&) {
  }
  reset_channels();
}

}  // namespace fuzzsupport
