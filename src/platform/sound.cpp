// The sound list (names, volumes, copy limits), the WAV reader and the
// recording device used by headless runs.
#include "platform/sound.h"

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/numbers.h"

#include <algorithm>
#include <cstring>

namespace plat {

namespace {

// Sound names match without regard to ASCII case; compared in place, since
// the battle looks a sound up by name every time it plays one.
bool sameName(const std::string& a, const std::string& b) {
    // Only A to Z are folded and no locale is consulted, so bytes of accented UTF-8 letters have
    // to match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The form with both end iterators gives false for names of different length, so a shorter b
    // is not read past its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

// The caller has to make sure that at + 4 bytes exist. Going through uint8_t keeps a byte of 0x80
// or more from being sign-extended over the higher bytes: FF 00 00 00 gives 255.
uint32_t le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

// Being noreturn lets LoadWav end in a call to it without a return value.
[[noreturn]] void badWav(const std::string& path, const std::string& why) {
    throw GameError(ErrorKind::InOut, path + ": not a usable sound file (" + why + ")");
}

} // namespace

// Walks the RIFF chunks, remembers the values of "fmt " and returns from inside the loop at the
// first data chunk. Other chunks are stepped over. Samples come out as 16-bit mono at the file's
// own rate; nothing is resampled.
SoundData LoadWav(const std::string& path) {
    const std::string b = ReadFile(path);
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        badWav(path, "no RIFF WAVE header");
    int channels = 0, bits = 0, format = 0;
    uint32_t rate = 0;
    bool haveFmt = false;
    size_t at = 12;
    // A chunk needs its 8-byte header in full; fewer bytes left at the end of the file are
    // ignored.
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const uint32_t len = le32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees body <= b.size(), so this subtraction cannot wrap, while
        // body + len could where size_t has 32 bits.
        if (len > b.size() - body) badWav(path, "chunk runs past the end");
        if (id == "fmt ") {
            if (len < 16) badWav(path, "short format chunk");
            format = le16(b, body);
            channels = le16(b, body + 2);
            rate = le32(b, body + 4);
            bits = le16(b, body + 14);
            // The extensible form names its sample format in a sub-format code.
            if (format == 0xFFFE && len >= 26) format = le16(b, body + 24);
            haveFmt = true;
        } else if (id == "data") {
            // The checks below and the frame size need the format values, so a data chunk that
            // comes first is refused.
            if (!haveFmt) badWav(path, "data before format");
            if (format != 1) badWav(path, "not PCM");
            if (channels < 1 || channels > 2) badWav(path, "unsupported channel count");
            if (bits != 16 && bits != 8) badWav(path, "unsupported sample size");
            if (rate < 1000 || rate > 192000) badWav(path, "unsupported sample rate");
            SoundData d;
            d.sampleRate = static_cast<int>(rate);
            // 1, 2 or 4 bytes; the checks above rule out 0, which the division below could not
            // take.
            const size_t frameBytes = static_cast<size_t>(channels) * (bits / 8);
            // An incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
            const size_t frames = len / frameBytes;
            d.samples.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                int sum = 0;
                for (int c = 0; c < channels; ++c) {
                    const size_t p = body + i * frameBytes + static_cast<size_t>(c) * (bits / 8);
                    // 8-bit samples are unsigned with silence at 128, so they are centred and
                    // scaled: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
                    sum += bits == 16 ? static_cast<int16_t>(le16(b, p))
                                      : (static_cast<int>(static_cast<uint8_t>(b[p])) - 128) * 256;
                }
                // The sum is kept in an int because two 16-bit samples can exceed 16 bits; their
                // average fits again. 30000 and 20000 give 25000.
                d.samples[i] = static_cast<int16_t>(sum / channels);
            }
            return d;
        }
        // Chunks are padded to an even length that len does not count: a chunk of 5 bytes is
        // followed by one pad byte, so 6 are skipped.
        at = body + len + (len & 1);
    }
    badWav(path, "no data chunk");
}

void SoundItem::setVolume(int v) {
    // The clamped value is kept even without a device, and play() hands it over each time.
    volume_ = std::clamp(v, -10000, 0);
    if (device_) device_->setVolume(handle_, volume_);
}

void SoundItem::play() {
    if (device_) device_->play(handle_, volume_, looped_, maxCopies_);
}

void SoundItem::stop() {
    if (device_) device_->stop(handle_);
}

bool SoundItem::playing() const {
    return device_ && device_->isPlaying(handle_);
}

void SoundList::loadFolder(const std::string& folder) {
    for (const DirEntry& e : ScanDirectory(folder, ".wav")) {
        if (e.directory) continue;
        // Cuts the four characters of ".wav", which relies on the scan returning only names with
        // that ending.
        const std::string stem = e.name.substr(0, e.name.size() - 4);
        const std::string key = LowerCase(stem);
        // The tractor beam hum is the one sound that loops until stopped; the
        // beam weapon of race 1 fires from several emitters at once, so it may
        // overlap three times, every other sound four.
        const bool looped = key == "tractor";
        const int copies = key == "arcray" ? 3 : 4;
        std::string dir = folder;
        if (!dir.empty() && dir.back() != '/') dir += '/';
        add(stem, LoadWav(dir + e.name), looped, copies);
    }
}

SoundItem& SoundList::add(const std::string& name, const SoundData& data, bool looped, int maxCopies) {
    // The item keeps the device pointer and handle of this moment, so setDevice() affects only
    // items added later. Without a device the handle is -1 and the item's play, stop and setVolume
    // calls do nothing.
    const int handle = device_ ? device_->load(name, data) : -1;
    // Items are held by pointer so that the references given out by add() and find() stay valid
    // when the vector grows. A copy limit below 1 is raised to 1.
    items_.push_back(std::make_unique<SoundItem>(device_, name, handle, looped, std::max(1, maxCopies)));
    return *items_.back();
}

// Searches in the order of adding, so of two items with the same name the first is found.
SoundItem& SoundList::find(const std::string& name) {
    for (auto& item : items_)
        if (sameName(item->name(), name)) return *item;
    throw GameError(ErrorKind::SoundName, "Sound \"" + name + "\" not found");
}

void SoundList::stopAll() {
    for (auto& item : items_) item->stop();
}

// The handle is the index in items_, which stays valid because no item is ever removed. The
// samples are ignored.
int RecordingAudio::load(const std::string& name, const SoundData&) {
    items_.push_back({name, 0});
    return static_cast<int>(items_.size()) - 1;
}

void RecordingAudio::setVolume(int handle, int volume) {
    // Unknown handles, including the -1 of an item without a device, leave no log entry.
    if (handle < 0 || handle >= static_cast<int>(items_.size())) return;
    Item& it = items_[static_cast<size_t>(handle)];
    it.volume = volume;
    log.push_back({Op::SetVolume, it.name, volume});
}

// The loop flag is not recorded. With a limit of 3, a fourth play leaves the count at 3 but still
// adds a Play entry to the log.
void RecordingAudio::play(int handle, int volume, bool, int maxCopies) {
    if (handle < 0 || handle >= static_cast<int>(items_.size())) return;
    Item& it = items_[static_cast<size_t>(handle)];
    // Beyond the limit the oldest copy restarts, so the count stays at the limit.
    it.copies = std::min(it.copies + 1, maxCopies);
    it.volume = volume;
    log.push_back({Op::Play, it.name, volume});
}

void RecordingAudio::stop(int handle) {
    if (handle < 0 || handle >= static_cast<int>(items_.size())) return;
    Item& it = items_[static_cast<size_t>(handle)];
    it.copies = 0;
    // Logged even when no copy was playing; the entry carries the last volume set or played with.
    log.push_back({Op::Stop, it.name, it.volume});
}

bool RecordingAudio::isPlaying(int handle) const {
    return handle >= 0 && handle < static_cast<int>(items_.size()) &&
           items_[static_cast<size_t>(handle)].copies > 0;
}

// An unknown name gives 0, the same as a sound that is not playing.
int RecordingAudio::copies(const std::string& name) const {
    for (const Item& it : items_)
        if (sameName(it.name, name)) return it.copies;
    return 0;
}

std::vector<RecordingAudio::Entry> RecordingAudio::plays() const {
    std::vector<Entry> out;
    for (const Entry& e : log)
        if (e.op == Op::Play) out.push_back(e);
    return out;
}

} // namespace plat
