// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Linux executables carry their version block in an ELF section of this name,
// allocated and read-only so that `strip` keeps it. Removing the section
// (`objcopy --remove-section`) leaves the executable without version
// information.
#pragma once

namespace frekvia {

inline constexpr char VersionSectionName[] = ".frekvia.version";

}  // namespace frekvia
