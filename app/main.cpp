// Process start-up: run the converter once and turn an early end into its
// exit status. Every channel is closed (and so flushed) on every way out.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "Utilities/gavlo.hpp"
#include "textio/channels.hpp"
#include "textio/run_end.hpp"

int main() {
  int status = 0;
  try {
    GAVLO();
  } catch (const textio::Stop& s) {
    textio::close_all();
    std::fprintf(stderr, "%s\n", s.text.c_str());
    status = 0;
  } catch (const textio::RunFailure& f) {
    textio::close_all();
    std::fprintf(stderr, "%s\n", textio::failure_line(f).c_str());
    status = textio::failure_exit_status(f.number);
  } catch (const std::bad_alloc&) {
    textio::close_all();
    std::fprintf(stderr, "%s\n", textio::failure_line({41, "insufficient virtual memory"}).c_str());
    status = textio::failure_exit_status(41);
  }
  textio::close_all();
  return status;
}
