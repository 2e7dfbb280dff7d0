// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Standard input, output or error closed when the program starts: the
// program's own descriptors (the signal and event descriptors, pipes, Qt's)
// would otherwise take their numbers, and a read of standard input would
// read the signal descriptor instead.
#pragma once

namespace frekvia {

// Puts a descriptor on each of 0, 1 and 2 that is closed: one that no read or
// write goes through (EBADF), as if the stream were still closed. To be
// called before the program opens any descriptor of its own.
void ReserveClosedStandardStreams();

// The stream read error with EBADF, at once, when fd cannot be read: closed
// when the program started, or open for writing only.
void RequireReadable(int fd);
// The stream write error with EBADF, at once, when fd cannot be written.
void RequireWritable(int fd);

}  // namespace frekvia
