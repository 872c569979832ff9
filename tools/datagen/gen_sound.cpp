// The game's stored sounds, synthesised: weapon fire and hits, the six race
// beam voices, warp, cloak, explosions and the interface blips. Battle sounds
// are heard 5..20 dB down (the sound level's master attenuation) and further by
// distance, so they are mastered hotter than the interface sounds, which play
// at full volume.
#include "gen_sound.h"

#include "generator.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace datagen {

namespace {
// Builds the game's sounds from sine sums, saws and seeded noise, then writes them out as WAV
// files. Waves are passed by value or const reference as sample vectors: oscillators and noise
// make them, filters and envelopes shape them, and mixInto layers them into one voice. Time
// reaches the pitch, cutoff and envelope functions in seconds from the start of the wave they work
// on, not of the finished mix. Voices leave their builders at arbitrary loudness;
// synthesiseGameSounds then sets the peaks, fades and loudness. The registered job at the end
// saves the results, and fixed seeds make the noise repeat from run to run.
constexpr double kPi = 3.14159265358979323846;
constexpr double kDt = 1.0 / kSoundRate;

// Integer-only generator so noise is the same on every platform.
struct NoiseSource {
    uint64_t s;
    explicit NoiseSource(uint32_t seed) : s(seed * 2862933555777941757ULL + 3037000493ULL) {}
    // Returns the top 32 bits, read as signed, scaled to -1 up to but not including 1. The high
    // half is used because the low bits of such a generator repeat with short periods. The
    // unsigned 64-bit overflow wraps by definition and is part of the sequence.
    double next() {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(static_cast<int32_t>(s >> 32)) / 2147483648.0;
    }
};

// Second-order filter that keeps its last two inputs and outputs. It starts as a pass-through, so
// set() must run before it filters anything. One instance serves one wave, since the history
// carries over from call to call.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The order matters: the older values move back before the newest ones overwrite them.
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
    enum Kind { Low, High, Band };
    // Recomputes the coefficients but leaves the history alone, so the cutoff can move in mid-wave
    // without restarting the filter. `q` must be above zero, as it divides.
    void set(Kind kind, double f, double q) {
        // Holds the frequency between 20 Hz and 45% of the sample rate, so a glide that runs too
        // far can't reach zero or the half-rate limit, where the filter formulas break down.
        f = std::clamp(f, 20.0, kSoundRate * 0.45);
        const double w = 2 * kPi * f / kSoundRate, c = std::cos(w), al = std::sin(w) / (2 * q);
        const double a0 = 1 + al;
        switch (kind) {
        case Low:
            b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
            break;
        case High:
            b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
            break;
        case Band:
            // This form has gain 1 at the centre whatever the `q`. A narrow band of noise
            // therefore comes out quiet, which is why several voices mix their bandpassed noise
            // with weights above 1.
            b0 = al, b1 = 0, b2 = -al;
            break;
        }
        a1 = -2 * c, a2 = 1 - al;
        // Scales by a0 so that run() needs no division. a0 itself must stay unscaled until the
        // last of these.
        b0 /= a0, b1 /= a0, b2 /= a0, a1 /= a0, a2 /= a0;
    }
};

Wave filtered(const Wave& in, Biquad::Kind kind, const std::function<double(double)>& f, double q) {
    Wave out(in.size());
    Biquad bq;
    for (size_t i = 0; i < in.size(); ++i) {
        // Retuning every 16 samples saves most of the trigonometry while following a glide
        // closely. Index 0 also qualifies, so the coefficients are set before the first sample is
        // filtered.
        if (i % 16 == 0) bq.set(kind, f(static_cast<double>(i) * kDt), q);
        out[i] = bq.run(in[i]);
    }
    return out;
}

} // namespace

// Adds up the phase step by step instead of taking sin(2 pi f(t) t), which would give the wrong
// pitch for a moving frequency. With f = 1870 - 300t at 0.5 s this sounds at 1720 Hz; the direct
// formula would sound at 1570 Hz.
Wave sweep(double seconds, const std::function<double(double t)>& freq, double phase) {
    Wave w(samplesFor(seconds));
    for (size_t i = 0; i < w.size(); ++i) {
        w[i] = std::sin(phase);
        phase += 2 * kPi * freq(static_cast<double>(i) * kDt) * kDt;
    }
    return w;
}

Wave sawSweep(double seconds, const std::function<double(double t)>& freq, int harmonics) {
    Wave w(samplesFor(seconds));
    double phase = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        const double f = freq(static_cast<double>(i) * kDt);
        double v = 0;
        // Harmonics at 1/h strength build the saw. Those at or above 45% of the sample rate are
        // left out, because they would fold back as false lower tones; a rising pitch therefore
        // loses its top harmonics on the way.
        for (int h = 1; h <= harmonics && h * f < kSoundRate * 0.45; ++h) v += std::sin(h * phase) / h;
        w[i] = v * 0.6;
        phase += 2 * kPi * f * kDt;
    }
    return w;
}

Wave noise(double seconds, uint32_t seed) {
    Wave w(samplesFor(seconds));
    NoiseSource n(seed);
    for (auto& v : w) v = n.next();
    return w;
}

Wave lowpass(const Wave& in, const std::function<double(double t)>& cutoff, double q) {
    return filtered(in, Biquad::Low, cutoff, q);
}
Wave highpass(const Wave& in, double cutoff, double q) {
    return filtered(
        in, Biquad::High, [cutoff](double) { return cutoff; }, q);
}
Wave bandpass(const Wave& in, const std::function<double(double t)>& centre, double q) {
    return filtered(in, Biquad::Band, centre, q);
}

// Takes its own copy of the wave, so the caller's original keeps its level and can be reused.
Wave shaped(Wave w, const std::function<double(double t)>& env) {
    for (size_t i = 0; i < w.size(); ++i) w[i] *= env(static_cast<double>(i) * kDt);
    return w;
}

// Rises in a straight line from 0 to 1 over `attack`, then drops to about 37% for each further
// `tau`. `tau` must be above zero; an attack of 0 starts at full level. With 0.004 and 0.16 the
// level at 0.7 s is still about 1.3%, so a wave cut there needs a closing fade.
double expEnv(double t, double attack, double tau) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Adds `b` times `k` into `a`, starting `offset` seconds in. `a` grows with silence when `b`
// reaches past its end and never shrinks, which lets the voices start from an empty wave. The
// offset must not be negative, since it becomes an unsigned index.
void mixInto(Wave& a, const Wave& b, double k, double offset) {
    const size_t o = static_cast<size_t>(samplesFor(offset));
    if (a.size() < o + b.size()) a.resize(o + b.size(), 0.0);
    for (size_t i = 0; i < b.size(); ++i) a[o + i] += k * b[i];
}

// Soft clipping. Dividing by tanh(drive) keeps an input of 1 at 1, while quiet parts are raised:
// at drive 1.5 small samples gain about 1.66 times and the loudest approach 1.1. `drive` must not
// be zero, or this divides zero by zero.
Wave saturate(Wave w, double drive) {
    const double norm = std::tanh(drive);
    for (auto& v : w) v = std::tanh(v * drive) / norm;
    return w;
}

Wave normalized(Wave w, double peak) {
    double m = 0;
    for (double v : w) m = std::max(m, std::abs(v));
    // A silent or empty wave has no peak to scale by and passes through unchanged.
    if (m > 0)
        for (auto& v : w) v *= peak / m;
    return w;
}

// Raised-cosine fades bring the first and last samples to exactly zero, so playback starts and
// stops without a click. Both lengths are cut to the wave's own; on a very short wave the two
// fades overlap and multiply.
Wave faded(Wave w, double inSeconds, double outSeconds) {
    const size_t nIn = std::min(w.size(), static_cast<size_t>(samplesFor(inSeconds)));
    const size_t nOut = std::min(w.size(), static_cast<size_t>(samplesFor(outSeconds)));
    for (size_t i = 0; i < nIn; ++i) w[i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / nIn);
    for (size_t i = 0; i < nOut; ++i)
        w[w.size() - 1 - i] *= 0.5 - 0.5 * std::cos(kPi * static_cast<double>(i) / nOut);
    return w;
}

// Produces a complete 16-bit mono WAV image. Bytes are put out lowest first by shifting, so the
// result doesn't depend on the machine's byte order.
std::vector<unsigned char> encodeWav(const Wave& w) {
    std::vector<unsigned char> b;
    auto u32 = [&b](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&b](uint32_t v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    // Copies exactly four characters; the string's closing zero stays out of the file.
    auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
    const uint32_t dataBytes = static_cast<uint32_t>(w.size() * 2);
    tag("RIFF");
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36. Two samples give 4 data bytes, a value of 40 here and a 48-byte
    // file.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kSoundRate);
    // Bytes per second, then bytes per sample frame and bits per sample. The three must agree with
    // the 16-bit mono layout and change together.
    u32(kSoundRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (double v : w) {
        // Clamping first keeps overshoots from wrapping round to the opposite sign. The scale is
        // symmetric, so 0.6 becomes 19660 and -1 becomes -32767.
        const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        u16(static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    return b;
}

void writeWav(const Wave& w, const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const auto bytes = encodeWav(w);
    // Binary mode matters: text mode on Windows would insert a byte before each sample byte that
    // equals a newline.
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Covers a failed open as well, since writing to an unopened stream leaves it in the failed
    // state.
    if (!f) throw std::runtime_error("cannot write " + path);
}

namespace {

using F = std::function<double(double)>;
F constant(double v) {
    return [v](double) { return v; };
}
// Exponential glide from a to b over d seconds, then held.
F glide(double a, double b, double d) {
    // Equal times give equal pitch ratios, which the ear hears as an even slide. From 1400 to 180
    // over 0.45 s, the halfway point at 0.225 s is about 502 Hz, not 790. Both ends must be
    // non-zero with the same sign, and `d` must be above zero.
    return [a, b, d](double t) { return a * std::pow(b / a, std::min(t / d, 1.0)); };
}

// Torpedo launch: a thump and a bright charge that falls away.
Wave photonLaunch() {
    const double len = 0.7;
    Wave w = shaped(sweep(len, glide(1400, 180, 0.45)), [](double t) { return expEnv(t, 0.004, 0.16); });
    Wave sub = shaped(sweep(len, glide(160, 50, 0.3)), [](double t) { return expEnv(t, 0.003, 0.12); });
    Wave air = shaped(bandpass(noise(len, 11), glide(3000, 500, 0.5), 1.2),
                      [](double t) { return expEnv(t, 0.01, 0.18); });
    Wave sum;
    mixInto(sum, w, 0.5);
    mixInto(sum, sub, 0.8);
    mixInto(sum, air, 1.6);
    return sum;
}

// Shield hit: an electric crackle ringing in the shield bubble.
Wave shieldHit() {
    const double len = 0.6;
    Wave ring = shaped(sweep(len, [](double t) { return 1250 + 120 * std::sin(2 * kPi * 31 * t); }),
                       [](double t) { return expEnv(t, 0.002, 0.13); });
    Wave ring2 = shaped(sweep(len, [](double t) { return 1870 - 300 * t; }),
                        [](double t) { return expEnv(t, 0.002, 0.09); });
    Wave crackle = shaped(bandpass(noise(len, 21), constant(4200), 0.8),
                          [](double t) { return expEnv(t, 0.001, 0.06); });
    Wave sum;
    mixInto(sum, ring, 0.5);
    mixInto(sum, ring2, 0.3);
    mixInto(sum, crackle, 1.5);
    // The layers can add up past 1 at the start of the hit; squashing them keeps the attack dense
    // instead of leaving one tall spike that would hold the rest down when the peak is set.
    return saturate(sum, 1.5);
}

// Armour hit: a heavy metallic clang with inharmonic partials.
Wave armourHit() {
    const double len = 0.8;
    Wave sum;
    // Frequency in Hz, level and decay time. The frequencies aren't whole multiples of 196, which
    // makes the ring metallic rather than a musical note, and the higher ones are weaker and die
    // sooner, as in struck metal.
    const double partials[][3] = {
        {196, 1.0, 0.3}, {507, 0.6, 0.22}, {931, 0.45, 0.16}, {1433, 0.3, 0.1}, {2102, 0.2, 0.07}};
    for (const auto& p : partials) {
        const double tau = p[2];
        mixInto(sum, shaped(sweep(len, constant(p[0])), [tau](double t) { return expEnv(t, 0.002, tau); }),
                p[1]);
    }
    Wave knock =
        shaped(lowpass(noise(len, 31), constant(1800)), [](double t) { return expEnv(t, 0.001, 0.03); });
    mixInto(sum, knock, 2.0);
    return saturate(sum, 1.2);
}

// Hull hit: a crunching impact with debris.
Wave hullHit() {
    const double len = 0.9;
    Wave thud = shaped(sweep(len, glide(120, 38, 0.4)), [](double t) { return expEnv(t, 0.002, 0.18); });
    Wave crunch = shaped(lowpass(noise(len, 41), glide(3500, 300, 0.5), 1.0),
                         [](double t) { return expEnv(t, 0.002, 0.14); });
    Wave debris = shaped(bandpass(noise(len, 42), constant(2500), 3.0), [](double t) {
        // The slow 0.05 s attack lets the debris arrive after the thud. The 23 Hz wobble moves its
        // level between 0.2 and 1.0 of the envelope, breaking the noise into pieces.
        return 0.5 * expEnv(t, 0.05, 0.2) * (0.6 + 0.4 * std::sin(2 * kPi * 23 * t));
    });
    Wave sum;
    mixInto(sum, thud, 1.0);
    mixInto(sum, crunch, 1.4);
    mixInto(sum, debris, 1.0);
    return saturate(sum, 2.0);
}

// Pulse gun bolt: a short falling zap.
Wave pulseBolt() {
    const double len = 0.32;
    Wave zap =
        shaped(sawSweep(len, glide(2200, 320, 0.22), 8), [](double t) { return expEnv(t, 0.002, 0.07); });
    Wave body = shaped(sweep(len, glide(900, 140, 0.2)), [](double t) { return expEnv(t, 0.002, 0.09); });
    Wave sum;
    mixInto(sum, lowpass(zap, constant(5000)), 0.9);
    mixInto(sum, body, 0.6);
    return sum;
}

// Tractor beam: a throbbing hum that loops seamlessly. Every partial and every
// modulation completes whole cycles in the loop length, and all start at phase 0.
Wave tractorLoop() {
    // In 2 s the frequencies below run whole cycles: 73.5 Hz makes 147, 220.5 makes 441 and the
    // 0.5 Hz swell exactly one. A new frequency must be a multiple of 0.5 Hz, or the loop will
    // click where its ends meet.
    const double len = 2.0;
    const int n = samplesFor(len);
    Wave w(n);
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) * kDt;
        const double throb = 0.75 + 0.25 * std::sin(2 * kPi * 3.0 * t);
        double v = 0.55 * std::sin(2 * kPi * 73.5 * t) + 0.35 * std::sin(2 * kPi * 147.0 * t) +
                   0.22 * std::sin(2 * kPi * 220.5 * t + 0.8 * std::sin(2 * kPi * 1.5 * t)) +
                   0.12 * std::sin(2 * kPi * 294.0 * t);
        v *= throb;
        // The high whine swells once per loop: half level at the start, full at 0.5 s and silent
        // at 1.5 s.
        v += 0.08 * std::sin(2 * kPi * 1102.5 * t + 2.0 * std::sin(2 * kPi * 6.0 * t)) *
             (0.5 + 0.5 * std::sin(2 * kPi * 0.5 * t));
        w[i] = v;
    }
    return w;
}

// Beam voices, about 1.3 s, one per race; each fades in quickly and out slowly.
Wave beamEnvelope(Wave w) {
    // Full level is reached at 0.03 s, held to 1.0 s and gone by 1.3 s, the length the beam voices
    // use. Past that the floor of 0 keeps the gain from turning negative. The beams apply this
    // after saturate, which would otherwise lift the quiet ends of the fades.
    return shaped(std::move(w), [](double t) {
        const double a = std::min(t / 0.03, 1.0);
        const double r = t > 1.0 ? std::max(0.0, 1.0 - (t - 1.0) / 0.3) : 1.0;
        return a * r;
    });
}

Wave arcRay() { // bright crackling arc
    const double len = 1.3;
    Wave saw = sawSweep(
        len, [](double t) { return 196 + 6 * std::sin(2 * kPi * 7 * t); }, 24);
    Wave sizzle = bandpass(noise(len, 51), constant(5200), 1.5);
    Wave sum;
    mixInto(sum, lowpass(saw, constant(3800)), 0.8);
    mixInto(sum, shaped(sizzle, [](double t) { return 0.6 + 0.4 * std::sin(2 * kPi * 17 * t); }), 0.8);
    return beamEnvelope(saturate(sum, 1.4));
}

Wave vDisruptor() { // green pulsing disruptor, fast tremolo
    const double len = 1.3;
    Wave a = sawSweep(len, constant(110), 16);
    // Slightly off the first saw: the 0.8 Hz difference makes the pair drift in and out of step,
    // and the higher harmonics beat proportionally faster.
    Wave b = sawSweep(len, constant(110.8), 16);
    Wave sum;
    mixInto(sum, a, 0.6);
    mixInto(sum, b, 0.6);
    // The cutoff moves between 900 and 1600 Hz in step with the 13 Hz tremolo below, so each pulse
    // is brightest when it is loudest. Both rates must stay equal to keep that.
    sum = lowpass(
        sum, [](double t) { return 900 + 700 * (0.5 + 0.5 * std::sin(2 * kPi * 13 * t)); }, 2.0);
    sum = shaped(sum, [](double t) { return 0.55 + 0.45 * std::sin(2 * kPi * 13 * t); });
    return beamEnvelope(saturate(sum, 2.0));
}

Wave tDisruptor() { // harsh frequency-modulated buzz
    const double len = 1.3;
    const int n = samplesFor(len);
    Wave w(n);
    double ph = 0;
    for (int i = 0; i < n; ++i) {
        const double t = i * kDt;
        // The modulation depth drifts between 1 and 4 radians three times a second, so the buzz
        // keeps changing colour.
        const double mod = std::sin(2 * kPi * 233 * t) * (2.5 + 1.5 * std::sin(2 * kPi * 3 * t));
        // The modulation is added only when reading the sine; `ph` itself advances at a steady 155
        // Hz. The side tones lie 233 Hz apart, such as 388 and 78 Hz, and don't line up with the
        // 155 Hz tone, hence the harshness.
        w[i] = std::sin(ph + mod);
        ph += 2 * kPi * 155 * kDt;
    }
    return beamEnvelope(lowpass(saturate(w, 1.6), constant(4500)));
}

Wave qBeam() { // ring-modulated warble
    const double len = 1.3;
    const int n = samplesFor(len);
    Wave w(n);
    for (int i = 0; i < n; ++i) {
        const double t = i * kDt;
        // Multiplying two sines leaves their sum and difference instead of either one: 340 and 57
        // Hz give 397 and 283 Hz at the start. The plain 85 Hz sine puts a steady floor under
        // them.
        w[i] = std::sin(2 * kPi * 340 * t) * std::sin(2 * kPi * (57 + 9 * std::sin(2 * kPi * 2 * t)) * t) +
               0.4 * std::sin(2 * kPi * 85 * t);
    }
    return beamEnvelope(saturate(w, 1.3));
}

Wave nBeam() { // crystalline chord with shimmer
    const double len = 1.3;
    Wave sum;
    const double f[] = {523.3, 784.0, 1046.5, 1568.0};
    for (int k = 0; k < 4; ++k) {
        // The chord notes waver at 5, 7, 9 and 11 Hz, so they don't pulse together, and their
        // levels fall from 0.45 to about 0.20.
        const double fk = f[k], rate = 5 + 2.0 * k;
        mixInto(sum,
                sweep(len, [fk, rate](double t) { return fk * (1 + 0.006 * std::sin(2 * kPi * rate * t)); }),
                0.45 / (1 + 0.4 * k));
    }
    mixInto(sum, bandpass(noise(len, 61), constant(7000), 2.0), 0.25);
    // Left without saturate, unlike the other beams: clipping a chord would add sum and difference
    // tones and muddy it.
    return beamEnvelope(sum);
}

Wave hBeam() { // deep growling beam
    const double len = 1.3;
    Wave saw = sawSweep(
        len, [](double t) { return 62 + 4 * std::sin(2 * kPi * 5 * t); }, 40);
    Wave grit = lowpass(noise(len, 71), constant(900));
    Wave sum;
    mixInto(sum, lowpass(saw, constant(1400), 1.5), 1.0);
    mixInto(sum, shaped(grit, [](double t) { return 0.5 + 0.5 * std::sin(2 * kPi * 9 * t); }), 0.7);
    return beamEnvelope(saturate(sum, 2.5));
}

// Warp entry, about 2 s: a rising charge that ends in a bright flash.
Wave warpIn() {
    const double len = 2.1;
    // The level is full from 1.2 s, holds until the pitch tops out at 1.7 s, then collapses to
    // clear room for the flash.
    Wave rise = shaped(sawSweep(len, glide(70, 1400, 1.7), 10), [](double t) {
        return std::min(t / 1.2, 1.0) * (t < 1.7 ? 1.0 : std::exp(-(t - 1.7) / 0.12));
    });
    // Its envelope stays at full level from 1.75 s to the end, so the closing fade given by the
    // caller is what brings it to silence.
    Wave whoosh = shaped(bandpass(noise(len, 81), glide(300, 6000, 1.8), 1.5),
                         [](double t) { return std::pow(std::min(t / 1.75, 1.0), 2.0); });
    Wave flash = shaped(lowpass(noise(0.45, 82), glide(8000, 400, 0.4)),
                        [](double t) { return expEnv(t, 0.003, 0.1); });
    Wave boom = shaped(sweep(0.45, glide(110, 40, 0.3)), [](double t) { return expEnv(t, 0.003, 0.14); });
    Wave sum;
    mixInto(sum, lowpass(rise, constant(3500)), 0.5);
    mixInto(sum, whoosh, 1.2);
    // Flash and boom start just before the charge breaks off at 1.7 s, so there is no gap.
    // Starting at 1.65 s and lasting 0.45 s, they end with the 2.1 s sound.
    mixInto(sum, flash, 1.4, 1.65);
    mixInto(sum, boom, 1.0, 1.65);
    return sum;
}

// Warp exit, about 1 s: a stretched zoom that falls away.
Wave warpOut() {
    const double len = 1.0;
    Wave fall =
        shaped(sawSweep(len, glide(1600, 90, 0.8), 10), [](double t) { return expEnv(t, 0.01, 0.3); });
    Wave whoosh = shaped(bandpass(noise(len, 91), glide(6000, 250, 0.8), 1.3),
                         [](double t) { return expEnv(t, 0.02, 0.28); });
    Wave sum;
    mixInto(sum, lowpass(fall, constant(3000)), 0.5);
    mixInto(sum, whoosh, 1.4);
    return sum;
}

// Ship explosion, about 1.7 s: blast, rumble and a tail of crackles.
Wave explosion() {
    const double len = 1.7;
    Wave blast = shaped(lowpass(noise(len, 101), glide(5000, 200, 0.9), 0.8),
                        [](double t) { return expEnv(t, 0.004, 0.35); });
    Wave rumble =
        shaped(lowpass(noise(len, 102), constant(160), 1.2), [](double t) { return expEnv(t, 0.02, 0.6); });
    Wave sub = shaped(sweep(len, glide(70, 28, 1.0)), [](double t) { return expEnv(t, 0.005, 0.45); });
    Wave crackle(samplesFor(len), 0.0);
    NoiseSource r(103);
    // Scatters 26 pops between 0.15 and 1.35 s, centred between 1500 and 4500 Hz. Each takes two
    // draws from the same generator, time first, so an added or reordered draw changes the pops
    // that follow. The noise seed moves with `k` to keep them from sounding alike.
    for (int k = 0; k < 26; ++k) {
        const double at = 0.15 + (r.next() * 0.5 + 0.5) * 1.2;
        Wave pop = shaped(bandpass(noise(0.05, 200 + k), constant(1500 + 1500 * (r.next() + 1)), 2.0),
                          [](double t) { return expEnv(t, 0.001, 0.012); });
        // Later pops are weaker: 0.5 at 0.15 s, about 0.07 at 1.35 s.
        mixInto(crackle, pop, 0.5 * std::exp(-(at - 0.15) / 0.6), at);
    }
    Wave sum;
    mixInto(sum, blast, 1.3);
    mixInto(sum, rumble, 3.0);
    mixInto(sum, sub, 0.9);
    mixInto(sum, crackle, 1.0);
    // The last pop is over by 1.4 s, so this trims no crackle; it pins the length should the
    // layers be moved later.
    sum.resize(samplesFor(len));
    return saturate(sum, 1.6);
}

// Cloak sounds: a shimmer that rises as the ship appears and falls as it vanishes.
Wave cloakShimmer(bool appearing) {
    const double len = 1.1;
    const double a = appearing ? 220 : 1300, b = appearing ? 1300 : 220;
    Wave sum;
    for (int k = 0; k < 3; ++k) {
        // Three voices at 1, 1.5 and 2 times the base pitch glide in parallel, so the chord keeps
        // its shape while it moves.
        const double ratio = 1.0 + 0.5 * k;
        mixInto(sum,
                sweep(len,
                      [a, b, ratio](double t) {
                          return ratio * a * std::pow(b / a, std::min(t / 0.9, 1.0)) *
                                 (1 + 0.01 * std::sin(2 * kPi * 9 * t));
                      }),
                0.5 / (1 + k));
    }
    mixInto(sum,
            bandpass(noise(len, appearing ? 111 : 112),
                     appearing ? glide(800, 5000, 0.9) : glide(5000, 800, 0.9), 2.5),
            0.9);
    // Half a sine over the whole length: silent at both ends and loudest in the middle, at 0.55 s.
    return shaped(sum, [](double t) { return std::sin(kPi * std::min(t / 1.1, 1.0)); });
}

// Interface sounds: short, clean and pitched so that they read at a glance.
Wave tone(double seconds, double f, double tau) {
    Wave w;
    mixInto(w, sweep(seconds, constant(f)), 1.0);
    mixInto(w, sweep(seconds, constant(2 * f)), 0.25);
    mixInto(w, sweep(seconds, constant(3 * f)), 0.1);
    return shaped(w, [tau](double t) { return expEnv(t, 0.004, tau); });
}

Wave beep() {
    return tone(0.11, 1046.5, 0.05);
}

Wave confirm() {
    Wave w;
    mixInto(w, tone(0.12, 659.3, 0.08), 0.8);
    // The second note is half as high again and enters at 0.09 s, while the first is still
    // ringing; rising pitch reads as acceptance.
    mixInto(w, tone(0.22, 987.8, 0.09), 0.9, 0.09);
    return w;
}

Wave back() {
    Wave w;
    mixInto(w, tone(0.12, 880.0, 0.07), 0.8);
    // The same 1.5 ratio as in confirm(), but downwards, so the two answers are told apart by
    // direction.
    mixInto(w, tone(0.2, 587.3, 0.08), 0.9, 0.09);
    return w;
}

Wave notAvailable() {
    Wave w;
    for (int k = 0; k < 2; ++k) {
        // A flat buzz with 5 ms and 30 ms ramps instead of a decay, which makes it blunt. It ends
        // at 0.14 s and the repeat starts at 0.17 s, leaving a short silence that separates the
        // two.
        Wave buzz = shaped(lowpass(sawSweep(0.14, constant(150), 20), constant(2000)), [](double t) {
            return t < 0.11 ? std::min(t / 0.005, 1.0) : std::max(0.0, 1 - (t - 0.11) / 0.03);
        });
        mixInto(w, buzz, 1.0, 0.17 * k);
    }
    return w;
}

// Sensor sweep: a sonar ping with two fading echoes.
Wave sensorSweep() {
    const double len = 1.4;
    Wave w;
    for (int k = 0; k < 3; ++k) {
        // Each echo starts 0.3 s later and is 0.3 s shorter, so the three pings end together at
        // 1.4 s.
        Wave ping =
            shaped(sweep(len - 0.3 * k, constant(1396.9)), [](double t) { return expEnv(t, 0.003, 0.22); });
        // The cutoffs are 6000, 1800 and 1100 Hz. The last lies below the 1396.9 Hz ping, so the
        // second echo is muffled as well as quiet (levels 1, 0.35 and about 0.12).
        ping = lowpass(ping, constant(k == 0 ? 6000 : 2500 - 700 * k));
        mixInto(w, ping, std::pow(0.35, k), 0.3 * k);
    }
    w.resize(samplesFor(len));
    return w;
}

} // namespace

std::vector<NamedSound> synthesiseGameSounds() {
    // Peaks: battle sounds hot (they are attenuated in play), interface sounds
    // a little lower so a click never startles.
    // Sustained sounds (the beams) are also held to a loudness ceiling, so a
    // long buzz does not drown the short hits.
    constexpr double battle = 0.89, loud = 0.93, ui = 0.6;
    // The peak is set before the fades, which can only lower samples, so `peak` remains a ceiling.
    auto finish = [](Wave w, double peak, double in = 0.003, double out = 0.02) {
        return faded(normalized(std::move(w), peak), in, out);
    };
    // Only turns down, never up. A steady sine with peak 0.8 has an RMS of about 0.57, so a
    // ceiling of 0.3 scales it by 0.53 to a peak near 0.42. It must come after finish, whose peak
    // setting would undo it; scaling leaves the faded ends at zero. The size floor of 1 avoids
    // dividing by zero for an empty wave.
    auto level = [](Wave w, double rms) {
        double sum = 0;
        for (double v : w) sum += v * v;
        const double now = std::sqrt(sum / static_cast<double>(std::max<size_t>(w.size(), 1)));
        if (now > rms)
            for (auto& v : w) v *= rms / now;
        return w;
    };
    // The names become file names as spelled here. Their mixed case counts on file systems that
    // tell case apart, so the game's loader must use the same spelling.
    std::vector<NamedSound> s;
    s.push_back({"photonsnd", finish(photonLaunch(), battle)});
    s.push_back({"hitShield", finish(shieldHit(), battle)});
    s.push_back({"HitArmour", finish(armourHit(), battle)});
    s.push_back({"HitHull", finish(hullHit(), battle)});
    s.push_back({"pulse", finish(pulseBolt(), battle)});
    s.push_back({"tractor", normalized(tractorLoop(), 0.8)}); // a loop: no fades, ends meet
    s.push_back({"arcray", level(finish(arcRay(), 0.8), 0.3)});
    s.push_back({"vdisruptor", level(finish(vDisruptor(), 0.8), 0.3)});
    s.push_back({"tdisruptor", level(finish(tDisruptor(), 0.8), 0.3)});
    s.push_back({"qbeam", level(finish(qBeam(), 0.8), 0.3)});
    s.push_back({"Nbeam", level(finish(nBeam(), 0.8), 0.3)});
    s.push_back({"Hbeam", level(finish(hBeam(), 0.8), 0.3)});
    s.push_back({"warpin", finish(warpIn(), battle, 0.01, 0.05)});
    s.push_back({"warpout", finish(warpOut(), battle, 0.005, 0.05)});
    s.push_back({"exploze", finish(explosion(), loud, 0.003, 0.08)});
    s.push_back({"cloakengaged", finish(cloakShimmer(true), battle, 0.01, 0.05)});
    s.push_back({"cloakdisengaged", finish(cloakShimmer(false), battle, 0.01, 0.05)});
    s.push_back({"beep", finish(beep(), ui)});
    s.push_back({"confirm", finish(confirm(), ui)});
    s.push_back({"back", finish(back(), ui)});
    s.push_back({"notavailable", finish(notAvailable(), ui)});
    s.push_back({"SensorSweep", finish(sensorSweep(), ui, 0.003, 0.05)});
    return s;
}

namespace {
// The path is joined without a separator, so `out` must end in a slash unless it is empty. A
// failed write throws out of the loop and leaves the files already written in place.
Register reg("sounds", [](const std::string& out) {
    for (const auto& s : synthesiseGameSounds())
        writeWav(s.wave, out + "resources/sounds/" + s.name + ".wav");
});
} // namespace

} // namespace datagen
