// The back buffer, its presentation and the overlay of edit boxes and the
// error line, composed on a copy so the game's own picture stays untouched.
#include "platform/display.h"

#include "platform/font.h"

#include <algorithm>
#include <exception>

namespace plat {

namespace {

// Blends colour c over pixel p with coverage a (0..255), in RGB565.
uint16_t blend565(uint16_t p, uint16_t c, int a) {
    if (a >= 255) return c;
    if (a <= 0) return p;
    const int pr = p >> 11, pg = (p >> 5) & 63, pb = p & 31;
    const int cr = c >> 11, cg = (c >> 5) & 63, cb = c & 31;
    const int r = pr + ((cr - pr) * a + 127) / 255;
    const int g = pg + ((cg - pg) * a + 127) / 255;
    const int b = pb + ((cb - pb) * a + 127) / 255;
    return static_cast<uint16_t>((r << 11) | (g << 5) | b);
}

// Draws a text mask at (x, y) in colour c, clipped to r.
void drawMask(Surface& dst, const TextMask& m, int x, int y, uint16_t c, const Rect& r) {
    for (int j = 0; j < m.height; ++j) {
        const int py = y + j;
        if (py < r.top || py >= r.bottom || py < 0 || py >= dst.height()) continue;
        uint16_t* row = dst.row(py);
        const uint8_t* a = m.alpha.data() + static_cast<size_t>(j) * m.width;
        for (int i = 0; i < m.width; ++i) {
            const int px = x + i;
            if (px < r.left || px >= r.right || px < 0 || px >= dst.width()) continue;
            row[px] = blend565(row[px], c, a[i]);
        }
    }
}

Rect clipped(Rect r, const Surface& s) {
    r.left = std::max(r.left, 0), r.top = std::max(r.top, 0);
    r.right = std::min(r.right, s.width()), r.bottom = std::min(r.bottom, s.height());
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

} // namespace

DrawSurface::DrawSurface(Backend& backend) : backend_(backend), canvas_(&back_) {}

void DrawSurface::setMode(int w, int h) {
    backend_.setDisplayMode(w, h);
    back_.resize(w, h);
    back_.fill(0);
    back_.resetClip();
    shown_ = Surface();
    shownKept_ = false;
    canvas_.setTarget(&back_);
}

bool DrawSurface::canDraw() const {
    return !back_.empty() && backend_.canDraw();
}

void DrawSurface::syncTextInput() {
    uint64_t shown = 0;
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->visible) shown |= uint64_t{1} << std::min<size_t>(i, 63);
    if (shown == shownBoxes_) return;
    // Other boxes: typing starts afresh, so that neither a key held from
    // before nor text made for the boxes gone reaches the new ones.
    if (shownBoxes_ != 0) backend_.setTextInput(false);
    shownBoxes_ = shown;
    if (shown != 0) backend_.setTextInput(true);
}

bool DrawSurface::messageShown() const {
    return !message_.empty() && backend_.nowMs() < messageUntil_;
}

bool DrawSurface::overlayShown() const {
    if (messageShown()) return true;
    for (const EditBox* box : boxes_)
        if (box->visible) return true;
    return false;
}

// A frame without overlay goes straight from the back buffer; a back end that
// keeps what it was given then holds the only copy needed to show it again.
void DrawSurface::flip() {
    syncTextInput();
    if (!canDraw()) return;
    if (!overlayShown()) {
        backend_.present(back_);
        shownKept_ = backend_.keptFrame() != nullptr;
        if (!shownKept_) shown_ = back_;
    } else {
        shown_ = back_;
        shownKept_ = false;
        withOverlay(shown_, [this](const Surface& frame) { backend_.present(frame); });
    }
    overlayChanged_ = false;
}

void DrawSurface::repaint() {
    overlayChanged_ = false;
    syncTextInput();
    if (!canDraw()) return;
    if (shownKept_) {
        if (const Surface* kept = backend_.keptFrame()) shown_ = *kept;
        shownKept_ = false;
    }
    if (shown_.empty()) {
        // Nothing presented yet (an error at start-up): the overlay goes on black.
        shown_.resize(back_.width(), back_.height());
        shown_.fill(0);
    }
    withOverlay(shown_, [this](const Surface& frame) { backend_.redraw(frame); });
}

// The overlay is drawn into the frame itself and taken off again after show:
// only the rows it covers are saved, instead of copying the whole frame.
template <class Show> void DrawSurface::withOverlay(Surface& frame, Show&& show) {
    if (!overlayShown()) {
        show(static_cast<const Surface&>(frame));
        return;
    }
    const bool message = messageShown();
    struct Saved {
        int top;
        std::vector<uint16_t> pixels;
    };
    std::vector<Saved> saved;
    const auto save = [&](int top, int bottom) {
        top = std::max(top, 0), bottom = std::min(bottom, frame.height());
        if (top >= bottom) return;
        const size_t w = static_cast<size_t>(frame.width());
        saved.push_back({top, std::vector<uint16_t>(frame.row(top),
                                                    frame.row(top) + w * static_cast<size_t>(bottom - top))});
    };
    for (const EditBox* box : boxes_)
        if (box->visible) save(box->top, box->top + box->height); // a box draws only in its own rows
    TextMask m;
    if (message) {
        Font font;
        font.name = "MS Sans Serif";
        font.height = 13;
        try {
            m = FontCache::instance().render(font, message_);
        } catch (const std::exception&) {
            // Without a usable font the bar alone still tells that something failed.
        }
        save(0, std::max(m.height, 13) + 6);
    }
    struct Restore {
        Surface& frame;
        std::vector<Saved>& saved;
        ~Restore() {
            for (const Saved& r : saved) std::copy(r.pixels.begin(), r.pixels.end(), frame.row(r.top));
        }
    } restore{frame, saved}; // also when drawing fails
    EditBox* focus = focusedVisible();
    for (EditBox* box : boxes_)
        if (box->visible) drawBox(frame, *box, box == focus);
    if (message) {
        const Rect bar = clipped({0, 0, frame.width(), std::max(m.height, 13) + 6}, frame);
        frame.fillRect(bar, ToRgb565(0x000090));
        drawMask(frame, m, 6, 3, ToRgb565(0xFFFFFF), bar);
    }
    show(static_cast<const Surface&>(frame));
}

void DrawSurface::update(uint64_t nowMs) {
    if (!message_.empty() && nowMs >= messageUntil_) {
        message_.clear();
        overlayChanged_ = true;
    }
    if (overlayChanged_) repaint();
}

EditBox* DrawSurface::focusedVisible() {
    if (focus_ && focus_->visible) return focus_;
    for (EditBox* box : boxes_)
        if (box->visible) {
            focus_ = box; // a hidden control hands its focus on, as a window does
            return box;
        }
    return nullptr;
}

void DrawSurface::showMessage(const std::string& text, uint64_t untilMs) {
    message_ = text;
    messageUntil_ = untilMs;
    overlayChanged_ = true;
}

void DrawSurface::drawBox(Surface& frame, const EditBox& box, bool focused) {
    const Rect r = clipped({box.left, box.top, box.left + box.width, box.top + box.height}, frame);
    if (r.width() <= 0 || r.height() <= 0) return;
    frame.fillRect(r, ToRgb565(box.background));

    std::string shown;
    if (box.passwordChar != 0)
        shown.assign(static_cast<size_t>(box.length()), box.passwordChar);
    else
        shown = box.text;

    Font font;
    font.name = box.fontName;
    font.height = box.fontHeight;
    font.color = box.textColor;
    FontCache& fc = FontCache::instance();
    // The overlay is drawn outside the guarded handlers: a font that cannot be
    // opened leaves the box without text instead of ending the game.
    int textH = box.fontHeight;
    TextMask m;
    try {
        textH = fc.textHeight(font);
        if (!shown.empty()) m = fc.render(font, shown);
    } catch (const std::exception&) {
        m = TextMask();
    }
    const int y = box.top + std::max(0, (box.height - textH) / 2);
    const Rect inner =
        clipped({box.left + 1, box.top, box.left + box.width - 1, box.top + box.height}, frame);
    // Like a system edit control with the caret at the end: a text wider than
    // the box shows its tail.
    int x = box.left + 2;
    int w = 0;
    if (m.width > 0) {
        w = m.width;
        if (x + w + 2 > box.left + box.width) x = box.left + box.width - 3 - w;
        if (focused && box.selected) {
            // The selected text shows inverted.
            const Rect sel{std::max(x - 1, inner.left), y, std::min(x + w + 1, inner.right),
                           std::min(y + textH, inner.bottom)};
            if (sel.width() > 0 && sel.height() > 0) frame.fillRect(sel, ToRgb565(box.textColor));
            drawMask(frame, m, x, y, ToRgb565(box.background), inner);
        } else {
            drawMask(frame, m, x, y, ToRgb565(box.textColor), inner);
        }
    }
    if (focused) {
        const int cx = std::min(x + w, box.left + box.width - 2);
        frame.fillRect(clipped({cx, y, cx + 1, std::min(y + textH, box.top + box.height)}, frame),
                       ToRgb565(box.textColor));
    }
}

} // namespace plat
