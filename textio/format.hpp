// Number and text fields, laid out into a character buffer.
//
// Digits come from std::to_chars or exact integer arithmetic; this code only
// places sign, point, zeros and blanks. Exact ties round half away from zero.
// A value too wide for its field becomes w asterisks and the function returns
// false, so the caller can report the output conversion error once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace textio {

// Aw: a shorter text right-aligned, a longer one cut to its first w characters.
void put_a(std::string& out, std::string_view text, int w);

// Iw.
bool put_i(std::string& out, std::int64_t value, int w);

// Fw.d of a single-precision value (its exact binary value is rounded).
bool put_f(std::string& out, float value, int w, int d);

// Free-format fields: a single-precision real in 15 columns, a double in 24.
void put_list_real(std::string& out, float value);
void put_list_double(std::string& out, double value);

}  // namespace textio
