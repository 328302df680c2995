#pragma once

#include <cstdint>

namespace tavrino {

// Bytes the process can still take without driving the machine into its out-of-memory killer: the
// kernel's estimate of available memory, within the limit of the process's control group.
std::uint64_t AvailableMemoryBytes();

}  // namespace tavrino
