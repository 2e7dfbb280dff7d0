// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Shell.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>

#include "CommandLine.h"
#include "Counter.h"
#include "Cp1252.h"
#include "EngineError.h"
#include "FilesTool.h"
#include "ProductInfo.h"
#include "ProgressLine.h"
#include "ShellError.h"
#include "StandardStreams.h"
#include "StopSignals.h"
#include "StreamPass.h"

namespace frekvia {
namespace {

using TRequest = TCommandLine::TRequest;

void WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t put = write(fd, text.data(), text.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) ThrowStreamWrite(put < 0 ? errno : ENOSPC);
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

// Standard error is the last resort: what cannot be written there is lost.
void PrintError(std::string_view line) {
  try {
    WriteAll(STDERR_FILENO, line);
  } catch (const EEngineError&) {
  }
}

// The engine's progress in per cent, as bytes of the file for the line.
class TShellNotify : public TSilentNotify {
 public:
  explicit TShellNotify(TProgressLine& progress) : progress_(progress) {}
  // The counter's data, whose FileSize is set before any progress comes.
  void Follow(const TCounterData& data) { data_ = &data; }
  void ProgressChanged(int percent) override {
    progress_.Update(data_->FileSize * percent / 100, data_->FileSize);
  }

 private:
  TProgressLine& progress_;
  const TCounterData* data_ = nullptr;
};

struct TShellCounter {
  explicit TShellCounter(TProgressLine& progress) : Notify(progress), Counter(Notify) {
    Notify.Follow(Counter.Data());
  }
  TShellNotify Notify;
  TCounter Counter;
};

std::string CurrentFolder() {
  std::string folder(PATH_MAX, '\0');
  while (getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) return "";
    folder.resize(folder.size() * 2);
  }
  folder.resize(std::strlen(folder.c_str()));
  return folder;
}

std::string AbsoluteName(const std::string& name) {
  if (name.empty() || name.front() == '/') return name;
  const std::string folder = CurrentFolder();
  if (folder.empty()) return name;
  return folder + (folder.back() == '/' ? "" : "/") + name;
}

bool HasDisplay(const std::vector<std::string>& qtArguments) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  if (std::getenv("QT_QPA_PLATFORM")) return true;
  for (const std::string& argument : qtArguments) {
    if (argument == "-platform" || argument == "-display") return true;
  }
  return false;
}

void Count(const TCommandLine& line, const TPassOptions& options, TProgressLine& progress,
           const TStopSignals& signals) {
  TShellCounter shell(progress);
  TCounter& counter = shell.Counter;
  const std::string& file = line.Operands[0];
  const TViewOptions view{line.Sorted, true};
  const TPassOutcome outcome = file == StandardStream
                                   ? CountStream(counter.Data(), STDIN_FILENO, options,
                                                 [&](std::int64_t done, std::int64_t total) {
                                                   progress.Update(done, total);
                                                 })
                                   : counter.CountFile(file, view, "", options);
  progress.Clear();
  // A signal ends the program without the rows, also one that came after the
  // last block.
  if (outcome == TPassOutcome::Stopped || signals.Caught() != 0) return;
  WriteAll(STDOUT_FILENO, RowsText(line.Format, counter.Data(), view, file));
}

void Translate(const TCommandLine& line, const TPassOptions& options, TProgressLine& progress,
               const TStopSignals& signals) {
  TSilentNotify silent;
  TCounter counter(silent);
  const std::string& source = line.Operands[1];
  const std::string& dest = line.Operands[2];
  counter.LoadTable(line.Operands[0], TViewOptions{}, "");
  const TStreamEnd from{source, source == StandardStream ? STDIN_FILENO : -1};
  const TStreamEnd to{dest, dest == StandardStream ? STDOUT_FILENO : -1};
  TranslateStream(
      counter.Data().Translation, from, to, options,
      [&](std::int64_t done, std::int64_t total) { progress.Update(done, total); },
      [&] { return signals.Caught() == 0; });
}

// A closed stream that the command reads or writes fails it before anything
// is read, rather than after the whole file is counted.
void RequireStreams(const TCommandLine& line) {
  const bool count = line.Request == TRequest::Count;
  if (line.Operands[count ? 0 : 1] == StandardStream) RequireReadable(STDIN_FILENO);
  if (count || line.Operands[2] == StandardStream) RequireWritable(STDOUT_FILENO);
}

int Answer(std::string_view text) {
  try {
    WriteAll(STDOUT_FILENO, text);
  } catch (const EEngineError& error) {
    PrintError(ErrorLine(error));
    return FileErrorStatus;
  }
  return 0;
}

int RunCommand(const TCommandLine& line) {
  const TStopSignals signals;
  TProgressLine progress;
  std::string error;
  try {
    RequireStreams(line);
    const TPassOptions options{.Threads = 0, .Stop = signals.Token()};
    if (line.Request == TRequest::Count) {
      Count(line, options, progress, signals);
    } else {
      Translate(line, options, progress, signals);
    }
  } catch (const EEngineError& failure) {
    error = ErrorLine(failure);
  } catch (const std::exception& failure) {
    error = std::string("frekvia: ") + failure.what() + "\n";
  }
  // The error goes below the progress line, which is cleared first.
  progress.Clear();
  if (const int signal = signals.Caught()) DieOfSignal(signal);
  if (error.empty()) return 0;
  PrintError(error);
  return FileErrorStatus;
}

}  // namespace

std::string OwnExecutable() {
  std::string exe(PATH_MAX, '\0');
  const ssize_t length = readlink("/proc/self/exe", exe.data(), exe.size());
  exe.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return exe;
}

std::string VersionText() {
  const std::string exe = OwnExecutable();
  const TVersionInfo info = ReadVersionInfo(exe);
  if (!info.Found) return exe + " No version info\n" + FallbackCopyright + "\n";
  return Cp1252ToUtf8(info["ProductName"]) + " " + Cp1252ToUtf8(info["FileVersion"]) + "\n" +
         Cp1252ToUtf8(info["LegalCopyright"]) + "\n";
}

std::optional<int> AnswerInShell(int argc, char** argv, TWindowStart& window) {
  const std::vector<std::string> arguments(argv, argv + argc);
  const TCommandLine line = ParseCommandLine(arguments);
  switch (line.Request) {
    case TRequest::Help:
      return Answer(HelpText());
    case TRequest::Version:
      return Answer(VersionText());
    case TRequest::Error:
      PrintError(line.Message + "\n");
      return UsageErrorStatus;
    case TRequest::Count:
    case TRequest::Translate:
      return RunCommand(line);
    case TRequest::Window:
      break;
  }
  if (!HasDisplay(line.QtArguments)) {
    PrintError(
        "frekvia: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
        "'frekvia count FILE' counts without one.\n");
    return FileErrorStatus;
  }
  window.QtArguments = {arguments.empty() ? std::string("frekvia") : arguments.front()};
  window.QtArguments.insert(window.QtArguments.end(), line.QtArguments.begin(),
                            line.QtArguments.end());
  if (line.File) window.File = AbsoluteName(*line.File);
  return std::nullopt;
}

}  // namespace frekvia
