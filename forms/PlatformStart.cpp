// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PlatformStart.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "TerminalQuoting.h"

namespace frekvia {
namespace {

// A message as Qt gave it, to be handed on later.
struct THeldMessage {
  QtMsgType Type;
  std::string File;
  int Line;
  std::string Function;
  std::string Category;
  QString Text;
};

struct THeld {
  std::string Place;
  std::vector<std::string> Names;  // of the place, to be quoted in Qt's texts
  std::vector<THeldMessage> Messages;
  QtMessageHandler Previous = nullptr;
};

std::optional<THeld> held;  // while a TPlatformStart lives

// Qt takes the last of an option given twice.
std::optional<std::string> Value(const std::vector<std::string>& arguments,
                                 std::string_view option) {
  std::optional<std::string> value;
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == option) value = arguments[i + 1];
  }
  return value;
}

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

// A name in the line: an empty one as '', for it to be seen.
std::string Shown(const std::string& name) {
  return name.empty() ? "''" : TerminalName(name);
}

// Qt's text as one line of the reason: names quoted, then up to its first
// line break, without the spaces around it.
std::string ReasonLine(const QString& text) {
  std::string line = text.toStdString();
  for (const std::string& name : held->Names) line = WithTerminalName(line, name);
  line = line.substr(0, line.find('\n'));
  const std::size_t first = line.find_first_not_of(' ');
  const std::size_t last = line.find_last_not_of(' ');
  return first == std::string::npos ? "" : line.substr(first, last - first + 1);
}

// The platform plugins' warnings before the fatal message say why, and the
// fatal message says only that no plugin could be opened, then to reinstall
// the program; without such warnings, its first sentence is the reason.
[[noreturn]] void Fail(const QString& fatal) {
  std::string reason;
  for (const THeldMessage& message : held->Messages) {
    if (message.Type == QtDebugMsg || message.Type == QtInfoMsg) continue;
    if (!message.Category.starts_with("qt.qpa")) continue;
    const std::string line = ReasonLine(message.Text);
    if (!line.empty()) reason += (reason.empty() ? "" : "; ") + line;
  }
  if (reason.empty()) {
    constexpr std::string_view Preamble = "This application failed to start because ";
    reason = ReasonLine(fatal);
    if (reason.starts_with(Preamble)) reason = reason.substr(Preamble.size());
    reason = reason.substr(0, reason.find(". "));
  }
  const std::string text =
      "frekvia: cannot open the window on " + held->Place + ": " + reason + "\n";
  [[maybe_unused]] const ssize_t put = write(STDERR_FILENO, text.data(), text.size());
  _exit(1);  // the shell's status for a file that could not be opened
}

void Hold(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) Fail(text);
  held->Messages.push_back(THeldMessage{type, context.file ? context.file : "", context.line,
                                        context.function ? context.function : "",
                                        context.category ? context.category : "", text});
}

// Where the window was to open, for the line: "platform bogus", "display X"
// (from -display), "DISPLAY :99", "WAYLAND_DISPLAY wayland-1".
std::string WindowPlace(const std::vector<std::string>& arguments) {
  std::optional<std::string> platform = Value(arguments, "-platform");
  if (!platform) platform = Environment("QT_QPA_PLATFORM");
  if (platform && !platform->starts_with("xcb")) return "platform " + Shown(*platform);
  if (const std::optional<std::string> display = Value(arguments, "-display")) {
    return "display " + Shown(*display);
  }
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const std::optional<std::string> value = Environment(name); value && !value->empty()) {
      return std::string(name) + " " + Shown(*value);
    }
  }
  return "platform " + Shown(platform.value_or("xcb"));
}

}  // namespace

TPlatformStart::TPlatformStart(const std::vector<std::string>& arguments) {
  held.emplace();
  held->Place = WindowPlace(arguments);
  for (const std::optional<std::string>& name :
       {Value(arguments, "-platform"), Environment("QT_QPA_PLATFORM"), Value(arguments, "-display"),
        Environment("DISPLAY"), Environment("WAYLAND_DISPLAY")}) {
    if (name && !name->empty()) held->Names.push_back(*name);
  }
  held->Previous = qInstallMessageHandler(Hold);
}

TPlatformStart::~TPlatformStart() {
  qInstallMessageHandler(held->Previous);
  for (const THeldMessage& message : held->Messages) {
    const QMessageLogContext context(message.File.c_str(), message.Line, message.Function.c_str(),
                                     message.Category.c_str());
    qt_message_output(message.Type, context, message.Text);
  }
  held.reset();
}

}  // namespace frekvia
