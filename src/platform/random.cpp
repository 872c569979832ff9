/*
 * Seeds the generator from wall-clock milliseconds since the epoch, keeping just the low 32 bits.
 */
#include "platform/random.h"

#include <chrono>

namespace plat {

void RandomGenerator::seedFromClock() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    seed_ = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace plat
