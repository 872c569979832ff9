// Keyboard polling: the 36 input states and the direct reads from one poll.
#include "platform/input.h"

namespace plat {

// Maps a state to its one key by a plain switch. Numpad3, Ctrl, Alt, Backspace, the digits and the
// editing keys appear in no case, so they can be read only through the direct array.
PhysKey BoundKey(InputState s) {
    switch (s) {
    case isUp:
        return PhysKey::Up;
    case isDown:
        return PhysKey::Down;
    case isLeft:
        return PhysKey::Left;
    case isRight:
        return PhysKey::Right;
    case isNumpad8:
        return PhysKey::Numpad8;
    case isNumpad2:
        return PhysKey::Numpad2;
    case isNumpad4:
        return PhysKey::Numpad4;
    case isSpace:
        return PhysKey::Space;
    case isNumpad6:
        return PhysKey::Numpad6;
    case isNumpad5:
        return PhysKey::Numpad5;
    case isNumpad7:
        return PhysKey::Numpad7;
    case isNumpad9:
        return PhysKey::Numpad9;
    case isNumpad0:
        return PhysKey::Numpad0;
    case isNumpad1:
        return PhysKey::Numpad1;
    case isX:
        return PhysKey::X;
    case isC:
        return PhysKey::C;
    case isV:
        return PhysKey::V;
    case isH:
        return PhysKey::H;
    case isShift:
        return PhysKey::Shift;
    case isS:
        return PhysKey::S;
    case isA:
        return PhysKey::A;
    case isN:
        return PhysKey::N;
    case isU:
        return PhysKey::U;
    case isT:
        return PhysKey::T;
    case isTab:
        return PhysKey::Tab;
    case isF1:
        return PhysKey::F1;
    case isF2:
        return PhysKey::F2;
    case isReturn:
        return PhysKey::Return;
    case isQ:
        return PhysKey::Q;
    case isEscape:
        return PhysKey::Escape;
    case isF5:
        return PhysKey::F5;
    case isF6:
        return PhysKey::F6;
    case isF7:
        return PhysKey::F7;
    // States 33 to 35 land here; Update then lets only a gamepad bit set them.
    default:
        return PhysKey::None;
    }
}

void Keyboard::Update() {
    if (!source_) {
        clear();
        return;
    }
    source_->pollKeys();
    if (!inMoment_) forgetTaps();
    // A tap that began and ended between two polls counts as held for every
    // poll of its moment, the later ones too; one made in a deaf stretch
    // does not count at all.
    for (std::size_t k = 1; k < taps_.size(); ++k)
        taps_[k] = taps_[k] || carried_[k] || (!deaf_ && source_->pressedSincePoll(static_cast<PhysKey>(k)));
    padTaps_ |= padCarried_ | (deaf_ ? 0 : source_->padPressedSincePoll());
    carried_.fill(false);
    padCarried_ = 0;
    deaf_ = false;
    const auto held = [&](PhysKey k) {
        return source_->physicalDown(k) || taps_[static_cast<std::size_t>(k)];
    };
    const uint64_t pad = source_->padStates() | padTaps_;
    for (int s = 0; s < InputStateCount; ++s) {
        const PhysKey k = BoundKey(static_cast<InputState>(s));
        states_[static_cast<std::size_t>(s)] = (k != PhysKey::None && held(k)) || ((pad >> s) & 1) != 0;
    }
    for (std::size_t k = 1; k < direct_.size(); ++k) direct_[k] = held(static_cast<PhysKey>(k));
    direct_[0] = false;
}

void Keyboard::clear() {
    states_.fill(false);
    direct_.fill(false);
    forgetTaps();
    carried_.fill(false);
    padCarried_ = 0;
    deaf_ = false;
}

void Keyboard::beginDeafWait() {
    if (!source_) return;
    // The source only tells what went down since its last poll: poll it now
    // to part what came before the wait from what comes in it.
    source_->pollKeys();
    if (deaf_) return; // still deaf since an earlier wait: these go too
    for (std::size_t k = 1; k < carried_.size(); ++k)
        carried_[k] = carried_[k] || source_->pressedSincePoll(static_cast<PhysKey>(k));
    padCarried_ |= source_->padPressedSincePoll();
    deaf_ = true;
}

void Keyboard::endDeafness() {
    if (!deaf_) return;
    deaf_ = false;
    // What went down since the wait began is dropped with this poll; the
    // levels it reads are taken afresh by the next Update.
    if (source_) source_->pollKeys();
}

} // namespace plat
