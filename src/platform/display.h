#pragma once
// The drawing surface: the back buffer (RGB565 at 1024x768 or 800x600) with
// its canvas, and presentation. A mode switch recreates the back buffer but
// keeps the canvas state; pictures live in image lists and stay drawable. The
// back buffer keeps its content after a present (the login screen draws over
// the last frame). Edit boxes and the error line are drawn over the presented
// copy of the frame, never into the back buffer.
#include "backend.h"
#include "canvas.h"
#include "edit_box.h"
#include "surface.h"

#include <string>
#include <vector>

namespace plat {

class DrawSurface {
public:
    explicit DrawSurface(Backend& backend);
    DrawSurface(const DrawSurface&) = delete;
    DrawSurface& operator=(const DrawSurface&) = delete;

    Surface& surface() { return back_; }
    Canvas& canvas() { return canvas_; }
    int width() const { return back_.width(); }
    int height() const { return back_.height(); }

    // Sets the display mode and recreates the back buffer (cleared to black).
    void setMode(int w, int h);
    void fill(Color c) { back_.fill(ToRgb565(c)); }
    bool canDraw() const;
    // Presents the back buffer with the visible edit boxes and any error
    // message on top. Does nothing while the surface cannot draw.
    void flip();
    // Shows the last presented frame again with the current overlay (after an
    // edit box changed or an error was reported between frames).
    void repaint();
    // Called by the loop: ends an expired error line and repaints a changed
    // overlay.
    void update(uint64_t nowMs);
    void overlayChanged() { overlayChanged_ = true; }

    void addEditBox(EditBox* box) { boxes_.push_back(box); }
    const std::vector<EditBox*>& editBoxes() const { return boxes_; }
    const EditBox* focused() const { return focus_; }
    void setFocus(EditBox* box) { focus_ = box; }
    EditBox* focusedVisible(); // the focused box, or the first visible one

    // An error line shown over the frame until the given time.
    void showMessage(const std::string& text, uint64_t untilMs);
    const std::string& message() const { return message_; }

private:
    void drawBox(Surface& frame, const EditBox& box, bool focused);
    void syncTextInput(); // typed text only while some box is shown, afresh for other boxes
    bool messageShown() const;
    bool overlayShown() const;
    // Draws the overlay on frame, hands it to show, and takes the overlay off.
    template <class Show> void withOverlay(Surface& frame, Show&& show);
    Backend& backend_;
    Surface back_;
    Surface shown_;          // the back buffer as last presented, unless the back end keeps it
    bool shownKept_ = false; // the back end's kept frame is the last presented back buffer
    Canvas canvas_;
    std::vector<EditBox*> boxes_;
    EditBox* focus_ = nullptr;
    std::string message_;
    uint64_t messageUntil_ = 0;
    bool overlayChanged_ = false;
    uint64_t shownBoxes_ = ~uint64_t{0}; // bit i: box i shown; the back ends start with text input on
};

} // namespace plat
