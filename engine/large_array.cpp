#include "large_array.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tavrino {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

LargeDoubleArray::LargeDoubleArray(std::size_t count) {
    if (count == 0) {
        return;
    }
    if (count > SIZE_MAX / sizeof(double) - kHugePage) {
        throw std::bad_alloc();
    }
    const std::size_t bytes = count * sizeof(double);
    void* block = nullptr;
    if (bytes >= kHugePage) {
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        block = std::aligned_alloc(kHugePage, rounded);
#if defined(__linux__)
        if (block != nullptr) {
            madvise(block, rounded, MADV_HUGEPAGE);  // a hint: without huge pages all still works
        }
#endif
    } else {
        block = std::malloc(bytes);
    }
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    data_.reset(static_cast<double*>(block));
}

}  // namespace tavrino
