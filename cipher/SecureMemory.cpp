#include "cipher/SecureMemory.h"

#include <cstring>

namespace cipher {

void secureFill(void* data, std::size_t size, std::uint8_t value) noexcept {
    if (size == 0) {
        return;
    }
#if defined(__GNUC__) || defined(__clang__)
    std::memset(data, value, size);
    // The empty asm claims to read the memory, so the stores cannot be dropped as dead.
    __asm__ __volatile__("" : : "r"(data) : "memory");
#else
    volatile auto* p = static_cast<volatile std::uint8_t*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        p[i] = value;
    }
#endif
}

SecureBytes::SecureBytes(std::size_t size)
    : data_(std::make_unique<std::uint8_t[]>(size)), size_(size) {}

SecureBytes::~SecureBytes() {
    secureFill(data_.get(), size_, 0);
}

}  // namespace cipher
