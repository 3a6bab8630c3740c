// What the tests may do to the channel table and nothing else does.
#pragma once

#include <string>

#include "textio/channels.hpp"

namespace textio {

// Forgets every channel (after close_all) and the signal noted, so that a
// test starts as a run does.
void reset_for_tests();
// Replaces the process's standard input by `input`.
void set_stdin_for_tests(std::string input);
// Forgets a noted signal (a run in a process of its own never needs to).
void forget_noted_signal();

}  // namespace textio
