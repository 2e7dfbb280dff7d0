// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs the built program as a shell would, without a display.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace frekvia::test {

struct TRun {
  int ExitCode = -1;  // -1 when ended by a signal
  int Signal = 0;     // the signal that ended it
  std::string Out;
  std::string Err;
};

struct TRunOptions {
  // Standard input through a pipe that gets these bytes and is then closed.
  std::string Input = {};
  // Set: standard input is this file instead.
  std::string InputFile = {};
  std::string WorkingFolder = {};
  // Added to the environment, as NAME=value.
  std::vector<std::string> Environment = {};
  // Of 0, 1 and 2: closed when the program starts.
  std::vector<int> Closed = {};
};

// The whole file, empty when it cannot be read.
std::string ReadText(const std::string& name);

// Runs FREKVIA_EXE with arguments in an environment without DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM but for those options.Environment
// sets, and waits for it; one still running after a minute, which no run of
// the tests needs, is killed (SIGKILL), so that a hang fails its test.
TRun RunFrekvia(const std::vector<std::string>& arguments, const TRunOptions& options = {});
// The same for another program: command is its path and its arguments.
TRun RunProgram(const std::vector<std::string>& command, const TRunOptions& options = {});

// Starts it with standard input a pipe left open, for a signal to stop it,
// the signals in ignoredSignals ignored and environment added.
struct TStarted {
  pid_t Pid = -1;
  int Input = -1;  // the pipe's writing end
  std::string OutFile;
  std::string ErrFile;
};
TStarted StartFrekvia(const std::vector<std::string>& arguments, const std::string& outFolder,
                      const std::vector<int>& ignoredSignals = {},
                      const std::vector<std::string>& environment = {});
// Whether it has ended by now, without waiting.
bool HasEnded(const TStarted& started);
// Closes the input, waits for the end and collects the output.
TRun WaitFor(TStarted& started);

}  // namespace frekvia::test
