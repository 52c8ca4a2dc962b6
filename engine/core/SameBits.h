// Bit-for-bit equality of values made of floats (vectors, quaternions, matrices, poses), with
// no padding and nothing pointed to: for caches that must give back exactly what a
// recomputation would (== would call -0 and +0 the same, and a NaN never equal).
#pragma once

#include <cstring>

namespace engine {

template <class T> bool SameBits(const T& x, const T& y) {
    return std::memcmp(&x, &y, sizeof(T)) == 0;
}

} // namespace engine
