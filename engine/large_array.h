#pragma once

#include <cstddef>

namespace tavrino {

// A fixed number of doubles, left unset because every one is written once before it is read.
// The most recently released large block is kept for the next array of at most its size:
// rebuilding a schedule of millions of rows then writes into pages the process already has instead
// of waiting for the kernel to clear fresh ones. The kernel may take the kept block's pages back
// whenever it runs short.
class LargeDoubleArray {
public:
    LargeDoubleArray() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit LargeDoubleArray(std::size_t count);
    ~LargeDoubleArray();

    LargeDoubleArray(const LargeDoubleArray&) = delete;
    LargeDoubleArray& operator=(const LargeDoubleArray&) = delete;

    double* data() noexcept { return data_; }
    const double* data() const noexcept { return data_; }
    double operator[](std::size_t index) const noexcept { return data_[index]; }

private:
    double* data_ = nullptr;
    std::size_t blockBytes_ = 0;  // the whole block, for large arrays; 0 for small ones
};

}  // namespace tavrino
