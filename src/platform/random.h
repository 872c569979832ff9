#pragma once
// The game's one random generator: a 32-bit linear congruential generator,
// seeded once from the clock at start-up, seedable in tests. Never used for
// anything secret (password salts come from the system).
#include <cstdint>

namespace plat {

class RandomGenerator {
public:
    void seed(uint32_t s) { seed_ = s; }
    void seedFromClock();
    uint32_t seedValue() const { return seed_; }
    // 0 .. n-1; 0 when n <= 0.
    int32_t next(int32_t n) {
        seed_ = seed_ * 134775813u + 1u;
        if (n <= 0) return 0;
        return static_cast<int32_t>((static_cast<uint64_t>(seed_) * static_cast<uint64_t>(n)) >> 32);
    }

private:
    uint32_t seed_ = 0;
};

} // namespace plat
