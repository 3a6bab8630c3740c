// Fixtures and console capture for tests that drive the record layer in
// process.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/test_support.hpp"
#include "support/trees.hpp"

namespace testsupport {

// A test that starts and ends with every channel forgotten, run with a fresh
// scratch folder as the working directory.
class ScratchTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  TempDir dir;
  InDir in{dir.path()};
};

// The same, run in the working folder of a fresh WorkTree.
class WorkTreeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  WorkTree tree;
  InDir in{tree.work};
};

// Console output between capture_console() and captured_console(), with
// what the console channel buffered before and after flushed in its place.
void capture_console();
std::string captured_console();

// How a step of a run ended: what it printed, and the stop text or run
// failure number and line it ended with (empty and 0 when it returned).
struct Ending {
  std::string console;
  std::string stop;
  int failure = 0;
  std::string failure_line;
};

Ending run_step(const std::function<void()>& step);

// The text of the stop `step` ends with, empty when it returns.
std::string stop_text_of(const std::function<void()>& step);

}  // namespace testsupport
