// The real window (SDL2) and the sound device (SDL2_mixer).
#include "platform/sdl_backend.h"

#include "platform/errors.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

namespace plat {

namespace {

// Scancodes name a position on the keyboard, not the letter printed there, so on a French layout
// PhysKey::A is the key marked Q. Shift, Ctrl and Alt fall to the default because each stands for
// two keys; physOfScancode and physicalDown handle those pairs themselves.
SDL_Scancode scancodeOf(PhysKey k) {
    switch (k) {
    case PhysKey::Numpad0:
        return SDL_SCANCODE_KP_0;
    case PhysKey::Numpad1:
        return SDL_SCANCODE_KP_1;
    case PhysKey::Numpad2:
        return SDL_SCANCODE_KP_2;
    case PhysKey::Numpad3:
        return SDL_SCANCODE_KP_3;
    case PhysKey::Numpad4:
        return SDL_SCANCODE_KP_4;
    case PhysKey::Numpad5:
        return SDL_SCANCODE_KP_5;
    case PhysKey::Numpad6:
        return SDL_SCANCODE_KP_6;
    case PhysKey::Numpad7:
        return SDL_SCANCODE_KP_7;
    case PhysKey::Numpad8:
        return SDL_SCANCODE_KP_8;
    case PhysKey::Numpad9:
        return SDL_SCANCODE_KP_9;
    case PhysKey::A:
        return SDL_SCANCODE_A;
    case PhysKey::C:
        return SDL_SCANCODE_C;
    case PhysKey::H:
        return SDL_SCANCODE_H;
    case PhysKey::N:
        return SDL_SCANCODE_N;
    case PhysKey::Q:
        return SDL_SCANCODE_Q;
    case PhysKey::S:
        return SDL_SCANCODE_S;
    case PhysKey::T:
        return SDL_SCANCODE_T;
    case PhysKey::U:
        return SDL_SCANCODE_U;
    case PhysKey::V:
        return SDL_SCANCODE_V;
    case PhysKey::X:
        return SDL_SCANCODE_X;
    case PhysKey::Space:
        return SDL_SCANCODE_SPACE;
    case PhysKey::Return:
        return SDL_SCANCODE_RETURN;
    case PhysKey::Escape:
        return SDL_SCANCODE_ESCAPE;
    case PhysKey::Tab:
        return SDL_SCANCODE_TAB;
    case PhysKey::Backspace:
        return SDL_SCANCODE_BACKSPACE;
    case PhysKey::Up:
        return SDL_SCANCODE_UP;
    case PhysKey::Down:
        return SDL_SCANCODE_DOWN;
    case PhysKey::Left:
        return SDL_SCANCODE_LEFT;
    case PhysKey::Right:
        return SDL_SCANCODE_RIGHT;
    case PhysKey::F1:
        return SDL_SCANCODE_F1;
    case PhysKey::F2:
        return SDL_SCANCODE_F2;
    case PhysKey::F5:
        return SDL_SCANCODE_F5;
    case PhysKey::F6:
        return SDL_SCANCODE_F6;
    case PhysKey::F7:
        return SDL_SCANCODE_F7;
    case PhysKey::Digit0:
        return SDL_SCANCODE_0;
    case PhysKey::Digit1:
        return SDL_SCANCODE_1;
    case PhysKey::Digit2:
        return SDL_SCANCODE_2;
    case PhysKey::Digit3:
        return SDL_SCANCODE_3;
    case PhysKey::Digit4:
        return SDL_SCANCODE_4;
    case PhysKey::Digit5:
        return SDL_SCANCODE_5;
    case PhysKey::Digit6:
        return SDL_SCANCODE_6;
    case PhysKey::Digit7:
        return SDL_SCANCODE_7;
    case PhysKey::Digit8:
        return SDL_SCANCODE_8;
    case PhysKey::Digit9:
        return SDL_SCANCODE_9;
    case PhysKey::Insert:
        return SDL_SCANCODE_INSERT;
    case PhysKey::Delete:
        return SDL_SCANCODE_DELETE;
    case PhysKey::Home:
        return SDL_SCANCODE_HOME;
    case PhysKey::End:
        return SDL_SCANCODE_END;
    case PhysKey::PageUp:
        return SDL_SCANCODE_PAGEUP;
    case PhysKey::PageDown:
        return SDL_SCANCODE_PAGEDOWN;
    default:
        return SDL_SCANCODE_UNKNOWN;
    }
}

// The key a scancode reads as, for the taps seen between two polls.
PhysKey physOfScancode(SDL_Scancode sc) {
    switch (sc) {
    // Must be caught before the search below: scancodeOf answers UNKNOWN for keys it does not
    // list, so an unknown scancode would otherwise match the first such key.
    case SDL_SCANCODE_UNKNOWN:
        return PhysKey::None;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
        return PhysKey::Shift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
        return PhysKey::Ctrl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
        return PhysKey::Alt;
    default:
        break;
    }
    // Searches scancodeOf backwards, so a key added to that switch is recognised here without a
    // second table. The cost is small, as this runs once per key press.
    for (int k = 1; k < static_cast<int>(PhysKey::Count); ++k)
        if (scancodeOf(static_cast<PhysKey>(k)) == sc) return static_cast<PhysKey>(k);
    return PhysKey::None;
}

// A stick counts as pushed past half its travel.
constexpr int kStickHalf = 16384;

// The 64-bit one matters: shifting a plain int would fail for states from 31 up. The state must
// lie in 0..63.
uint64_t bit(int state) {
    return uint64_t{1} << state;
}

// SDL axes run from -32768 to 32767 with y growing downwards, so a negative y is up. The two axes
// are tested separately, which lets a diagonal set two states: x = 20000, y = -20000 gives right
// and up. A value of exactly 16384 does not count yet.
uint64_t stickStates(int x, int y) {
    uint64_t s = 0;
    if (y < -kStickHalf) s |= bit(isUp);
    if (y > kStickHalf) s |= bit(isDown);
    if (x < -kStickHalf) s |= bit(isLeft);
    if (x > kStickHalf) s |= bit(isRight);
    return s;
}

// SDL reports a diagonal hat position as two direction bits together, so the tests are independent
// and not an else chain.
uint64_t hatStates(Uint8 hat) {
    uint64_t s = 0;
    if (hat & SDL_HAT_UP) s |= bit(isUp);
    if (hat & SDL_HAT_DOWN) s |= bit(isDown);
    if (hat & SDL_HAT_LEFT) s |= bit(isLeft);
    if (hat & SDL_HAT_RIGHT) s |= bit(isRight);
    return s;
}

// A game controller's buttons in their standard order, the D-pad left out:
// button 1 is A (south), 2 B, 3 X, 4 Y, 5 Back, 6 Guide, 7 Start, 8 and 9
// the stick clicks, 10 and 11 the shoulders, then Misc, four paddles and the
// touchpad.
constexpr SDL_GameControllerButton kControllerButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_MISC1,
    SDL_CONTROLLER_BUTTON_PADDLE1,
    SDL_CONTROLLER_BUTTON_PADDLE2,
    SDL_CONTROLLER_BUTTON_PADDLE3,
    SDL_CONTROLLER_BUTTON_PADDLE4,
    SDL_CONTROLLER_BUTTON_TOUCHPAD,
};

// The states a controller button feeds: the D-pad its direction, the others
// their button number's state.
uint64_t controllerButtonStates(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return bit(isUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return bit(isDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return bit(isLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return bit(isRight);
    default:
        break;
    }
    // The place in the table, counted from 1, is the button number: Y stands at index 3 and feeds
    // PadButtonState(4). Reordering the table would renumber the buttons for the player. A button
    // not in the table feeds nothing.
    for (int i = 0; i < static_cast<int>(std::size(kControllerButtons)); ++i)
        if (kControllerButtons[i] == button) return bit(PadButtonState(i + 1));
    return 0;
}

// SDL counts a joystick's buttons from 0 and the states count from 1, so button 0 feeds
// PadButtonState(1). Buttons past the last state are dropped, which keeps the shift in bit() in
// range.
uint64_t joystickButtonStates(Uint8 button) {
    return button < kPadButtonStates ? bit(PadButtonState(button + 1)) : 0;
}

// One open gamepad: a game controller where SDL knows a mapping for it, else
// the plain joystick (its first two axes the stick, its first hat the D-pad,
// its buttons in the device's own order).
struct Pad {
    // SDL's instance id, which stays with the device while it is connected, unlike the device
    // index used to open it. Button events carry this id, and seen() matches on it.
    SDL_JoystickID id = -1;
    SDL_GameController* controller = nullptr;
    SDL_Joystick* joystick = nullptr; // the controller's own when it is one

    // Needs an open pad; scanPads asks this before it closes anything.
    bool attached() const {
        return controller ? SDL_GameControllerGetAttached(controller) : SDL_JoystickGetAttached(joystick);
    }
    // A Pad is copied freely into the vector and has no destructor, so the handles must be
    // released here by hand. Closing a controller also releases the joystick it sits on, hence one
    // call or the other. The cleared joystick pointer is what scanPads looks for when it removes
    // closed pads.
    void close() {
        if (controller)
            SDL_GameControllerClose(controller);
        else if (joystick)
            SDL_JoystickClose(joystick);
        controller = nullptr, joystick = nullptr;
    }
    // Reads what is held at this moment, as a set of state bits. Several inputs may feed one
    // state: the left stick and the D-pad both give the directions, and their bits are simply
    // merged.
    uint64_t states() const {
        uint64_t s = 0;
        if (controller) {
            s |= stickStates(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX),
                             SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
            for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
                if (SDL_GameControllerGetButton(controller, static_cast<SDL_GameControllerButton>(b)))
                    s |= controllerButtonStates(static_cast<Uint8>(b));
            return s;
        }
        // The counts are checked first because a plain joystick may have fewer than two axes or no
        // hat at all.
        if (SDL_JoystickNumAxes(joystick) >= 2)
            s |= stickStates(SDL_JoystickGetAxis(joystick, 0), SDL_JoystickGetAxis(joystick, 1));
        if (SDL_JoystickNumHats(joystick) >= 1) s |= hatStates(SDL_JoystickGetHat(joystick, 0));
        const int buttons = std::min(SDL_JoystickNumButtons(joystick), kPadButtonStates);
        for (int b = 0; b < buttons; ++b)
            if (SDL_JoystickGetButton(joystick, b)) s |= joystickButtonStates(static_cast<Uint8>(b));
        return s;
    }
};

// Volume in hundredths of a decibel to the mixer's 0..128 scale.
int mixVolume(int volume) {
    // 2000 units are 20 dB, a factor of ten in amplitude. A volume of 0 gives the full 128, -600
    // gives about 0.501 * 128, rounded to 64, and -2000 gives 12.8, rounded to 13. Values above 0
    // are held at full volume, and -10000 rounds to silence.
    const double gain = std::pow(10.0, std::clamp(volume, -10000, 0) / 2000.0);
    return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

// SDL_mixer: each sound is a chunk in the mixer's format; each overlapping
// copy plays on a channel of its own.
class MixerAudio : public AudioDevice {
public:
    MixerAudio() {
        // On failure open_ stays false, and then get() finds no sound, so play() and stop() do
        // nothing while load() still hands out handles. The game needs no special case for a
        // machine without sound.
        if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
            std::fprintf(stderr, "Helix Reach: no sound device (%s); the game runs silent\n", Mix_GetError());
            return;
        }
        int freq = 0, channels = 0;
        Uint16 format = 0;
        // The device may have opened with other settings than those asked for, so the real ones
        // are read back; load() converts each sound to them.
        Mix_QuerySpec(&freq, &format, &channels);
        freq_ = freq, format_ = format, channels_ = channels;
        Mix_AllocateChannels(channelCount_);
        open_ = true;
    }
    ~MixerAudio() override {
        if (!open_) return;
        // Playback has to end before the chunks are freed, since the mixer reads from them while a
        // channel is sounding. The sample bytes themselves belong to the pcm vectors, which are
        // destroyed after this body has run.
        Mix_HaltChannel(-1);
        for (Sound& s : sounds_)
            if (s.chunk) Mix_FreeChunk(s.chunk);
        Mix_CloseAudio();
    }

    // Returns the sound's index in sounds_ as its handle; entries are not removed, so a handle
    // stays good for the device's lifetime. A sound that is empty or fails to convert still gets
    // an entry, with a null chunk that play() skips, so the numbering of later sounds does not
    // depend on success.
    int load(const std::string& name, const SoundData& data) override {
        Sound s;
        s.name = name;
        if (open_ && !data.samples.empty()) {
            SDL_AudioCVT cvt;
            // The source is 16-bit mono at the sound's own rate. A result of 0 means the formats
            // already agree, 1 that a conversion is needed, and a negative one that SDL cannot do
            // it.
            if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, data.sampleRate, format_,
                                  static_cast<Uint8>(channels_), freq_) >= 0) {
                const int len = static_cast<int>(data.samples.size() * sizeof(int16_t));
                // SDL converts in place, so the buffer must have room for the largest intermediate
                // size, len * len_mult, and not just for the source bytes.
                s.pcm.resize(static_cast<size_t>(len) * static_cast<size_t>(std::max(1, cvt.len_mult)));
                std::copy_n(reinterpret_cast<const Uint8*>(data.samples.data()), len, s.pcm.data());
                cvt.buf = s.pcm.data();
                cvt.len = len;
                if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                    // Trims the buffer to the bytes that hold sound. For example, 1000 samples are
                    // 2000 bytes; doubling the rate and going from mono to stereo makes about
                    // 8000. Without the trim the spare room would be played as well.
                    s.pcm.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : len));
                    // The chunk points into pcm and takes no copy, so pcm must not be resized
                    // after this. Moving the Sound, here or when sounds_ grows, keeps the vector's
                    // heap block and with it the pointer.
                    s.chunk = Mix_QuickLoad_RAW(s.pcm.data(), static_cast<Uint32>(s.pcm.size()));
                }
            }
            if (!s.chunk) std::fprintf(stderr, "Helix Reach: sound \"%s\" cannot be played\n", name.c_str());
        }
        sounds_.push_back(std::move(s));
        return static_cast<int>(sounds_.size()) - 1;
    }

    // The volume is the next copy's, given again to play(); copies already
    // sounding keep the volume they started with, so a far hit never turns
    // down a near one still ringing.
    void setVolume(int, int) override {}

    // Starts one more copy of a sound. Channel numbers are shared by all sounds, so the list of
    // copies is pruned first; otherwise ended copies would count towards the limit, and a channel
    // now used by another sound could be halted. A limit below 1 is taken as 1.
    void play(int handle, int volume, bool loop, int maxCopies) override {
        Sound* s = get(handle);
        if (!s || !s->chunk) return;
        prune(*s);
        int ch = -1;
        if (static_cast<int>(s->channels.size()) >= std::max(1, maxCopies)) {
            // Beyond the limit the oldest copy starts again from the beginning.
            ch = s->channels.front();
            // The reused channel leaves the front and is appended again below, which keeps the
            // list in starting order. With a limit of 2 and channels 3 and 5, channel 3 restarts
            // and the list becomes 5, 3.
            s->channels.erase(s->channels.begin());
            Mix_HaltChannel(ch);
        }
        if (ch < 0) ch = Mix_GroupAvailable(-1);
        if (ch < 0) {
            // Every channel is busy, so the pool grows, from 32 to 48 the first time. Growing
            // leaves the sounding channels alone, where a smaller number would cut some off.
            channelCount_ += 16;
            Mix_AllocateChannels(channelCount_);
            ch = Mix_GroupAvailable(-1);
        }
        if (ch < 0) return;
        // Set for each start, since a channel keeps the volume of whatever played on it before,
        // and set ahead of playing so that the first samples are already at the right level.
        Mix_Volume(ch, mixVolume(volume));
        const int got = Mix_PlayChannel(ch, s->chunk, loop ? -1 : 0);
        if (got < 0) return;
        s->channels.push_back(got);
    }

    // Pruning first matters here too: a remembered channel may by now carry another sound, which
    // must not be halted.
    void stop(int handle) override {
        Sound* s = get(handle);
        if (!s) return;
        prune(*s);
        for (int ch : s->channels) Mix_HaltChannel(ch);
        s->channels.clear();
    }

    // Applies the same test as prune() but without changing the list, since this is a const query.
    // Ended copies may therefore still be listed and are skipped one by one.
    bool isPlaying(int handle) const override {
        const Sound* s = handle >= 0 && handle < static_cast<int>(sounds_.size())
                             ? &sounds_[static_cast<size_t>(handle)]
                             : nullptr;
        if (!s || !open_) return false;
        for (int ch : s->channels)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == s->chunk) return true;
        return false;
    }

private:
    struct Sound {
        std::string name;
        // Owns the bytes the chunk plays from, so it must live as long as the chunk.
        std::vector<Uint8> pcm;
        Mix_Chunk* chunk = nullptr;
        std::vector<int> channels; // copies in the order they started
    };
    Sound* get(int handle) {
        if (!open_ || handle < 0 || handle >= static_cast<int>(sounds_.size())) return nullptr;
        return &sounds_[static_cast<size_t>(handle)];
    }
    // Forgets copies that ended or whose channel another sound took over.
    static void prune(Sound& s) {
        // A channel number alone does not identify a copy, because the mixer hands freed channels
        // to other sounds; the chunk shows whose it is now.
        std::erase_if(s.channels, [&](int ch) { return !Mix_Playing(ch) || Mix_GetChunk(ch) != s.chunk; });
    }

    bool open_ = false;
    int freq_ = 44100, channels_ = 2;
    Uint16 format_ = AUDIO_S16SYS;
    int channelCount_ = 32;
    std::vector<Sound> sounds_;
};

// F11 belongs to the window: it switches full screen, is no key of the
// game's and never types, whatever the boxes.
bool windowKey(const SDL_Event& ev) {
    return ev.type == SDL_KEYDOWN && ev.key.keysym.scancode == SDL_SCANCODE_F11;
}

// Drops a queued key-down made for boxes that are gone, but never the window's key.
int dropTypingKey(void*, SDL_Event* ev) {
    return ev->type != SDL_KEYDOWN || windowKey(*ev) ? 1 : 0;
}

} // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int texW = 0, texH = 0;
    const Uint8* keys = nullptr;
    int keyCount = 0;
    bool active = true;
    bool havePicture = false;
    std::unique_ptr<MixerAudio> audio;
    // Keys and pad buttons that went down since the last poll (filled by the
    // event watch as the window system's events come in), and as that poll
    // latched them.
    std::array<bool, static_cast<size_t>(PhysKey::Count)> pressed{}, pressedAtPoll{};
    uint64_t padPressed = 0;
    uint64_t padAtPoll = 0;
    uint64_t padPressedAtPoll = 0;
    bool padsReady = false;
    // The size the window goes back to when it leaves full screen.
    int windowedW = SdlBackend::kWindowW, windowedH = SdlBackend::kWindowH;
    std::vector<Pad> pads;
    std::vector<SDL_JoystickID> unusable; // devices that would not open

    // Typing: on while some edit box is shown. Only a key whose press began
    // while it was on (for the boxes shown then) types, its auto-repeat too;
    // a key held from before never does.
    bool textOn = true;
    std::array<bool, SDL_NUM_SCANCODES> typing{};
    bool lastDownTypes = false; // the window system sends a key's text right after the key

    // Sees every event as it is queued, before the watch; what it refuses
    // never reaches the queue nor the watch.
    static int filter(void* self, SDL_Event* ev) { return static_cast<Impl*>(self)->admit(*ev) ? 1 : 0; }
    bool admit(const SDL_Event& ev) {
        switch (ev.type) {
        case SDL_KEYDOWN: {
            // A tap counts for the keyboard whether or not the key types.
            if (!ev.key.repeat) pressed[static_cast<size_t>(physOfScancode(ev.key.keysym.scancode))] = true;
            const int sc = ev.key.keysym.scancode;
            if (sc <= 0 || sc >= SDL_NUM_SCANCODES) return lastDownTypes = false;
            if (windowKey(ev)) {
                lastDownTypes = false;
                return true;
            }
            if (!ev.key.repeat) typing[static_cast<size_t>(sc)] = textOn;
            // The edit keys of a key that does not type go, and so does its text.
            return lastDownTypes = typing[static_cast<size_t>(sc)];
        }
        case SDL_KEYUP: {
            const int sc = ev.key.keysym.scancode;
            if (sc > 0 && sc < SDL_NUM_SCANCODES) typing[static_cast<size_t>(sc)] = false;
            // Text that comes without a key of its own (an input method's)
            // counts while the boxes show; a held key's next repeat says again.
            lastDownTypes = textOn;
            return true;
        }
        case SDL_TEXTINPUT:
            return lastDownTypes;
        default:
            return true;
        }
    }
    static int watch(void* self, SDL_Event* ev) {
        static_cast<Impl*>(self)->seen(*ev);
        return 0;
    }
    void seen(const SDL_Event& ev) {
        switch (ev.type) {
        case SDL_CONTROLLERBUTTONDOWN:
            for (const Pad& p : pads)
                if (p.controller && p.id == ev.cbutton.which)
                    padPressed |= controllerButtonStates(ev.cbutton.button);
            break;
        case SDL_JOYBUTTONDOWN:
            for (const Pad& p : pads)
                if (!p.controller && p.id == ev.jbutton.which)
                    padPressed |= joystickButtonStates(ev.jbutton.button);
            break;
        default:
            break;
        }
    }

    // Hot-plugging: drops the pads that went away and opens the new ones.
    void scanPads() {
        if (!padsReady) return;
        // Works in two steps: lost pads are closed, which clears their pointers, and then the
        // entries without a joystick are erased. Erasing first would lose the handles still to be
        // closed.
        for (Pad& p : pads)
            if (!p.attached()) p.close();
        std::erase_if(pads, [](const Pad& p) { return !p.joystick; });
        const int n = SDL_NumJoysticks();
        for (int i = 0; i < n; ++i) {
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            // Skips pads already open and devices that refused to open, which would otherwise be
            // tried again at each poll. A device plugged in again gets a new instance id, so it
            // has a fresh chance.
            if (id < 0 || std::any_of(pads.begin(), pads.end(), [&](const Pad& p) { return p.id == id; }) ||
                std::find(unusable.begin(), unusable.end(), id) != unusable.end())
                continue;
            Pad p;
            p.id = id;
            if (SDL_IsGameController(i)) {
                p.controller = SDL_GameControllerOpen(i);
                if (p.controller) p.joystick = SDL_GameControllerGetJoystick(p.controller);
            }
            // Reached for a device without a mapping and also when opening it as a controller
            // failed; the plain joystick is then the fallback.
            if (!p.joystick) p.controller = nullptr, p.joystick = SDL_JoystickOpen(i);
            if (!p.joystick) {
                unusable.push_back(id);
                continue;
            }
            pads.push_back(p);
        }
        // A pad opened just now reads its buttons and axes from this update on.
        SDL_JoystickUpdate();
    }
    uint64_t padLevels() const {
        uint64_t s = 0;
        for (const Pad& p : pads) s |= p.states();
        return s;
    }

    void desktopSize(int& w, int& h) const {
        SDL_DisplayMode desktop{};
        const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
        if (SDL_GetDesktopDisplayMode(display, &desktop) == 0 && desktop.w > 0 && desktop.h > 0)
            w = desktop.w, h = desktop.h;
    }

    // The window leaves full screen at the size it had before (1024 x 768
    // when it began full screen), centred: a position put back by hand would
    // creep by the window frame at every switch under some window managers.
    void toggleFullScreen() {
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) {
            SDL_SetWindowFullscreen(window, 0);
            SDL_SetWindowSize(window, windowedW, windowedH);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        } else {
            SDL_GetWindowSize(window, &windowedW, &windowedH);
            // Made to cover the screen first, as at the start, where no
            // window manager carries out the full-screen request.
            SDL_Rect screen{};
            if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &screen) == 0 &&
                screen.w > 0 && screen.h > 0) {
                SDL_SetWindowPosition(window, screen.x, screen.y);
                SDL_SetWindowSize(window, screen.w, screen.h);
            }
            SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        show();
    }

    // Clearing paints the whole window black, including the bars beside the picture, before the
    // last frame is drawn over it. It needs no new frame, so it also serves to repaint after the
    // window was uncovered or resized.
    void show() {
        SDL_RenderClear(renderer);
        if (havePicture) SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
};

SdlBackend::SdlBackend(const std::string& caption, WindowMode mode) : impl_(std::make_unique<Impl>()) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0)
        throw GameError(ErrorKind::Display, std::string("Cannot start the display: ") + SDL_GetError());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (mode == WindowMode::Window) {
        impl_->window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         kWindowW, kWindowH, SDL_WINDOW_RESIZABLE);
    } else {
        // Created at the desktop's own size, so that the window covers the
        // screen even where no window manager carries out the full-screen
        // request.
        int dw = kWindowW, dh = kWindowH;
        impl_->desktopSize(dw, dh);
        impl_->window = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, dw,
                                         dh, SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_RESIZABLE);
    }
    if (!impl_->window) {
        const std::string why = SDL_GetError();
        SDL_Quit();
        throw GameError(ErrorKind::Display, "Cannot open the game window: " + why);
    }
    SDL_SetWindowMinimumSize(impl_->window, 320, 240);
    impl_->renderer =
        SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl_->renderer) impl_->renderer = SDL_CreateRenderer(impl_->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl_->renderer) {
        const std::string why = SDL_GetError();
        SDL_DestroyWindow(impl_->window);
        SDL_Quit();
        throw GameError(ErrorKind::Display, "Cannot draw in the game window: " + why);
    }
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    impl_->keys = SDL_GetKeyboardState(&impl_->keyCount);
    SDL_SetEventFilter(&Impl::filter, impl_.get());
    SDL_AddEventWatch(&Impl::watch, impl_.get());
    SDL_StartTextInput();
    // Without gamepad support the keyboard still plays the whole game.
    impl_->padsReady = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!impl_->padsReady) std::fprintf(stderr, "Helix Reach: no gamepad support (%s)\n", SDL_GetError());
    impl_->scanPads();
    impl_->audio = std::make_unique<MixerAudio>();
}

SdlBackend::~SdlBackend() {
    SDL_DelEventWatch(&Impl::watch, impl_.get());
    SDL_SetEventFilter(nullptr, nullptr);
    for (Pad& p : impl_->pads) p.close();
    impl_->pads.clear();
    impl_->audio.reset();
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    SDL_DestroyRenderer(impl_->renderer);
    SDL_DestroyWindow(impl_->window);
    SDL_Quit();
}

// Milliseconds since SDL started, in 64 bits, so the count does not wrap after some 49 days as a
// 32-bit one would.
uint64_t SdlBackend::nowMs() {
    return SDL_GetTicks64();
}

void SdlBackend::sleepMs(int ms) {
    // The test also guards the cast: -1 would turn into 4294967295 ms, a sleep of about 49 days.
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

void SdlBackend::waitEvent(int maxMs) {
    // With a null pointer SDL leaves the event in the queue, so the next pollEvent still finds it.
    // The wait ends at the first event or after maxMs.
    if (maxMs > 0) SDL_WaitEventTimeout(nullptr, maxMs);
}

bool SdlBackend::pollEvent(Event& e) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (windowKey(ev)) {
            if (!ev.key.repeat) toggleFullScreen();
            continue;
        }
        e = Event();
        switch (ev.type) {
        case SDL_QUIT:
            e.type = Event::Quit;
            return true;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                impl_->active = true;
                e.type = Event::FocusGained;
                return true;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                impl_->active = false;
                e.type = Event::FocusLost;
                return true;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                impl_->show();
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEMOTION:
            e.type = Event::MouseMove, e.x = ev.motion.x, e.y = ev.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button != SDL_BUTTON_LEFT && ev.button.button != SDL_BUTTON_RIGHT &&
                ev.button.button != SDL_BUTTON_MIDDLE)
                continue;
            e.type = Event::MouseDown, e.x = ev.button.x, e.y = ev.button.y;
            e.button = ev.button.button == SDL_BUTTON_LEFT    ? MouseButton::Left
                       : ev.button.button == SDL_BUTTON_RIGHT ? MouseButton::Right
                                                              : MouseButton::Middle;
            break;
        case SDL_MOUSEBUTTONUP:
            continue;
        case SDL_MOUSEWHEEL: {
            int y = ev.wheel.y;
            if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            if (y == 0) continue;
            e.type = Event::Wheel, e.delta = y * 120;
            return true;
        }
        case SDL_TEXTINPUT:
            e.type = Event::Text, e.text = ev.text.text;
            return true;
        case SDL_KEYDOWN:
            switch (ev.key.keysym.scancode) {
            case SDL_SCANCODE_BACKSPACE:
                e.key = PhysKey::Backspace;
                break;
            case SDL_SCANCODE_TAB:
                e.key = PhysKey::Tab;
                break;
            case SDL_SCANCODE_RETURN:
            case SDL_SCANCODE_KP_ENTER:
                e.key = PhysKey::Return;
                break;
            case SDL_SCANCODE_ESCAPE:
                e.key = PhysKey::Escape;
                break;
            default:
                continue;
            }
            e.type = Event::KeyDown;
            return true;
        default:
            continue;
        }
        if (ev.type == SDL_MOUSEMOTION || ev.type == SDL_MOUSEBUTTONDOWN) {
            // Positions outside the letterboxed picture are held at its edge.
            if (impl_->texW > 0) {
                e.x = std::clamp(e.x, 0, impl_->texW - 1);
                e.y = std::clamp(e.y, 0, impl_->texH - 1);
            }
            return true;
        }
    }
    return false;
}

void SdlBackend::pollKeys() {
    // Brings the key levels up to date; the events stay queued for dispatch.
    SDL_PumpEvents();
    // A wait inside a tick polls only the keys, so a focus change still in the
    // queue must count already (it ends the wait for a key's release).
    SDL_Event evs[64];
    const int n = SDL_PeepEvents(evs, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
        if (evs[i].window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            impl_->active = false;
        else if (evs[i].window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            impl_->active = true;
    }
    impl_->scanPads();
    // What went down since the last poll counts for this one, once.
    impl_->pressedAtPoll = impl_->pressed;
    impl_->pressed.fill(false);
    impl_->padAtPoll = impl_->padLevels();
    impl_->padPressedAtPoll = impl_->padPressed;
    impl_->padPressed = 0;
}

bool SdlBackend::closeRequested() {
    // The close button and SIGTERM both queue SDL_QUIT; it stays queued for
    // the loop, which ends the program.
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
}

uint64_t SdlBackend::padPressedSincePoll() const {
    return impl_->padPressedAtPoll;
}

// Answers from the copy latched by pollKeys, so the result stays the same however often it is
// asked until the next poll.
bool SdlBackend::pressedSincePoll(PhysKey k) const {
    return k != PhysKey::None && impl_->pressedAtPoll[static_cast<size_t>(k)];
}

uint64_t SdlBackend::padStates() const {
    return impl_->padAtPoll;
}

// Reads the live level, not the latched presses, so it is as fresh as the last event pump. The
// bounds check keeps the index inside SDL's array, and a key without a scancode reads as up.
bool SdlBackend::physicalDown(PhysKey k) const {
    const Uint8* keys = impl_->keys;
    auto down = [&](SDL_Scancode sc) {
        return sc != SDL_SCANCODE_UNKNOWN && sc < impl_->keyCount && keys[sc];
    };
    switch (k) {
    case PhysKey::Shift:
        return down(SDL_SCANCODE_LSHIFT) || down(SDL_SCANCODE_RSHIFT);
    case PhysKey::Ctrl:
        return down(SDL_SCANCODE_LCTRL) || down(SDL_SCANCODE_RCTRL);
    case PhysKey::Alt:
        return down(SDL_SCANCODE_LALT) || down(SDL_SCANCODE_RALT);
    default:
        return down(scancodeOf(k));
    }
}

void SdlBackend::setDisplayMode(int w, int h) {
    if (!((w == 1024 && h == 768) || (w == 800 && h == 600)))
        throw GameError(ErrorKind::Display,
                        "Display mode " + std::to_string(w) + "x" + std::to_string(h) + " is not supported");
    // Asking for the current mode again keeps the texture and the picture on it.
    if (w == impl_->texW && h == impl_->texH) return;
    SDL_Texture* t =
        SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING, w, h);
    // The old texture is still untouched at this point, so a failure leaves the previous mode
    // working.
    if (!t)
        throw GameError(ErrorKind::Display, std::string("Cannot set the display mode: ") + SDL_GetError());
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    impl_->texture = t;
    impl_->texW = w, impl_->texH = h;
    impl_->havePicture = false;
    // SDL scales the picture to fit and centres it with its proportions kept. On a 1920x1080
    // screen, 800x600 is scaled by 1.8 to 1440x1080, leaving bars of 240 pixels left and right.
    SDL_RenderSetLogicalSize(impl_->renderer, w, h);
}

void SdlBackend::present(const Surface& frame) {
    // A frame whose size differs from the current mode is dropped without an error, as is one that
    // comes before the first setDisplayMode.
    if (!impl_->texture || frame.width() != impl_->texW || frame.height() != impl_->texH) return;
    // The last argument is the length of a row in bytes: RGB565 takes two bytes a pixel, so 1024
    // pixels make 2048. The frame's rows must follow each other without padding.
    SDL_UpdateTexture(impl_->texture, nullptr, frame.data(), frame.width() * 2);
    impl_->havePicture = true;
    impl_->show();
}

// Concerns visibility alone; a window that has lost the focus but is still shown can be drawn.
bool SdlBackend::canDraw() const {
    const Uint32 flags = SDL_GetWindowFlags(impl_->window);
    return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void SdlBackend::showCursor(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackend::setTextInput(bool on) {
    // Keys held now type neither into the boxes to come nor, once these go, anywhere.
    impl_->textOn = on;
    impl_->typing.fill(false);
    impl_->lastDownTypes = false;
    if (on) {
        SDL_StartTextInput();
        return;
    }
    SDL_StopTextInput();
    // Text and edit keys already made for boxes that are gone go too.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_TEXTINPUT);
    SDL_FilterEvents(&dropTypingKey, nullptr);
}

void SdlBackend::toggleFullScreen() {
    impl_->toggleFullScreen();
}

bool SdlBackend::fullScreen() const {
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SdlBackend::windowSize(int& w, int& h) const {
    SDL_GetWindowSize(impl_->window, &w, &h);
}

// Follows the focus events, from pollEvent or ahead of it from pollKeys, and starts out true.
bool SdlBackend::active() const {
    return impl_->active;
}

// The reference is good for as long as the backend lives. It is there without a sound device too,
// and then plays nothing.
AudioDevice& SdlBackend::audio() {
    return *impl_->audio;
}

} // namespace plat
