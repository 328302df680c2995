/*
 * Estimates the memory still free. On Linux it is the lesser of the kernel's MemAvailable and the
 * room left under a cgroup v2 limit, each kUnknown when it cannot be read, so a missing source
 * never lowers the result. Elsewhere it is the available physical pages times the page size.
 */
#include "available_memory.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

#if !defined(__linux__)
#include <unistd.h>
#endif

namespace tavrino {

namespace {

constexpr auto kUnknown = std::numeric_limits<std::uint64_t>::max();

#if defined(__linux__)
std::uint64_t KernelAvailable() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kibibytes = 0;
    std::string unit;
    while (meminfo >> key >> kibibytes >> unit) {
        // The meminfo figures are in kibibytes, hence the factor 1024.
        if (key == "MemAvailable:") {
            return kibibytes * 1024;
        }
    }
    return kUnknown;
}

// What the control group (cgroup v2) still allows, where it sets a limit.
std::uint64_t GroupAvailable() {
    std::ifstream maxFile("/sys/fs/cgroup/memory.max");
    std::ifstream currentFile("/sys/fs/cgroup/memory.current");
    std::string max;
    std::uint64_t current = 0;
    // A limit of "max" means no limit, so the kernel's figure decides.
    if (!(maxFile >> max) || max == "max" || !(currentFile >> current)) {
        return kUnknown;
    }
    const std::uint64_t limit = std::stoull(max);
    // Usage above the limit gives 0 rather than an unsigned difference that wraps around.
    return limit > current ? limit - current : 0;
}
#endif

}  // namespace

std::uint64_t AvailableMemoryBytes() {
#if defined(__linux__)
    return std::min(KernelAvailable(), GroupAvailable());
#else
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize : kUnknown;
#endif
}

}  // namespace tavrino
