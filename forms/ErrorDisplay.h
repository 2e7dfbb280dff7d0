// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The one place where an error that ended a command is shown to the user.
#pragma once

#include <QString>
#include <exception>

class QWidget;

namespace frekvia {

// The message of an error that ended a command, as display text. This is the
// one place where engine messages are decoded (their encoding is laid down in
// EngineError.h).
QString ErrorMessageText(const std::exception& error);

// Why the command failed, as display text: our reason or the system's, in
// the user's language; empty when there is none.
QString ErrorReasonText(const std::exception& error);

// The message as the box shows it: closed by a full stop unless its last
// character sorts at or before ".", as most sentence endings do.
QString ErrorBoxText(const QString& message);

// The title of the program's message boxes: the executable's name.
QString ApplicationTitle();

// A modal critical message box with the reason as its informative text;
// returns when the user has closed it.
void ShowErrorBox(QWidget* parent, const QString& message, const QString& reason);

}  // namespace frekvia
