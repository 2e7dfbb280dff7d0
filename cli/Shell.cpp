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

#include "AnalysisSinks.h"
#include "CommandLine.h"
#include "CountSink.h"
#include "CounterData.h"
#include "Cp1252.h"
#include "EngineError.h"
#include "FilesTool.h"
#include "FullIo.h"
#include "Pass.h"
#include "ProductInfo.h"
#include "ProgressLine.h"
#include "RowsFormat.h"
#include "ShellError.h"
#include "StandardStreams.h"
#include "StopSignals.h"
#include "TableFile.h"
#include "TranslateSink.h"

namespace frekvia {
namespace {

using TRequest = TCommandLine::TRequest;

// WriteFull returns a nonzero error when the write fails, and that error becomes an engine
// exception here.
void WriteAll(int fd, std::string_view text) {
  if (const int error = WriteFull(fd, text.data(), text.size())) ThrowStreamWrite(error);
}

// Standard error is the last resort: what cannot be written there is lost.
void PrintError(std::string_view line) {
  // Only engine errors are swallowed; any other exception still propagates.
  try {
    WriteAll(STDERR_FILENO, line);
  } catch (const EEngineError&) {
  }
}

// The pass's progress on the terminal's line, and the size it found.
class TLineReport : public IPassReport {
 public:
  // size_ stays 0 unless the pass reports a size; it feeds the counted file size and the
  // statistics.
  explicit TLineReport(TProgressLine& progress) : progress_(progress) {}
  std::int64_t Size() const { return size_; }
  void SizeKnown(std::int64_t size) override { size_ = size; }
  void Passed(std::int64_t done, std::optional<std::int64_t> size, std::size_t) override {
    // An unknown size is passed on as -1, which TProgressLine takes as an unknown total.
    progress_.Update(done, size.value_or(-1));
  }

 private:
  TProgressLine& progress_;
  std::int64_t size_ = 0;
};

// A FILE or SOURCE of "-" is standard input, a DEST of "-" standard output.
TEndpoint EndpointOf(const std::string& operand, int standardStream) {
  // Only an exact "-" maps to the stream; -1 means the endpoint is opened by its name.
  return TEndpoint{operand, operand == StandardStream ? standardStream : -1};
}

std::string CurrentFolder() {
  std::string folder(PATH_MAX, '\0');
  // The buffer is doubled for as long as getcwd reports ERANGE; any other failure gives an empty
  // string.
  while (getcwd(folder.data(), folder.size()) == nullptr) {
    if (errno != ERANGE) return "";
    folder.resize(folder.size() * 2);
  }
  // Cuts the buffer back to the name, dropping the zero bytes after it.
  folder.resize(std::strlen(folder.c_str()));
  return folder;
}

std::string AbsoluteName(const std::string& name) {
  // An empty or already absolute name is returned unchanged, and so is a relative one when the
  // folder is unknown; the slash test avoids "//" when the folder is "/".
  if (name.empty() || name.front() == '/') return name;
  const std::string folder = CurrentFolder();
  if (folder.empty()) return name;
  return folder + (folder.back() == '/' ? "" : "/") + name;
}

bool HasDisplay(const std::vector<std::string>& qtArguments) {
  // An empty DISPLAY or WAYLAND_DISPLAY does not count, but QT_QPA_PLATFORM counts even when it is
  // empty.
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
  const std::string& file = line.Operands[0];
  TPassInput input(EndpointOf(file, STDIN_FILENO));
  TCountSink counting;
  TLineReport report(progress);
  // A stopped pass prints nothing; RunCommand then ends the program with the signal.
  if (RunPass(input, TPassSinks{{}, {&counting}}, options, report) == TPassOutcome::Stopped) return;
  // Clearing the progress line before the rows keeps them from being written onto it.
  progress.Clear();
  // A signal ends the program without the rows, also one that came after the
  // pass had taken its last look.
  if (signals.Caught() != 0) return;
  TCounterData counted;
  counted.Counts = counting.Counts();
  counted.FileSize = report.Size();
  WriteAll(STDOUT_FILENO, RowsText(line.Format, counted, TViewOptions{line.Sorted, true}, file));
}

void Stats(const TCommandLine& line, const TPassOptions& options, TProgressLine& progress,
           const TStopSignals& signals) {
  const std::string& file = line.Operands[0];
  TPassInput input(EndpointOf(file, STDIN_FILENO));
  TStatisticsSinks statistics;
  TPassSinks sinks;
  statistics.AddTo(sinks);
  TLineReport report(progress);
  if (RunPass(input, sinks, options, report) == TPassOutcome::Stopped) return;
  progress.Clear();
  if (signals.Caught() != 0) return;
  WriteAll(STDOUT_FILENO,
           StatisticsText(line.StatisticsFormat, statistics.Statistics(report.Size()), file));
}

void Entropy(const TCommandLine& line, const TPassOptions& options, TProgressLine& progress,
             const TStopSignals& signals) {
  const std::string& file = line.Operands[0];
  TPassInput input(EndpointOf(file, STDIN_FILENO));
  // The default block size is derived from the input's size and used only when --block-size was
  // not given.
  TEntropySink entropy(line.EntropyBlockSize.value_or(DefaultEntropyBlockSize(input.Size())));
  TLineReport report(progress);
  if (RunPass(input, TPassSinks{{}, {&entropy}}, options, report) == TPassOutcome::Stopped) return;
  progress.Clear();
  if (signals.Caught() != 0) return;
  WriteAll(STDOUT_FILENO, ProfileText(line.ProfileFormat, entropy.Profile(), file));
}

void Translate(const TCommandLine& line, const TPassOptions& options, TProgressLine& progress) {
  // The table is read before the input is opened, so a bad table fails before anything is read or
  // written.
  const TByteTable table = ReadTable(line.Operands[0]);
  TPassInput input(EndpointOf(line.Operands[1], STDIN_FILENO));
  TTranslateSink translating(table, EndpointOf(line.Operands[2], STDOUT_FILENO), input);
  TLineReport report(progress);
  // The pass's outcome is not checked here; after a stop, RunCommand's signal check ends the
  // program.
  RunPass(input, TPassSinks{{&translating}, {}}, options, report);
}

// A closed stream that the command reads or writes fails it before anything
// is read, rather than after the whole file is counted.
void RequireStreams(const TCommandLine& line) {
  // Every command but translate reads FILE and prints to standard output.
  const bool translate = line.Request == TRequest::Translate;
  // The stream is checked at index 1 for translate's SOURCE and at index 0 for the other commands'
  // FILE; standard output is checked for every command except translate with a DEST other than
  // "-".
  if (line.Operands[translate ? 1 : 0] == StandardStream) RequireReadable(STDIN_FILENO);
  if (!translate || line.Operands[2] == StandardStream) RequireWritable(STDOUT_FILENO);
}

// A failed write is reported on standard error and turns into FileErrorStatus.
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
    const TPassOptions options{
        .Threads = 0, .Stop = signals.Token(), .LastLook = [&] { return signals.Caught() == 0; }};
    switch (line.Request) {
      case TRequest::Count:
        Count(line, options, progress, signals);
        break;
      case TRequest::Stats:
        Stats(line, options, progress, signals);
        break;
      case TRequest::Entropy:
        Entropy(line, options, progress, signals);
        break;
      default:
        // RunCommand is only reached for count, stats, entropy and translate, so this default
        // serves translate.
        Translate(line, options, progress);
    }
  } catch (const EEngineError& failure) {
    error = ErrorLine(failure);
  } catch (const std::exception& failure) {
    // Exceptions other than engine errors get the program's prefix and a line end.
    error = ProgramMessage(failure.what()) + "\n";
  }
  // The error goes below the progress line, which is cleared first.
  progress.Clear();
  // A caught signal takes precedence over any error, which is then not printed.
  if (const int signal = signals.Caught()) DieOfSignal(signal);
  if (error.empty()) return 0;
  PrintError(error);
  return FileErrorStatus;
}

}  // namespace

std::string OwnExecutable() {
  std::string exe(PATH_MAX, '\0');
  // readlink does not add a terminating zero; the buffer is cut to the returned length, or emptied
  // when it fails with -1.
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
    case TRequest::Stats:
    case TRequest::Entropy:
      return RunCommand(line);
    case TRequest::Table: {
      const TTableOutcome outcome = RunTableCommand(line.TableCommand);
      // The command's error text goes to standard error before its output goes to standard output;
      // the command's own status takes precedence over a failed write.
      PrintError(outcome.Err);
      const int written = Answer(outcome.Out);
      return outcome.Status != 0 ? outcome.Status : written;
    }
    case TRequest::Window:
      break;
  }
  // Only the window request reaches this point.
  if (!HasDisplay(line.QtArguments)) {
    PrintError(
        ProgramMessage("no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                       "'frekvia count FILE' counts without one.") +
        "\n");
    return FileErrorStatus;
  }
  // Qt is given argv[0], or "frekvia" when argc is 0, followed by Qt's own options in their order.
  window.QtArguments = {arguments.empty() ? std::string("frekvia") : arguments.front()};
  window.QtArguments.insert(window.QtArguments.end(), line.QtArguments.begin(),
                            line.QtArguments.end());
  // Made absolute here, from the folder the program was started in.
  if (line.File) window.File = AbsoluteName(*line.File);
  if (line.Table) window.Table = AbsoluteName(*line.Table);
  return std::nullopt;
}

}  // namespace frekvia
