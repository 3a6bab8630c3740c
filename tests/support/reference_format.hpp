// Fw.d and the free-format real built the plain way, from the value's exact
// decimal expansion in a std::string: an independent check of the
// formatters, which tests compare against on many values.
#pragma once

#include <string>

namespace reference {

// The field as textio::put_f lays it out, "!" appended when it overflowed.
std::string f_field(float value, int w, int d);

// The 15 columns textio::put_list_real lays out.
std::string list_real(float value);

}  // namespace reference
