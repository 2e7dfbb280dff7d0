// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the shelf of ready translation tables is, for the table dialog's side bar.
#pragma once

#include <QStringList>

namespace frekvia {

// The folders that may hold the shelf for a program in programFolder: the
// installed one, found from the program's folder as the package lays them
// out, and a tables folder beside the program, where the build tree makes it.
QStringList TableShelfFolders(const QString& programFolder);

}  // namespace frekvia
