// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ShellError.h"

#include <locale.h>

#include <cstring>

#include "TerminalQuoting.h"

namespace frekvia {
namespace {

// The system's reason as ls and cat give it. Through a locale object of its
// own, since the program's locale stays "C": the rows' numbers and names
// must not depend on it. LC_CTYPE comes along for the messages' character set.
std::string SystemReason(int systemError) {
  static const locale_t user = newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "", locale_t{});
  return user ? strerror_l(systemError, user) : std::strerror(systemError);
}

std::string Reason(const EEngineError& error) {
  if (error.Reason() == NotRegularFileReason && error.Kind() == TErrorKind::CannotCreate) {
    return error.Reason() + ": write to - for standard output";
  }
  if (!error.Reason().empty()) return error.Reason();
  if (error.SystemError() != 0) return SystemReason(error.SystemError());
  return "";
}

}  // namespace

std::string ProgramMessage(std::string_view what) {
  return "frekvia: " + std::string(what);
}

std::string ErrorLine(const EEngineError& error) {
  std::string line = ProgramMessage(error.what());
  const std::string reason = Reason(error);
  if (!reason.empty()) line += ": " + reason;
  return WithTerminalName(line, error.FileName()) + "\n";
}

}  // namespace frekvia
