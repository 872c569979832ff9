// Faces are chosen by fontconfig from the installed families and rendered by
// SDL2_ttf (which needs no video). Opened faces and rendered lines are cached:
// the game draws the same short texts every frame.
#include "font.h"

#include "errors.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace plat {

namespace {

std::string lower(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

struct Family {
    const char* family;
    bool condensed;
    bool bold;          // the face is heavy whatever the style asks
    double squeeze = 1; // horizontal scale of the rendered line
};

// The game's face names and the installed families that stand in for them,
// best first: the first family fontconfig has is taken, the last whatever
// fontconfig gives for it.
std::vector<Family> familiesFor(const std::string& face) {
    const std::string f = lower(face);
    if (f == "default") return {{"DejaVu Sans", true, false}};
    // A heavy display face far narrower than the common sans faces: a heavy
    // condensed face of its build, else the bold condensed sans squeezed to
    // about its width, so that texts the game places side by side keep their
    // room.
    if (f == "haettenschweiler")
        return {{"Yanone Kaffeesatz", false, true}, {"DejaVu Sans", true, true, 0.62}};
    if (f == "timesnewroman" || f == "times new roman" || f == "times")
        return {{"Liberation Serif", false, false}};
    if (f == "ms sans serif" || f == "arial" || f == "liberation sans")
        return {{"Liberation Sans", false, false}};
    return {{"DejaVu Sans", false, false}};
}

// Whether a matched font carries the family asked for under any of its names.
bool hasfamily(FcPattern* match, const char* family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (lower(reinterpret_cast<char*>(name)) == lower(family)) return true;
    return false;
}

// The small interface font: "default" at any size up to 8 gets an em of 11
// pixels, a cell of 13, so that 19 panel lines 15 pixels apart fit.
constexpr int kDefaultEm = 11;

// Narrows a coverage mask by the factor k, each output column averaging the
// source columns it covers (fractions at both ends weighted).
TextMask squeezed(const TextMask& m, double k) {
    TextMask out;
    out.height = m.height;
    out.width = static_cast<int>(std::ceil(m.width * k));
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (int x = 0; x < out.width; ++x) {
        const double from = x / k, to = std::min<double>((x + 1) / k, m.width);
        for (int y = 0; y < m.height; ++y) {
            const uint8_t* row = m.alpha.data() + static_cast<size_t>(y) * m.width;
            double sum = 0;
            for (int sx = static_cast<int>(from); sx < to; ++sx) {
                const double w = std::min<double>(sx + 1, to) - std::max<double>(sx, from);
                sum += w * row[sx];
            }
            const double v = sum / (to - from);
            out.alpha[static_cast<size_t>(y) * out.width + x] =
                static_cast<uint8_t>(std::min(255.0, v + 0.5));
        }
    }
    return out;
}

// What the line placement and the hinting need from a font file's tables.
struct FileMetrics {
    bool cff = false;  // PostScript (CFF) outlines rather than TrueType ones
    double dropEm = 0; // how far the game's lines drop below the renderer's, in ems
};

// Reads the sfnt header tables of a font file; a file it cannot read (or a
// collection) keeps the renderer's own placement.
FileMetrics readMetrics(const std::string& path) {
    FileMetrics fm;
    std::ifstream in(path, std::ios::binary);
    auto bytes = [&](uint32_t at, uint8_t* out, size_t n) {
        in.clear();
        in.seekg(at);
        return static_cast<bool>(in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n)));
    };
    auto u16 = [](const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); };
    auto u32 = [](const uint8_t* p) {
        return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
               static_cast<uint32_t>(p[2]) << 8 | p[3];
    };
    uint8_t head[12];
    if (!in || !bytes(0, head, sizeof head)) return fm;
    const uint32_t version = u32(head);
    if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ && version != 0x74727565u /* true */)
        return fm;
    fm.cff = version == 0x4F54544Fu;
    std::array<uint8_t, 80> hheaT{}, os2T{}, headT{};
    bool hhea = false, os2 = false, headOk = false;
    const int tables = std::min<int>(u16(head + 4), 64);
    for (int i = 0; i < tables; ++i) {
        uint8_t rec[16];
        if (!bytes(12 + 16 * i, rec, sizeof rec)) return fm;
        const std::string tag(reinterpret_cast<const char*>(rec), 4);
        const uint32_t at = u32(rec + 8), len = u32(rec + 12);
        if (tag == "hhea" && len >= 8) hhea = bytes(at, hheaT.data(), 8);
        if (tag == "head" && len >= 20) headOk = bytes(at, headT.data(), 20);
        if (tag == "OS/2" && len >= 78) os2 = bytes(at, os2T.data(), 78);
    }
    const int upem = headOk ? u16(headT.data() + 18) : 0;
    if (!hhea || !os2 || upem <= 0) return fm;
    // The ascender the renderer puts a line's top at: the typographic one when
    // the face asks for it (USE_TYPO_METRICS), else the horizontal header's.
    const bool typo = (u16(os2T.data() + 62) & 0x80) != 0;
    const int ascender = static_cast<int16_t>(typo ? u16(os2T.data() + 68) : u16(hheaT.data() + 4));
    const int winAscent = u16(os2T.data() + 74);
    // The screens' places were laid out for a canvas that puts a line's top at
    // the face's Windows ascent. Where a face's Windows ascent stands above its
    // ascender (the heavy display face: 1063 against 735), its lines drop by
    // half the difference: the whole of it would push this face's tall
    // capitals out of the boxes they are written in. Faces whose two ascents
    // agree (the TrueType faces) keep the renderer's placement.
    if (winAscent > ascender) fm.dropEm = (winAscent - ascender) / (2.0 * upem);
    return fm;
}

} // namespace

// The font file behind a face and style, and how its lines are drawn.
struct FaceFile {
    std::string path;
    double squeeze = 1;
    bool slanted = false; // italic asked of a family without an italic face
    FileMetrics metrics;
};

struct FontCache::Impl {
    std::mutex lock;
    bool ready = false;
    std::map<std::string, FaceFile> files;           // face|style -> file
    std::map<std::string, TTF_Font*> faces;          // file|em|style -> face
    std::map<std::string, int> emForHeight;          // face|style|height -> em
    std::map<TTF_Font*, int> emOf;                   // opened face -> pixels to the em
    std::unordered_map<std::string, TextMask> lines; // rendered lines

    void init() {
        if (ready) return;
        if (!TTF_WasInit() && TTF_Init() != 0)
            throw GameError(ErrorKind::InOut,
                            std::string("Cannot start the font renderer: ") + TTF_GetError());
        if (!FcInit()) throw GameError(ErrorKind::InOut, "Cannot start fontconfig");
        ready = true;
    }

    const FaceFile& file(const std::string& face, uint8_t style) {
        const std::string key = lower(face) + "|" + std::to_string(style & (fsBold | fsItalic));
        auto it = files.find(key);
        if (it != files.end()) return it->second;
        init();
        const std::vector<Family> families = familiesFor(face);
        FaceFile found;
        for (size_t k = 0; k < families.size() && found.path.empty(); ++k) {
            const Family& fam = families[k];
            FcPattern* p = FcPatternCreate();
            FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.family));
            FcPatternAddInteger(p, FC_WEIGHT,
                                (fam.bold || (style & fsBold)) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
            FcPatternAddInteger(p, FC_SLANT, (style & fsItalic) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
            FcPatternAddInteger(p, FC_WIDTH, fam.condensed ? FC_WIDTH_SEMICONDENSED : FC_WIDTH_NORMAL);
            FcPatternAddBool(p, FC_SCALABLE, FcTrue);
            FcConfigSubstitute(nullptr, p, FcMatchPattern);
            FcDefaultSubstitute(p);
            FcResult res;
            FcPattern* m = FcFontMatch(nullptr, p, &res);
            FcChar8* f = nullptr;
            const bool last = k + 1 == families.size();
            if (m && (last || hasfamily(m, fam.family)) &&
                FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch && f) {
                found.path = reinterpret_cast<char*>(f);
                found.squeeze = fam.squeeze;
                found.metrics = readMetrics(found.path);
                // Fontconfig asks for a sheared upright face where a family
                // has no italic of its own.
                FcMatrix* shear = nullptr;
                found.slanted = (style & fsItalic) &&
                                FcPatternGetMatrix(m, FC_MATRIX, 0, &shear) == FcResultMatch && shear &&
                                shear->xy != 0;
            }
            if (m) FcPatternDestroy(m);
            FcPatternDestroy(p);
        }
        if (found.path.empty()) throw GameError(ErrorKind::InOut, "No font file for \"" + face + "\"");
        return files[key] = found;
    }

    TTF_Font* open(const FaceFile& ff, int em, int ttfStyle) {
        const std::string& path = ff.path;
        const std::string key = path + "|" + std::to_string(em) + "|" + std::to_string(ttfStyle);
        auto it = faces.find(key);
        if (it != faces.end()) return it->second;
        init();
        TTF_Font* font = TTF_OpenFont(path.c_str(), em);
        if (!font) throw GameError(ErrorKind::InOut, "Cannot open font \"" + path + "\": " + TTF_GetError());
        TTF_SetFontStyle(font, ttfStyle);
        TTF_SetFontHinting(font, hinting(ff));
        faces[key] = font;
        emOf[font] = em;
        return font;
    }

    // Full hinting rounds every advance to a whole pixel before the glyphs
    // are laid out: in the CFF display face (i 3.59 to 4, m 10.59 to 11 at
    // 20 pixels to the em) that opens a pixel's gap inside words. CFF faces
    // are hinted lightly (heights only) and placed at fractions of a pixel.
    // The TrueType faces keep full hinting: their own instructions keep small
    // sizes crisp, and light hinting opens gaps in the small interface face.
    static int hinting(const FaceFile& ff) {
        if (!ff.metrics.cff) return TTF_HINTING_NORMAL;
#ifdef TTF_HINTING_LIGHT_SUBPIXEL
        return TTF_HINTING_LIGHT_SUBPIXEL;
#else
        return TTF_HINTING_LIGHT;
#endif
    }

    // Rows a line of this face drops below the renderer's top.
    int drop(const FaceFile& ff, TTF_Font* f) const {
        const auto it = emOf.find(f);
        return it == emOf.end() ? 0 : static_cast<int>(std::lround(ff.metrics.dropEm * it->second));
    }

    // The face for a font, sized as the game asks: points at 96 dpi, or a
    // cell height in pixels when the font gives one.
    TTF_Font* face(const Font& font) {
        return face(font, file(font.name, font.style));
    }
    TTF_Font* face(const Font& font, const FaceFile& ff) {
        const std::string& path = ff.path;
        int ttfStyle = ff.slanted ? TTF_STYLE_ITALIC : 0;
        if (font.style & fsUnderline) ttfStyle |= TTF_STYLE_UNDERLINE;
        if (font.style & fsStrikeOut) ttfStyle |= TTF_STYLE_STRIKETHROUGH;
        int em;
        if (font.height > 0) {
            const std::string key = path + "|" + std::to_string(font.height);
            auto it = emForHeight.find(key);
            if (it != emForHeight.end()) {
                em = it->second;
            } else {
                const int probe = TTF_FontHeight(open(ff, font.height, 0));
                em = std::max(1, static_cast<int>(std::lround(1.0 * font.height * font.height / probe)));
                while (em > 1 && TTF_FontHeight(open(ff, em, 0)) > font.height) --em;
                emForHeight[key] = em;
            }
        } else if (lower(font.name) == "default" && font.size <= 8) {
            em = kDefaultEm;
        } else {
            const int pt = font.size > 0 ? font.size : (font.size < 0 ? -font.size * 72 / 96 : 8);
            em = std::max(1, static_cast<int>(std::lround(pt * 96.0 / 72.0)));
        }
        return open(ff, std::min(em, 400), ttfStyle);
    }
};

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

FontCache::Impl* FontCache::impl() {
    if (!impl_) impl_ = new Impl;
    return impl_;
}

TextMask FontCache::render(const Font& font, const std::string& utf8) {
    Impl& im = *impl();
    std::lock_guard<std::mutex> g(im.lock);
    const FaceFile& ff = im.file(font.name, font.style);
    TTF_Font* f = im.face(font, ff);
    const double squeeze = ff.squeeze;
    const std::string key =
        std::to_string(reinterpret_cast<uintptr_t>(f)) + "|" + std::to_string(squeeze) + "|" + utf8;
    auto it = im.lines.find(key);
    if (it != im.lines.end()) return it->second;

    TextMask m;
    m.height = TTF_FontHeight(f);
    m.top = im.drop(ff, f);
    int w = 0, h = 0;
    if (!utf8.empty() && TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0) m.width = w;
    SDL_Surface* s = nullptr;
    if (!utf8.empty()) s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (s) m.width = std::max(m.width, s->w);
    m.alpha.assign(static_cast<size_t>(m.width) * m.height, 0);
    if (s) {
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        if (argb) {
            SDL_LockSurface(argb);
            const int rows = std::min(argb->h, m.height);
            for (int y = 0; y < rows; ++y) {
                const auto* src = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
                for (int x = 0; x < argb->w; ++x)
                    m.alpha[static_cast<size_t>(y) * m.width + x] = src[x] >> 24;
            }
            SDL_UnlockSurface(argb);
            SDL_FreeSurface(argb);
        }
        SDL_FreeSurface(s);
    }
    if (squeeze < 1) {
        const int top = m.top;
        m = squeezed(m, squeeze);
        m.top = top;
    }
    if (im.lines.size() > 4096) im.lines.clear();
    im.lines.emplace(key, m);
    return m;
}

int FontCache::textWidth(const Font& font, const std::string& utf8) {
    return render(font, utf8).width;
}

int FontCache::textHeight(const Font& font) {
    Impl& im = *impl();
    std::lock_guard<std::mutex> g(im.lock);
    const FaceFile& ff = im.file(font.name, font.style);
    TTF_Font* f = im.face(font, ff);
    return im.drop(ff, f) + TTF_FontHeight(f);
}

std::string FontCache::fontFile(const std::string& face, uint8_t style) {
    Impl& im = *impl();
    std::lock_guard<std::mutex> g(im.lock);
    return im.file(face, style).path;
}

} // namespace plat

#if defined(__SANITIZE_ADDRESS__)
// fontconfig keeps an allocation of its configuration parser unreachable for
// the life of the process; that is the library's, not a leak of ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
