#pragma once
// The memory check before heavy output and before more page windows open:
// the program's working set (resident set) must stay within 4 GiB.

#include <QByteArray>

#include <cstdint>
#include <functional>
#include <optional>

// The working set in bytes; none when it cannot be read.
using WorkingSetReader = std::function<std::optional<std::uint64_t>()>;

// The resident set of this process from /proc/self/status.
std::optional<std::uint64_t> ReadWorkingSetBytes();
// The "VmRSS" line of a status text, in bytes; none without one.
std::optional<std::uint64_t> ParseWorkingSetBytes(const QByteArray& status);

// True when the working set is at most 4 GiB (0x100000000 bytes) or cannot be
// read: a figure that is not there stops no work.
bool IsWorkingSetWithinLimit(const WorkingSetReader& reader = ReadWorkingSetBytes);
