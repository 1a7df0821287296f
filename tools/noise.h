#pragma once
// Deterministic random numbers and value noise for the reference data
// generator. Everything is derived from std::mt19937 (whose output sequence
// is fixed by the standard) and integer hashing, never from the standard
// distributions, whose results differ between library implementations.
#include <cmath>
#include <cstdint>
#include <random>

namespace refgen {

class Rng {
public:
    explicit Rng(uint32_t seed) : engine_(seed) {}
    uint32_t next() { return static_cast<uint32_t>(engine_()); }
    // Uniform in [0, 1).
    double unit() { return (next() >> 5) * (1.0 / 134217728.0); }
    double uniform(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // Uniform integer in [lo, hi].
    int range(int lo, int hi) { return lo + static_cast<int>(unit() * (hi - lo + 1)); }
    bool chance(double p) { return unit() < p; }
    // Roughly normal (sum of four uniforms), mean 0, deviation 1.
    double gauss() { return (unit() + unit() + unit() + unit() - 2.0) * 1.7320508; }

private:
    std::mt19937 engine_;
};

inline uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// Lattice value in [-1, 1].
inline double lattice(int32_t x, int32_t y, uint32_t seed) {
    return (hash3(x, y, seed) >> 8) * (2.0 / 16777215.0) - 1.0;
}

// Smooth value noise in [-1, 1] with unit lattice spacing.
inline double value_noise(double x, double y, uint32_t seed) {
    const double fx = std::floor(x), fy = std::floor(y);
    const int32_t ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    const double tx = x - fx, ty = y - fy;
    const double sx = tx * tx * tx * (tx * (tx * 6 - 15) + 10);
    const double sy = ty * ty * ty * (ty * (ty * 6 - 15) + 10);
    const double a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
    const double c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
    const double top = a + (b - a) * sx, bottom = c + (d - c) * sx;
    return top + (bottom - top) * sy;
}

// Fractal sum of value noise; roughly in [-1, 1].
inline double fbm(double x, double y, uint32_t seed, int octaves, double gain = 0.5) {
    double sum = 0, amp = 1, norm = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += amp * value_noise(x * f, y * f, seed + 101u * static_cast<uint32_t>(i));
        norm += amp;
        amp *= gain;
        f *= 2.03;
    }
    return sum / norm;
}

inline double smoothstep(double e0, double e1, double x) {
    double t = (x - e0) / (e1 - e0);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

}  // namespace refgen
