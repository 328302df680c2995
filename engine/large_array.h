#pragma once

#include <cstddef>

namespace tavrino {

// A fixed number of doubles, left unset because every one is written once before it is read.
// A large array is a mapping of its own, handed back to the system the moment the array goes: the
// C library keeps freed blocks of a few megabytes for its next requests, which would leave a
// replaced schedule resident.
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
    std::size_t mappedBytes_ = 0;  // the mapping of a large array; 0 for a small one
};

// Asks the system to back the memory of a large array with large pages before it is written: a
// fault for every 2 MiB in place of one for every 4 KiB, which can take longer than the writing
// itself. Arrays under a few megabytes are left alone; where the system has no large pages to give,
// nothing changes.
void PreferLargePages(const void* data, std::size_t bytes);

// The same for a vector's room.
template <class Vector>
void PreferLargePages(const Vector& vector) {
    PreferLargePages(vector.data(), vector.capacity() * sizeof(typename Vector::value_type));
}

}  // namespace tavrino
