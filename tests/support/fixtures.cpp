/*
 * Fixture set-up and tear-down clear every textio channel, so tests start and end with none open.
 * The console channel is flushed on both sides of gtest's stdout capture. run_step and
 * stop_text_of run a step and turn its Stop or RunFailure into plain values.
 */
#include "support/fixtures.hpp"

#include "textio/channels.hpp"
#include "textio/channels_testing.hpp"
#include "textio/run_end.hpp"

namespace testsupport {

void ScratchTest::SetUp() { textio::reset_for_tests(); }
void ScratchTest::TearDown() { textio::reset_for_tests(); }

void WorkTreeTest::SetUp() { textio::reset_for_tests(); }
void WorkTreeTest::TearDown() { textio::reset_for_tests(); }

void capture_console() {
  textio::flush_console();
  testing::internal::CaptureStdout();
}

std::string captured_console() {
  textio::flush_console();
  return testing::internal::GetCapturedStdout();
}

Ending run_step(const std::function<void()>& step) {
  Ending e;
  capture_console();
  try {
    step();
  } catch (const textio::Stop& s) {
    e.stop = s.text;
  } catch (const textio::RunFailure& f) {
    e.failure = f.number;
    e.failure_line = textio::failure_line(f);
  }
  e.console = captured_console();
  return e;
}

std::string stop_text_of(const std::function<void()>& step) {
  std::string text;
  try {
    step();
  } catch (const textio::Stop& st) {
    text = st.text;
  }
  return text;
}

}  // namespace testsupport
