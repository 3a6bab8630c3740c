// The signals that ask a run to end (SIGINT, SIGTERM, SIGHUP), and waits
// that such a signal always ends.
//
// The handler only notes the signal; the channels act on it where no record
// is half laid out. Every wait of the run (on a pipe, a terminal or a FIFO,
// or for a FIFO's first reader) goes through wait_ready or wait_a_while,
// which admit the signals only inside the wait itself: a signal that lands
// between the check of the note and the wait is delivered when the wait
// begins and ends it, so that no run waits on after it was asked to end.
#pragma once

#include <csignal>

namespace textio {

namespace detail {
extern volatile std::sig_atomic_t noted_signal;
}

// The signal that asked the run to end, or 0 while none came.
inline int noted_signal() { return static_cast<int>(detail::noted_signal); }

// Installs the handler for each of the three signals, except one the caller
// chose to ignore (nohup, a background job), which stays ignored. A second
// signal while one is noted ends the process at once, as without a handler.
void install_signal_handlers();

// Waits until `fd` is ready for `events` (POLLIN or POLLOUT), or a signal is
// noted. Returns true when it is ready (an end of data, a hang-up or an error
// count as ready: the read or write that follows reports them). Once a signal
// is noted it never waits: it returns whether `fd` is ready at this moment.
bool wait_ready(int fd, short events);

// Waits `milliseconds`, or less when a signal comes; false when a signal is
// noted (then it does not wait at all). For what no descriptor can announce,
// such as a FIFO's first reader, looked for again after each wait.
bool wait_a_while(int milliseconds);

}  // namespace textio
