// The idle loop: window events in order of arrival, then the due timers, every
// handler guarded so that one failing event never stops the game.
#include "platform/application.h"

#include "platform/edit_box.h"
#include "platform/errors.h"

#include <algorithm>
#include <cstdio>

namespace plat {

namespace {
constexpr uint64_t kMessageMs = 4000; // how long an error line stays on screen
}

Application::Application(Backend& backend, DrawSurface& draw) : backend_(backend), draw_(draw) {}

void Application::guarded(const std::function<void()>& f) {
    try {
        f();
    } catch (const GameError& e) {
        reportError(e.what());
    } catch (const std::exception& e) {
        reportError(e.what());
    } catch (...) {
        reportError("Unknown error");
    }
}

void Application::reportError(const std::string& message) {
    ++errorCount_;
    lastError_ = message;
    // Written once per distinct text: a failing tick repeats 30 times a second.
    if (reported_.insert(message).second) {
        std::fprintf(stderr, "Helix Reach: %s\n", message.c_str());
        std::fflush(stderr);
    }
    draw_.showMessage(message, backend_.nowMs() + kMessageMs);
}

bool Application::runnable(const GameTimer& t) const {
    return t.enabled() && t.onTimer && (!t.activeOnly || backend_.active());
}

void Application::dispatchPending() {
    Event e;
    while (!terminated_ && backend_.pollEvent(e)) dispatch(e);
}

void Application::dispatch(const Event& e) {
    switch (e.type) {
    case Event::MouseMove:
        if (onMouseMove) guarded([&] { onMouseMove(e.x, e.y); });
        break;
    case Event::MouseDown: {
        // A click on a visible edit box belongs to the box, not to the game.
        for (EditBox* box : draw_.editBoxes())
            if (box->contains(e.x, e.y)) {
                for (EditBox* other : draw_.editBoxes()) other->selected = false;
                box->selected = !box->text.empty();
                draw_.setFocus(box);
                draw_.overlayChanged();
                return;
            }
        if (onMouseDown) guarded([&] { onMouseDown(e.button, e.x, e.y); });
        break;
    }
    case Event::Wheel:
        if (onMouseWheel) guarded([&] { onMouseWheel(e.delta); });
        break;
    case Event::Text:
        if (EditBox* box = draw_.focusedVisible()) {
            for (char32_t c : DecodeUtf8(e.text)) guarded([&] { box->typeChar(c); });
            draw_.overlayChanged();
        }
        break;
    case Event::KeyDown:
        if (e.key == PhysKey::Tab) {
            focusNext();
        } else if (EditBox* box = draw_.focusedVisible()) {
            const char32_t c = e.key == PhysKey::Backspace ? 8
                               : e.key == PhysKey::Return  ? 13
                               : e.key == PhysKey::Escape  ? 27
                                                           : 0;
            if (c != 0) {
                guarded([&] { box->typeChar(c); });
                draw_.overlayChanged();
            }
        }
        break;
    case Event::Quit:
        closeRequested_ = true;
        if (onClose) guarded(onClose);
        terminate();
        break;
    case Event::FocusLost:
        // The battle timer counts afresh from the moment the window is active again.
        for (GameTimer* t : timers_)
            if (t->activeOnly) t->due_ = 0;
        break;
    case Event::MouseUp:
    case Event::FocusGained:
        break;
    }
}

void Application::focusNext() {
    const auto& boxes = draw_.editBoxes();
    EditBox* cur = draw_.focusedVisible();
    if (!cur) return;
    const auto it = std::find(boxes.begin(), boxes.end(), cur);
    size_t i = static_cast<size_t>(it - boxes.begin());
    for (size_t k = 1; k <= boxes.size(); ++k) {
        EditBox* next = boxes[(i + k) % boxes.size()];
        if (next->visible) {
            for (EditBox* box : boxes) box->selected = false;
            draw_.setFocus(next);
            draw_.overlayChanged();
            return;
        }
    }
}

int Application::runDueTimers(int limit) {
    int fired = 0;
    for (GameTimer* t : timers_) {
        if (fired >= limit || terminated_) break;
        if (!runnable(*t)) {
            if (t->activeOnly && t->enabled()) t->due_ = 0;
            continue;
        }
        const uint64_t now = backend_.nowMs();
        if (t->due_ == 0) {
            t->due_ = now + static_cast<uint64_t>(std::max(1, t->interval));
            continue;
        }
        if (now < t->due_) continue;
        // Input that arrived before this event is handled first.
        dispatchPending();
        if (terminated_ || !runnable(*t) || t->due_ == 0) continue;
        const uint64_t due = t->due_;
        const uint64_t start = backend_.nowMs();
        runEvent(t->onTimer);
        ++fired;
        // A handler that switched its timer off and on restarts the count.
        if (t->due_ == 0 || !t->enabled()) continue;
        const uint64_t interval = static_cast<uint64_t>(std::max(1, t->interval));
        const uint64_t after = backend_.nowMs();
        // No catch-up: intervals lost before the event are dropped, and an
        // event that outlasted its interval is followed by one more at once.
        uint64_t next = due + interval;
        if (next <= start) next = start + interval;
        if (next <= after) next = after;
        t->due_ = next;
    }
    return fired;
}

void Application::runEvent(const std::function<void()>& handler) {
    if (keyboard_) keyboard_->beginMoment();
    inEvent_ = true;
    guarded(handler);
    inEvent_ = false;
    if (keyboard_) keyboard_->endMoment();
}

void Application::sleep(int ms) {
    // sleepUnlessClosed asks the back end first, so no close goes unseen.
    if (!closeRequested_ && !backend_.sleepUnlessClosed(ms)) closeRequested_ = true;
    if (keyboard_ && inEvent_) keyboard_->beginMoment();
}

void Application::sleepDeaf(int ms) {
    if (keyboard_) keyboard_->beginDeafWait();
    sleep(ms);
    // Outside a timer event nothing else would end the stretch.
    if (keyboard_ && !inEvent_) keyboard_->endDeafness();
}

bool Application::closing() {
    if (!closeRequested_) closeRequested_ = backend_.closeRequested();
    return closeRequested_;
}

void Application::step() {
    dispatchPending();
    if (!terminated_) runDueTimers(static_cast<int>(timers_.size()));
    draw_.update(backend_.nowMs());
}

int Application::msToNextTimer() {
    const uint64_t now = backend_.nowMs();
    int64_t best = -1;
    for (GameTimer* t : timers_) {
        if (!runnable(*t)) continue;
        if (t->due_ == 0) t->due_ = now + static_cast<uint64_t>(std::max(1, t->interval));
        const int64_t wait = t->due_ > now ? static_cast<int64_t>(t->due_ - now) : 0;
        if (best < 0 || wait < best) best = wait;
    }
    return static_cast<int>(best);
}

void Application::run() {
    while (!terminated_) {
        step();
        if (terminated_) break;
        const int wait = msToNextTimer();
        // With no timer running, wake up now and then for expiring messages.
        backend_.waitEvent(wait < 0 ? 33 : std::min(wait, 33));
    }
}

void Application::runTimerEvents(int n) {
    int done = 0;
    while (done < n && !terminated_) {
        dispatchPending();
        if (terminated_) break;
        const int wait = msToNextTimer();
        if (wait < 0) break; // nothing would ever fire
        if (wait > 0) backend_.sleepMs(wait);
        done += runDueTimers(n - done);
        draw_.update(backend_.nowMs());
    }
}

} // namespace plat
