#pragma once
// Pictures and image lists. Items are addressed by the index at which they were
// appended; removing an item shifts the later ones down. An item is cut into
// equal patterns (cells, row-major) of patternWidth x patternHeight (0 means
// the whole picture). Transparent items key out the pixel value 0 of RGB565
// (so any colour that converts to 0 is transparent too); opaque items draw
// every pixel. All drawing clips to the destination's clip rectangle.
#include "surface.h"

#include <string>
#include <vector>

namespace plat {

// Loads .bmp (1 to 32 bits, run-length or bit fields) or .jpg (greyscale, RGB,
// CMYK or YCCK) by extension; raises ErrorKind::InOut for a missing file and
// ErrorKind::Picture for one that cannot be decoded or is larger than 4096 on
// either side.
Surface LoadPicture(const std::string& path);
Surface LoadBmp(const std::string& path);
Surface LoadJpeg(const std::string& path);
// Writes a surface as 8-bit RGB PNG (frame dumps, contact sheets).
void SavePng(const Surface& s, const std::string& path);

class ImageItem {
public:
    ImageItem() = default;
    explicit ImageItem(Surface pic) : picture(std::move(pic)) {}

    Surface picture;
    int patternWidth = 0;
    int patternHeight = 0;
    bool transparent = true;

    int width() const { return picture.width(); }
    int height() const { return picture.height(); }
    int cellWidth() const { return patternWidth > 0 ? patternWidth : picture.width(); }
    int cellHeight() const { return patternHeight > 0 ? patternHeight : picture.height(); }
    int patternCount() const;
    Rect patternRect(int pattern) const; // raises ErrorKind::ListIndex when out of range

    // Plain, top-left at (x, y).
    void Draw(Surface& dst, int x, int y, int pattern) const;
    // Stretched into r.
    void StretchDraw(Surface& dst, const Rect& r, int pattern) const;
    // Stretched into r, blended with opacity alpha 0..255.
    void DrawAlpha(Surface& dst, const Rect& r, int pattern, int alpha) const;
    // Scaled to w x h and rotated clockwise by angle/256 of a turn about the
    // point (cx, cy) of the picture in relative units (0.5, 0.5 = centre),
    // with that point placed at (x, y).
    void DrawRotate(Surface& dst, int x, int y, int w, int h, int pattern, double cx, double cy,
                    int angle) const;
    void DrawRotateAlpha(Surface& dst, int x, int y, int w, int h, int pattern, double cx, double cy,
                         int angle, int alpha) const;
};

class ImageList {
public:
    explicit ImageList(std::string name = "") : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    ImageItem& add(Surface picture); // new item: transparent, one pattern
    ImageItem& addEmpty();
    void remove(int index); // raises ErrorKind::ListIndex when out of range
    void clear() { items_.clear(); }
    int count() const { return static_cast<int>(items_.size()); }

    ImageItem& operator[](int index); // raises ErrorKind::ListIndex when out of range
    const ImageItem& operator[](int index) const;

private:
    std::string name_;
    std::vector<ImageItem> items_;
};

} // namespace plat
