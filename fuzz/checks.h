// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace poteri::fuzz {

// Each check takes arbitrary bytes, drives the calculator with them and
// returns a description of the first property that does not hold, or nothing
// when all of them hold.

// The bytes as a text for the reading rule; a number read is also written
// back by the writing rule.
std::optional<std::string> CheckReadNumber(const std::uint8_t* data, std::size_t size);

// The bytes as a sequence of user actions on a fresh form.
std::optional<std::string> CheckFormActions(const std::uint8_t* data, std::size_t size);

// The bytes as a CSV text: every record read without a fault writes and
// reads back as itself; a first line that is a tab's subcommand makes the rest
// a schedule for that tab, whose answer must be sound CSV row for row and,
// read as a schedule, give itself again.
std::optional<std::string> CheckCsv(const std::uint8_t* data, std::size_t size);

// The bytes as command-line arguments, each ended by a NUL: a request parsed
// and written back parses as itself, and its calculation, table, working and
// JSON are made without a fault.
std::optional<std::string> CheckArguments(const std::uint8_t* data, std::size_t size);

// The deepest nesting of handler runs seen so far by CheckFormActions.
int DeepestNesting();

}  // namespace poteri::fuzz
