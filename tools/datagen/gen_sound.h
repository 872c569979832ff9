#pragma once
// Sound synthesis for the game's 22 stored sounds: a handful of oscillators,
// filters and envelopes over double-precision sample buffers, and a 16-bit mono
// WAV writer. Everything is deterministic (noise comes from a seeded LCG).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace datagen {

constexpr int kSoundRate = 22050;

using Wave = std::vector<double>;

// Samples for a duration in seconds.
inline int samplesFor(double seconds) {
    return static_cast<int>(seconds * kSoundRate + 0.5);
}

// Sine of a time-varying frequency (phase is integrated, so sweeps stay smooth).
Wave sweep(double seconds, const std::function<double(double t)>& freq, double phase = 0);
// Band-limited-ish sawtooth from the first `harmonics` partials.
Wave sawSweep(double seconds, const std::function<double(double t)>& freq, int harmonics);
// White noise in -1..1.
Wave noise(double seconds, uint32_t seed);

// Biquad filters (RBJ cookbook), cutoff may vary over time.
Wave lowpass(const Wave& in, const std::function<double(double t)>& cutoff, double q = 0.707);
Wave highpass(const Wave& in, double cutoff, double q = 0.707);
Wave bandpass(const Wave& in, const std::function<double(double t)>& centre, double q);

// Multiplies by an envelope of time.
Wave shaped(Wave w, const std::function<double(double t)>& env);
// Exponential decay with time constant tau, after a linear attack.
double expEnv(double t, double attack, double tau);
// Sum of b into a starting at offset seconds, scaled by k (a grows as needed).
void mixInto(Wave& a, const Wave& b, double k = 1.0, double offset = 0.0);
// Soft saturation for grit, keeps -1..1.
Wave saturate(Wave w, double drive);
// Scales so that the largest magnitude equals peak.
Wave normalized(Wave w, double peak);
// Short raised-cosine fades at both ends so no sound clicks.
Wave faded(Wave w, double inSeconds, double outSeconds);

// 16-bit mono PCM WAV at kSoundRate; creates parent folders.
void writeWav(const Wave& w, const std::string& path);
std::vector<unsigned char> encodeWav(const Wave& w);

// The stored sounds, by file stem (case as the game spells them).
struct NamedSound {
    std::string name;
    Wave wave;
};
std::vector<NamedSound> synthesiseGameSounds();

} // namespace datagen
