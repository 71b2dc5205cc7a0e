#pragma once
// Four floats (or ints) abreast, for the neighbour sums of the flocks and swarms: GCC's vector
// types, loaded from and stored to plain arrays at any alignment.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace ambient::lanes {

using F4 = float __attribute__((vector_size(16)));
using I4 = std::int32_t __attribute__((vector_size(16)));

inline F4 load(const float* at) {
  F4 out;
  std::memcpy(&out, at, sizeof out);
  return out;
}
inline void store(float* at, F4 v) { std::memcpy(at, &v, sizeof v); }
// The square root of each lane, correctly rounded as std::sqrt.
inline F4 sqrt(F4 v) {
#if defined(__SSE__)
  return __builtin_ia32_sqrtps(v);
#else
  return F4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}
// One bit per lane of a mask (lane k at bit k), set where the lane is all ones.
inline unsigned bitsOf(I4 mask) {
#if defined(__SSE__)
  return static_cast<unsigned>(__builtin_ia32_movmskps(reinterpret_cast<F4>(mask)));
#else
  return (mask[0] & 1u) | (mask[1] & 2u) | (mask[2] & 4u) | (mask[3] & 8u);
#endif
}
// v where the mask's lane is all ones, +0 where it is zero.
inline F4 masked(F4 v, I4 mask) { return reinterpret_cast<F4>(reinterpret_cast<I4>(v) & mask); }

}  // namespace ambient::lanes
