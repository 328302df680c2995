#include "large_array.h"

#include <cstdlib>
#include <limits>
#include <mutex>
#include <new>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tavrino {

namespace {

constexpr std::size_t kPage = 4096;
// Smaller blocks are not worth keeping.
constexpr std::size_t kLargeBlock = std::size_t{1} << 20;

struct Block {
    void* address = nullptr;
    std::size_t bytes = 0;
};

// The one released block kept for reuse.
class KeptBlock {
public:
    ~KeptBlock() { std::free(block_.address); }

    // The kept block when it holds at least `bytes`; otherwise none.
    Block Take(std::size_t bytes) {
        const std::scoped_lock lock(mutex_);
        return block_.bytes >= bytes ? std::exchange(block_, {}) : Block{};
    }

    void Keep(Block block) {
#if defined(MADV_FREE)
        madvise(block.address, block.bytes, MADV_FREE);
        const std::scoped_lock lock(mutex_);
        std::free(std::exchange(block_, block).address);
#else
        std::free(block.address);  // without lazy freeing a kept block would hold its memory
#endif
    }

private:
    std::mutex mutex_;
    Block block_;
};

KeptBlock& Kept() {
    static KeptBlock kept;
    return kept;
}

// Whole pages, so that a kept block can hand its pages back to the kernel. No huge pages are
// asked for: where the kernel compacts memory to find them, a first large schedule waited
// seconds.
Block NewLargeBlock(std::size_t bytes) {
    const std::size_t rounded = (bytes + kPage - 1) / kPage * kPage;
    void* address = std::aligned_alloc(kPage, rounded);
    if (address == nullptr) {
        throw std::bad_alloc();
    }
    return {address, rounded};
}

}  // namespace

LargeDoubleArray::LargeDoubleArray(std::size_t count) {
    if (count == 0) {
        return;
    }
    if (count > (std::numeric_limits<std::size_t>::max() - kPage) / sizeof(double)) {
        throw std::bad_alloc();
    }
    const std::size_t bytes = count * sizeof(double);
    if (bytes < kLargeBlock) {
        data_ = static_cast<double*>(std::malloc(bytes));
        if (data_ == nullptr) {
            throw std::bad_alloc();
        }
        return;
    }
    Block block = Kept().Take(bytes);
    if (block.address == nullptr) {
        block = NewLargeBlock(bytes);
    }
    data_ = static_cast<double*>(block.address);
    blockBytes_ = block.bytes;
}

LargeDoubleArray::~LargeDoubleArray() {
    if (blockBytes_ > 0) {
        Kept().Keep({data_, blockBytes_});
    } else {
        std::free(data_);
    }
}

}  // namespace tavrino
