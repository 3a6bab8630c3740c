#include "textio/signals.hpp"

#include <poll.h>

#include <cerrno>

namespace textio {

namespace detail {
volatile std::sig_atomic_t noted_signal = 0;
}

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

void note_signal(int sig) {
  if (detail::noted_signal != 0) {
    std::signal(sig, SIG_DFL);
    std::raise(sig);
    return;
  }
  detail::noted_signal = sig;
}

sigset_t ending_signals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kEndingSignals) sigaddset(&set, sig);
  return set;
}

}  // namespace

void install_signal_handlers() {
  for (int sig : kEndingSignals) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction sa {};
    sa.sa_handler = note_signal;
    sigemptyset(&sa.sa_mask);
    // No restart after the handler: a wait that a signal ends returns, so
    // that the run ends without waiting for more input.
    ::sigaction(sig, &sa, nullptr);
  }
}

void forget_noted_signal() { detail::noted_signal = 0; }

bool wait_ready(int fd, short events) {
  const sigset_t blocked = ending_signals();
  sigset_t open_mask;
  // Held back from here, so that the check below and the start of the wait
  // are one step for them; ppoll admits them again while it waits.
  ::sigprocmask(SIG_BLOCK, &blocked, &open_mask);
  pollfd p{fd, events, 0};
  int n;
  if (detail::noted_signal != 0) {
    n = ::poll(&p, 1, 0);
  } else {
    n = ::ppoll(&p, 1, nullptr, &open_mask);
  }
  const int saved = errno;
  ::sigprocmask(SIG_SETMASK, &open_mask, nullptr);
  errno = saved;
  return n > 0;
}

}  // namespace textio
