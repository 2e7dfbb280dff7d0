// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowsModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "ShellError.h"
#include "WindowsEntry.h"

namespace frekvia {
namespace {

std::string ProgramFolder() {
  const std::string exe = OwnExecutable();
  return exe.empty() ? std::string(".") : exe.substr(0, exe.rfind('/'));
}

}  // namespace

int RunWindowsModule(TWindowStart& start) {
  const std::string folder = ProgramFolder();
  // Beside the program in the build tree; where the package puts it otherwise.
  std::string error;
  void* module = nullptr;
  for (const std::string& path : {folder + "/" + FREKVIA_WINDOWS_MODULE_NAME,
                                  folder + "/" + FREKVIA_WINDOWS_MODULE_FROM_BINDIR}) {
    if (access(path.c_str(), F_OK) != 0) continue;
    module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module) break;
    error = dlerror();
  }
  auto* run = module ? reinterpret_cast<TRunWindows*>(dlsym(module, RunWindowsSymbol)) : nullptr;
  if (!run) {
    const std::string line = ProgramMessage("cannot load the window: " +
                                            (error.empty() ? "its module is missing" : error)) +
                             "\n";
    std::fputs(line.c_str(), stderr);
    return FileErrorStatus;
  }
  std::vector<char*> argv;
  for (std::string& argument : start.QtArguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  // The module stays loaded to the end: Qt's exit handlers live in it.
  return run(static_cast<int>(start.QtArguments.size()), argv.data(),
             start.File ? start.File->c_str() : nullptr,
             start.Table ? start.Table->c_str() : nullptr);
}

}  // namespace frekvia
