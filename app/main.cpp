// Process start-up: run the converter once and turn an early end into its
// exit status. Every channel is closed (and so flushed) on every way out,
// before the stop text or failure line is printed.
#include <new>
#include <string>

#include "Utilities/gavlo.hpp"
#include "textio/channels.hpp"
#include "textio/run_end.hpp"
#include "textio/signals.hpp"

namespace {

int report(const textio::RunFailure& f) {
  textio::write_diagnostic(textio::failure_line(f));
  return textio::failure_exit_status(f.number);
}

// Closes everything; each channel whose lines could not be written is a
// failure of its own line, and the first gives the status.
int close_everything() {
  int status = 0;
  for (int unit : textio::close_all()) {
    const int s = report(textio::failure(textio::kWriteError, unit));
    if (status == 0) status = s;
  }
  return status;
}

int report_interrupt(int signal) {
  textio::write_diagnostic(textio::interrupted_line(signal));
  return 128 + signal;
}

}  // namespace

int main() {
  textio::prepare_process();
  try {
    GAVLO();
  } catch (const textio::Stop& s) {
    int status = close_everything();
    textio::write_diagnostic(s.text);
    // A stop ends a run that could not do its work: a script running the
    // converter over many folders must be able to tell it from a success.
    return status != 0 ? status : textio::kStopExitStatus;
  } catch (const textio::RunFailure& f) {
    close_everything();
    return report(f);
  } catch (const textio::Interrupted& i) {
    close_everything();
    return report_interrupt(i.signal);
  } catch (const std::bad_alloc&) {
    close_everything();
    return report(textio::failure(textio::kNoMemory, -1));
  }
  const int status = close_everything();
  // A signal that came while the run's last lines were written out (a
  // console nobody reads) gave up console text: the run says so.
  if (status == 0 && textio::noted_signal() != 0) return report_interrupt(textio::noted_signal());
  return status;
}
