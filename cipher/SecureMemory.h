#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace cipher {

// Fills memory with a byte value in a way the optimiser may not remove, even when the memory
// is about to be released.
void secureFill(void* data, std::size_t size, std::uint8_t value) noexcept;

// A fixed array for key material (tables, vectors, chaining values, digests). It zeroes itself on
// destruction; Burn overwrites it with a chosen byte through fill().
template <typename T, std::size_t N>
class WipedArray {
  public:
    WipedArray() noexcept { items_.fill(T{}); }
    ~WipedArray() { secureFill(items_.data(), sizeof(items_), 0); }
    WipedArray(const WipedArray&) = delete;
    WipedArray& operator=(const WipedArray&) = delete;

    static constexpr std::size_t size() noexcept { return N; }
    static constexpr std::size_t byteSize() noexcept { return sizeof(T) * N; }
    T* data() noexcept { return items_.data(); }
    const T* data() const noexcept { return items_.data(); }
    T& operator[](std::size_t i) noexcept { return items_[i]; }
    const T& operator[](std::size_t i) const noexcept { return items_[i]; }
    T* begin() noexcept { return items_.data(); }
    T* end() noexcept { return items_.data() + N; }
    const T* begin() const noexcept { return items_.data(); }
    const T* end() const noexcept { return items_.data() + N; }

    std::span<std::uint8_t> bytes() noexcept {
        return {reinterpret_cast<std::uint8_t*>(items_.data()), sizeof(items_)};
    }
    std::span<const std::uint8_t> bytes() const noexcept {
        return {reinterpret_cast<const std::uint8_t*>(items_.data()), sizeof(items_)};
    }
    // Sets every byte (not every element) to the value.
    void fill(std::uint8_t value) noexcept { secureFill(items_.data(), sizeof(items_), value); }

  private:
    std::array<T, N> items_;
};

// A heap byte buffer of run-time size that zeroes itself on destruction.
class SecureBytes {
  public:
    explicit SecureBytes(std::size_t size);
    ~SecureBytes();
    SecureBytes(const SecureBytes&) = delete;
    SecureBytes& operator=(const SecureBytes&) = delete;

    std::uint8_t* data() noexcept { return data_.get(); }
    const std::uint8_t* data() const noexcept { return data_.get(); }
    std::size_t size() const noexcept { return size_; }
    std::span<std::uint8_t> span() noexcept { return {data_.get(), size_}; }
    void fill(std::uint8_t value) noexcept { secureFill(data_.get(), size_, value); }

  private:
    std::unique_ptr<std::uint8_t[]> data_;
    std::size_t size_;
};

}  // namespace cipher
