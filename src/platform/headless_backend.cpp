// The offscreen back end: everything a window would do, driven by the test.
#include "platform/headless_backend.h"

#include "platform/errors.h"
#include "platform/image_list.h"

namespace plat {

HeadlessBackend::HeadlessBackend() = default;

void HeadlessBackend::sleepMs(int ms) {
    // A zero or negative sleep leaves the clock alone but still runs what is due. The clock jumps
    // in one step: from 1000, a sleep of 500 runs an action set for 1200 with nowMs() already at
    // 1500.
    if (ms > 0) now_ += static_cast<uint64_t>(ms);
    runScheduled();
}

void HeadlessBackend::at(uint64_t atMs, std::function<void()> action) {
    // Actions set for the same time run in the order they were added, as a multimap keeps equal
    // keys in insertion order.
    scheduled_.emplace(atMs, std::move(action));
}

void HeadlessBackend::runScheduled() {
    // An action may schedule further actions; take them one at a time.
    while (!scheduled_.empty() && scheduled_.begin()->first <= now_) {
        // The entry leaves the map before it runs, so an action that sleeps or polls, and so
        // enters this loop again, cannot start itself twice.
        auto action = std::move(scheduled_.begin()->second);
        scheduled_.erase(scheduled_.begin());
        if (action) action();
    }
}

void HeadlessBackend::setKey(PhysKey k, bool down) {
    const auto i = static_cast<std::size_t>(k);
    // Only a change from up to down counts as a press; setting a held key down again adds none.
    if (down && !keys_[i]) pressed_[i] = true;
    keys_[i] = down;
}

void HeadlessBackend::releaseAllKeys() {
    // Presses already noted in pressed_ stay, so the next poll still reports them.
    keys_.fill(false);
}

void HeadlessBackend::pollKeys() {
    ++polls_;
    // Due actions come before the snapshot, so a key they press is seen by this very poll.
    runScheduled();
    pressedAtPoll_ = pressed_;
    pressed_.fill(false);
}

void HeadlessBackend::mouseMove(int x, int y) {
    Event e;
    e.type = Event::MouseMove, e.x = x, e.y = y;
    queue_.push_back(e);
}

void HeadlessBackend::mouseDown(MouseButton b, int x, int y) {
    Event e;
    e.type = Event::MouseDown, e.x = x, e.y = y, e.button = b;
    queue_.push_back(e);
}

void HeadlessBackend::mouseUp(MouseButton b, int x, int y) {
    Event e;
    e.type = Event::MouseUp, e.x = x, e.y = y, e.button = b;
    queue_.push_back(e);
}

void HeadlessBackend::wheel(int delta) {
    Event e;
    e.type = Event::Wheel, e.delta = delta;
    queue_.push_back(e);
}

void HeadlessBackend::type(const std::string& utf8) {
    Event e;
    e.type = Event::Text, e.text = utf8;
    queue_.push_back(e);
}

void HeadlessBackend::keyPress(PhysKey k) {
    Event e;
    e.type = Event::KeyDown, e.key = k;
    queue_.push_back(e);
}

void HeadlessBackend::quit() {
    Event e;
    e.type = Event::Quit;
    queue_.push_back(e);
}

bool HeadlessBackend::closeRequested() {
    runScheduled();
    // The queue is only looked through: the Quit event stays for pollEvent to deliver in its turn.
    for (const Event& e : queue_)
        if (e.type == Event::Quit) return true;
    return false;
}

bool HeadlessBackend::pollEvent(Event& e) {
    runScheduled();
    if (queue_.empty()) return false;
    e = std::move(queue_.front());
    queue_.erase(queue_.begin());
    return true;
}

void HeadlessBackend::setDisplayMode(int w, int h) {
    // Throws before anything is stored, so a refused mode leaves the current one in place.
    if (!((w == 1024 && h == 768) || (w == 800 && h == 600)))
        throw GameError(ErrorKind::Display,
                        "Display mode " + std::to_string(w) + "x" + std::to_string(h) + " is not supported");
    modeW_ = w, modeH_ = h;
}

void HeadlessBackend::present(const Surface& frame) {
    last_ = frame;
    screenIsLast_ = true;
    ++presents_;
    // Called last, so the callback finds lastFrame() and presentCount() already updated.
    if (onPresent) onPresent(frame);
}

void HeadlessBackend::redraw(const Surface& frame) {
    // Kept apart from last_, so lastFrame() and dumpPng() still give the presented frame.
    screen_ = frame;
    screenIsLast_ = false;
    ++redraws_;
}

void HeadlessBackend::dumpPng(const std::string& path) const {
    SavePng(last_, path);
}

void HeadlessBackend::setActive(bool v) {
    // Setting the same state again queues no second focus event.
    if (v == active_) return;
    active_ = v;
    Event e;
    e.type = v ? Event::FocusGained : Event::FocusLost;
    queue_.push_back(e);
}

} // namespace plat
