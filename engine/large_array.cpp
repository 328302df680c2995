#include "large_array.h"

#include <sys/mman.h>

#include <cstdlib>
#include <limits>
#include <new>

namespace tavrino {

namespace {

// Smaller arrays come from the C library: what it keeps of them is too little to matter.
constexpr std::size_t kLargeArrayBytes = std::size_t{1} << 20;

}  // namespace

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
