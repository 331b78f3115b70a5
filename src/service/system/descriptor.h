// Owns a file descriptor.
#pragma once

#include <unistd.h>

#include <utility>

namespace qb::service {

// Closes the descriptor it owns when it goes; it can be moved but not copied, a moved-from one
// holds -1, and assignment swaps, so the old number closes with the parameter.
class Descriptor {
public:
    explicit Descriptor(int number = -1) : _number(number) {}
    Descriptor(Descriptor&& other) noexcept : _number(std::exchange(other._number, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept {
        std::swap(_number, other._number);
        return *this;
    }
    ~Descriptor() {
        if (_number >= 0)
            ::close(_number);
    }

    explicit operator bool() const { return _number >= 0; }
    int get() const { return _number; }

private:
    int _number;
};

} // namespace qb::service
