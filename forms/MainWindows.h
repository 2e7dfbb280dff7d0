// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's windows as it starts: the main window, then the About box,
// created hidden right after it so that it reads the version information
// once; "About..." shows the same box every time.
#pragma once

#include <optional>
#include <string>

#include "formCounter.h"
#include "formSimpleAbout.h"

namespace frekvia {

class TMainWindows {
 public:
  // Creates both windows, links the About box to the main window and shows
  // the main window; the event loop is the caller's.
  TMainWindows();

  // Declared in the order of their creation.
  TfrmCounter frmCounter;
  TfrmSimpleAbout frmSimpleAbout;
};

// Runs the application and its windows to their end and returns the exit
// status. argv holds Qt's own options only, the program's name first; once
// the main window is there, table is loaded, then file counted: both are the
// system's bytes.
int RunMainWindows(int& argc, char** argv, const std::optional<std::string>& file,
                   const std::optional<std::string>& table);

}  // namespace frekvia
