#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace tavrino {

// A fixed number of doubles, left unset because every one is written once before it is read.
// Large blocks are laid out on huge pages where the kernel offers them: filling millions of
// elements then costs a few page faults instead of one per 4 KiB.
class LargeDoubleArray {
public:
    LargeDoubleArray() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit LargeDoubleArray(std::size_t count);

    double* data() noexcept { return data_.get(); }
    const double* data() const noexcept { return data_.get(); }
    double operator[](std::size_t index) const noexcept { return data_[index]; }

private:
    struct Free {
        void operator()(double* block) const noexcept { std::free(block); }
    };
    std::unique_ptr<double[], Free> data_;
};

}  // namespace tavrino
