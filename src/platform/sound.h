#pragma once
// Sound list and output device. Items are found by name without regard to
// case; each keeps its volume (hundredths of a decibel: 0 full, negative
// quieter, down to -10000) between plays, a loop flag and a limit of
// overlapping copies (a play beyond the limit restarts the oldest copy).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

struct SoundData {
    int sampleRate = 22050;
    std::vector<int16_t> samples; // mono
};

// What plays the sounds: SDL_mixer in the real game, a recorder in tests.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual int load(const std::string& name, const SoundData& data) = 0; // returns a handle
    virtual void setVolume(int handle, int volume) = 0;
    virtual void play(int handle, int volume, bool loop, int maxCopies) = 0;
    virtual void stop(int handle) = 0; // all copies
    virtual bool isPlaying(int handle) const = 0;
};

// Reads a PCM WAV file (8 or 16 bits, mono or stereo mixed down to mono);
// raises ErrorKind::InOut when it is missing or not of that kind.
SoundData LoadWav(const std::string& path);

class SoundItem {
public:
    SoundItem(AudioDevice* device, std::string name, int handle, bool looped, int maxCopies)
        : device_(device), name_(std::move(name)), handle_(handle), looped_(looped), maxCopies_(maxCopies) {}

    const std::string& name() const { return name_; }
    int volume() const { return volume_; }
    void setVolume(int v);
    bool looped() const { return looped_; }
    int maxPlayingCount() const { return maxCopies_; }
    void play();
    void stop();
    bool playing() const;

private:
    AudioDevice* device_;
    std::string name_;
    int handle_;
    bool looped_;
    int maxCopies_;
    int volume_ = 0;
};

class SoundList {
public:
    explicit SoundList(AudioDevice* device = nullptr) : device_(device) {}
    void setDevice(AudioDevice* device) { device_ = device; }

    // Loads every .wav of a folder; the item name is the file stem as spelled.
    // "tractor" loops; "arcray" allows 3 overlapping copies, others 4.
    void loadFolder(const std::string& folder);
    SoundItem& add(const std::string& name, const SoundData& data, bool looped, int maxCopies);
    SoundItem& find(const std::string& name); // raises ErrorKind::SoundName
    int count() const { return static_cast<int>(items_.size()); }
    void stopAll();

private:
    AudioDevice* device_;
    std::vector<std::unique_ptr<SoundItem>> items_;
};

// Test device: logs every set-volume, play and stop with the item's name.
class RecordingAudio : public AudioDevice {
public:
    enum class Op { SetVolume, Play, Stop };
    struct Entry {
        Op op;
        std::string name;
        int volume;
    };

    int load(const std::string& name, const SoundData& data) override;
    void setVolume(int handle, int volume) override;
    void play(int handle, int volume, bool loop, int maxCopies) override;
    void stop(int handle) override;
    bool isPlaying(int handle) const override;

    std::vector<Entry> log;
    // Copies currently counted as playing for a sound (plays minus stops,
    // capped by the copy limit; one-shot copies never end by themselves here).
    int copies(const std::string& name) const;
    std::vector<Entry> plays() const; // the Play entries only
    void clearLog() { log.clear(); }

private:
    struct Item {
        std::string name;
        int copies = 0;
        int volume = 0; // the last volume set or played with
    };
    std::vector<Item> items_;
};

} // namespace plat
