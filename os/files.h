// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace poteri::os {

// The device that discards what is written and reads as empty.
extern const char kNullDevice[];

// Whether the descriptor stands for an open file.
bool IsOpen(int descriptor);

// Opens the file at path, named in UTF-8, for reading its bytes as they are
// (no line ends translated, no end of text at a byte 0x1A), and keeps it from
// programs this one starts. Returns the descriptor, or -1 with errno set.
int OpenForReading(const std::string& path);

// Whether the file open on the descriptor is the one at path, under whatever
// name or link: one device and inode, on Windows one volume serial number and
// file index. False when path names nothing.
bool IsSameFile(int descriptor, const std::string& path);

// Writes up to size bytes of text; returns how many were written, or -1 with
// errno set. Text for a Windows console is UTF-8 and reaches it as the
// characters it spells, whatever the console's code page; a character cut
// between two writes is put together.
std::ptrdiff_t Write(int descriptor, const char* text, std::size_t size);

}  // namespace poteri::os
