#include "large_array.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>

namespace tavrino {

namespace {

// Smaller arrays come from the C library: what it keeps of them is too little to matter.
constexpr std::size_t kLargeArrayBytes = std::size_t{1} << 20;

// A large page: the least memory worth advising.
constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

}  // namespace

void PreferLargePages(const void* data, std::size_t bytes) {
    if (bytes < 2 * kLargePageBytes) {
        return;
    }
    // madvise takes whole pages; the part of a page at either end is left as it is.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + bytes) / page * page;
    // Advice only: memory it cannot apply to is simply filled as before.
    madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

LargeDoubleArray::LargeDoubleArray(std::size_t count) {
    if (count == 0) {
        return;
    }
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(double)) {
        throw std::bad_alloc();
    }
    const std::size_t bytes = count * sizeof(double);
    if (bytes < kLargeArrayBytes) {
        data_ = static_cast<double*>(std::malloc(bytes));
        if (data_ == nullptr) {
            throw std::bad_alloc();
        }
        return;
    }
    // The pages are populated with the mapping: one call costs half of a fault on each page as
    // the rows are written.
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (block == MAP_FAILED) {
        throw std::bad_alloc();
    }
    data_ = static_cast<double*>(block);
    mappedBytes_ = bytes;
}

LargeDoubleArray::~LargeDoubleArray() {
    if (mappedBytes_ > 0) {
        munmap(data_, mappedBytes_);
    } else {
        std::free(data_);
    }
}

}  // namespace tavrino
