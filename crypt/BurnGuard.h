#pragma once

namespace dyxcrypt {

// Burns a cipher or hash when the scope ends, on success and when an exception leaves it.
template <typename T>
class BurnGuard {
  public:
    explicit BurnGuard(T& object) noexcept : object_(object) {}
    ~BurnGuard() { object_.Burn(); }
    BurnGuard(const BurnGuard&) = delete;
    BurnGuard& operator=(const BurnGuard&) = delete;

  private:
    T& object_;
};

}  // namespace dyxcrypt
