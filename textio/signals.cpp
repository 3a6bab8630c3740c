#include "textio/signals.hpp"

#include <poll.h>

#include <cerrno>

#include "textio/channels_testing.hpp"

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

namespace {

// One poll of `fds` (none for a plain wait) that the ending signals can end
// and never miss: they are held back from the check of the note to the start
// of the wait, and ppoll admits them again only while it waits. Once a
// signal is noted it only looks. Returns ppoll's count (-1 when a signal
// ended the wait).
int poll_until_signal(pollfd* fds, nfds_t n, const timespec* limit) {
  const sigset_t blocked = ending_signals();
  sigset_t open_mask;
  ::sigprocmask(SIG_BLOCK, &blocked, &open_mask);
  static constexpr timespec kNoWait{0, 0};
  const int got = ::ppoll(fds, n, detail::noted_signal != 0 ? &kNoWait : limit, &open_mask);
  const int saved = errno;
  ::sigprocmask(SIG_SETMASK, &open_mask, nullptr);
  errno = saved;
  return got;
}

}  // namespace

bool wait_ready(int fd, short events) {
  pollfd p{fd, events, 0};
  return poll_until_signal(&p, 1, nullptr) > 0;
}

bool wait_a_while(int milliseconds) {
  const timespec limit{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  poll_until_signal(nullptr, 0, &limit);
  return detail::noted_signal == 0;
}

}  // namespace textio
