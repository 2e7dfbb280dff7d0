// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RunProgram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace frekvia::test {
namespace {

// Copies the test's environment without DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM, so the
// program started from it cannot reach a display. Entries in added are not checked against each
// other or against the kept ones, so a name given twice appears twice.
std::vector<std::string> CleanEnvironment(const std::vector<std::string>& added) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string variable = *entry;
    if (variable.starts_with("DISPLAY=") || variable.starts_with("WAYLAND_DISPLAY=") ||
        variable.starts_with("QT_QPA_PLATFORM=")) {
      continue;
    }
    environment.push_back(variable);
  }
  // First, so that getenv finds them before any variable of the same name.
  environment.insert(environment.begin(), added.begin(), added.end());
  return environment;
}

// The pointers point into each string's own buffer and end in the nullptr that execve needs. They
// stay valid only while strings lives and is not resized, so both vectors must outlive the execve
// call.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Forks and execs command (a path first) with the given descriptors as 0, 1
// and 2, and the given signals ignored, as a shell starts a background job.
pid_t Spawn(std::vector<std::string> command, int in, int out, int err, const TRunOptions& options,
            const std::vector<int>& ignored = {}) {
  // A program that ends before it has read its input gets the test EPIPE,
  // not a SIGPIPE that would end the whole test program.
  signal(SIGPIPE, SIG_IGN);
  // Built before fork, so between fork and execve the child only calls dup2, close, chdir,
  // sigprocmask, signal and execve.
  std::vector<std::string> environment = CleanEnvironment(options.Environment);
  std::vector<char*> argvPointers = Pointers(command);
  std::vector<char*> environmentPointers = Pointers(environment);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    // The originals were opened with O_CLOEXEC, so they vanish at exec. The copies dup2 makes do
    // not carry that flag, so they stay open as 0, 1 and 2.
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Done after dup2, so a descriptor listed here starts the program closed, as a shell's <&-
    // does.
    for (const int fd : options.Closed) close(fd);
    // A failed chdir exits with 127, the same status as a failed exec, so the parent can only see
    // it as ExitCode 127.
    if (!options.WorkingFolder.empty() && chdir(options.WorkingFolder.c_str()) != 0) _exit(127);
    // The test's own signal mask must not carry over.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    for (const int ignore : ignored) signal(ignore, SIG_IGN);
    // The path is used exactly as given; execve does no PATH search.
    execve(argvPointers[0], argvPointers.data(), environmentPointers.data());
    _exit(127);
  }
  return pid;
}

// When limited, polls every 2 ms so the one-minute deadline can be checked. After the deadline the
// child is killed and the loop blocks in waitpid until the killed child is reaped. An unlimited
// wait blocks from the start. EINTR is retried; any other waitpid error throws.
int WaitForStatus(pid_t pid, bool limited) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  int status = 0;
  for (;;) {
    const pid_t ended = waitpid(pid, &status, limited ? WNOHANG : 0);
    if (ended == pid) return status;
    if (ended < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
    if (limited && std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      limited = false;
    }
    if (limited) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// An exit fills ExitCode; a signal fills Signal and leaves ExitCode at -1. Both files are read
// only after the child has ended, so they hold all it wrote. They are removed afterwards in either
// case.
TRun Collect(pid_t pid, const std::string& outFile, const std::string& errFile, bool limited) {
  const int status = WaitForStatus(pid, limited);
  TRun run;
  if (WIFEXITED(status)) run.ExitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.Signal = WTERMSIG(status);
  run.Out = ReadText(outFile);
  run.Err = ReadText(errFile);
  std::remove(outFile.c_str());
  std::remove(errFile.c_str());
  return run;
}

// mkstemp replaces the six Xs to make a unique name and creates the file, so parallel runs cannot
// clash. Its descriptor is closed here, and the file is reopened by name in OpenForWriting.
std::string TempName(const std::string& folder, const char* what) {
  std::string pattern = folder + "/frekvia-run-" + what + "-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd < 0) throw std::runtime_error("cannot create " + pattern);
  close(fd);
  return pattern;
}

// There is no O_CREAT, so the file must already exist, as TempName leaves it.
int OpenForWriting(const std::string& name) {
  return open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
}

// Uses TMPDIR when it is set and not empty, and /tmp otherwise.
std::string TempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}

// FREKVIA_EXE, a compile-time macro, becomes both argv[0] and the path execve runs, which puts the
// path first as Spawn requires.
std::vector<std::string> FrekviaCommand(const std::vector<std::string>& arguments) {
  std::vector<std::string> command{FREKVIA_EXE};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

}  // namespace

// Binary mode keeps every byte exactly as stored.
std::string ReadText(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TRun RunFrekvia(const std::vector<std::string>& arguments, const TRunOptions& options) {
  return RunProgram(FrekviaCommand(arguments), options);
}

// The steps run in order: create the output files, set up standard input from InputFile or a pipe,
// spawn, close the parent's copies of the child's ends, write Input, close the writing end so the
// program sees end of input, then wait with the one-minute limit. The read end is closed before
// writing, because a parent still holding it would block on a full pipe when the program exits
// without reading, instead of getting EPIPE.
TRun RunProgram(const std::vector<std::string>& command, const TRunOptions& options) {
  const std::string outFile = TempName(TempFolder(), "out");
  const std::string errFile = TempName(TempFolder(), "err");
  const int out = OpenForWriting(outFile);
  const int err = OpenForWriting(errFile);
  int in = -1;
  int feed = -1;
  // A non-empty InputFile takes precedence, and Input is then ignored.
  if (!options.InputFile.empty()) {
    in = open(options.InputFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) throw std::runtime_error("cannot open " + options.InputFile);
  } else {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    in = fds[0];
    feed = fds[1];
  }
  const pid_t pid = Spawn(command, in, out, err, options);
  close(in);
  close(out);
  close(err);
  if (feed >= 0) {
    // A program that does not read its input gets EPIPE, not a hang.
    std::size_t done = 0;
    // After a short write, writing continues from done. Any error, such as EPIPE once the program
    // has exited or closed its input, stops the feed and drops the rest of Input.
    while (done < options.Input.size()) {
      const ssize_t put = write(feed, options.Input.data() + done, options.Input.size() - done);
      if (put <= 0) break;
      done += static_cast<std::size_t>(put);
    }
    close(feed);
  }
  return Collect(pid, outFile, errFile, true);
}

// Works like RunProgram, but leaves the pipe's writing end open in Input and does not wait. The
// caller must end the run with WaitFor, which also removes the files. The output files go into
// outFolder rather than TMPDIR. Only Environment is set among the options, so there is no working
// folder and no closed descriptor.
TStarted StartFrekvia(const std::vector<std::string>& arguments, const std::string& outFolder,
                      const std::vector<int>& ignoredSignals,
                      const std::vector<std::string>& environment) {
  TStarted started;
  started.OutFile = TempName(outFolder, "out");
  started.ErrFile = TempName(outFolder, "err");
  const int out = OpenForWriting(started.OutFile);
  const int err = OpenForWriting(started.ErrFile);
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  started.Pid = Spawn(FrekviaCommand(arguments), fds[0], out, err, {.Environment = environment},
                      ignoredSignals);
  close(fds[0]);
  close(out);
  close(err);
  started.Input = fds[1];
  return started;
}

// WNOWAIT leaves the child waitable, so WaitFor can still reap it later. si_pid is compared
// because waitid with WNOHANG returns 0 for a running child and leaves info zeroed.
bool HasEnded(const TStarted& started) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(started.Pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == started.Pid;
}

// The input is closed first, so a program waiting for end of input can finish. Unlike RunProgram,
// this wait has no time limit.
TRun WaitFor(TStarted& started) {
  if (started.Input >= 0) close(started.Input);
  started.Input = -1;
  return Collect(started.Pid, started.OutFile, started.ErrFile, false);
}

}  // namespace frekvia::test
