// One battle-like frame on the headless back end at 1024x768, and the same
// rotated, translucent sprite work done by SDL2's software renderer for
// comparison. Prints the median frame time and the sprite ratio at the end.
#include "platform/canvas.h"
#include "platform/display.h"
#include "platform/headless_backend.h"
#include "platform/image_list.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

using namespace plat;

namespace {

// Times a synthetic battle frame and its text and sprite parts with Google Benchmark, then prints
// a short summary of the medians. The benchmarks share one lazily built scene, whose frame counter
// keeps running from one benchmark to the next. The SDL benchmark borrows the scene's ship and
// bolt pictures but draws into its own target with its own counter. A custom reporter collects the
// medians, which main looks up by function name after the run.
constexpr int kW = 1024, kH = 768;

// A ship-like sprite: a hull of lit shapes on a black (keyed) background.
Surface shipPicture(int w, int h, uint32_t seed) {
    Surface s(w, h);
    Canvas c(&s);
    c.pen.color = 0x808080;
    c.brush.color = 0x606070 + (seed & 0x1F);
    c.Ellipse(w / 8, h / 3, w * 7 / 8, h * 2 / 3);
    c.brush.color = 0x9090A0;
    c.Rectangle(w / 3, h / 6, w / 2, h * 5 / 6);
    c.Ellipse(w * 5 / 8, h * 2 / 5, w * 15 / 16, h * 3 / 5);
    return s;
}

Surface boltPicture() {
    Surface s(24, 8);
    Canvas c(&s);
    c.pen.color = 0x40A0FF;
    c.brush.color = 0xC0E0FF;
    c.Ellipse(0, 0, 24, 8);
    return s;
}

struct Scene {
    HeadlessBackend backend;
    DrawSurface draw{backend};
    ImageList ships{"ships"}, bolts{"bolts"}, panel{"panel"};
    int frame = 0;

    Scene() {
        draw.setMode(kW, kH);
        for (int i = 0; i < 10; ++i) ships.add(shipPicture(240, 180, static_cast<uint32_t>(i)));
        bolts.add(boltPicture());
        for (auto [w, h] : {std::pair{1024, 140}, {160, 300}, {160, 300}}) {
            Surface p(w, h);
            Canvas c(&p);
            c.brush.color = 0x303840;
            c.pen.color = 0x8090A0;
            c.Rectangle(0, 0, w, h);
            panel.add(std::move(p)).transparent = false;
        }
    }

    // The sprite share of a frame: ten ships and sixty bolts, rotated.
    void sprites(Surface& s) {
        // Ships stand in two rows of five, and 256 angle steps make a full turn. Ship 7 is centred
        // at x = 120 + 2 * 190 = 500, y = 150 + 260 = 410; at frame 30 its angle is (90 + 175) &
        // 255 = 9.
        for (int i = 0; i < 10; ++i)
            ships[i].DrawRotateAlpha(s, 120 + (i % 5) * 190, 150 + (i / 5) * 260, 200, 150, 0, 0.5, 0.5,
                                     (frame * 3 + i * 25) & 255, 200);
        // Fixed strides scatter the bolts, so the SDL benchmark can repeat the same positions:
        // bolt 10 lands at x = 40 + 970 % 940 = 70, y = 30 + 610 % 560 = 80.
        for (int i = 0; i < 60; ++i)
            bolts[0].DrawRotate(s, 40 + (i * 97) % 940, 30 + (i * 61) % 560, 24, 8, 0, 0.5, 0.5,
                                (i * 11 + frame) & 255);
    }

    void render() {
        Surface& s = draw.surface();
        Canvas& c = draw.canvas();
        draw.fill(0);
        uint32_t r = 12345;
        // The 32-bit state wraps on overflow; the upper half of the 64-bit product then scales it
        // to 0..n-1. A state of 0x80000000 with n = 1024 gives 512. The seed restarts with each
        // frame, so the dots stay put.
        auto next = [&r](int n) { return static_cast<int>(((r = r * 134775813u + 1) * uint64_t(n)) >> 32); };
        c.pen.width = 1;
        for (int i = 0; i < 400; ++i) {
            c.pen.color = c.brush.color = 0x808080 + next(0x7F);
            const int x = next(kW), y = next(kH - 140);
            c.Rectangle(x, y, x + 2, y + 2);
        }
        for (int i = 0; i < 400; ++i) c.SetPixel(next(kW), next(kH - 140), 0xC0C0C0);
        sprites(s);
        c.Release();
        // Panels go on after the sprites and so cover them. The side panels start at 768 - 440 =
        // 328 and, being 300 high, end at 628, where the bottom strip begins.
        panel[0].Draw(s, 0, kH - 140, 0);
        panel[1].Draw(s, 0, kH - 440, 0);
        panel[2].Draw(s, kW - 160, kH - 440, 0);
        text();
        ++frame;
    }

    // Forty lines of the small panel font, a few of them changing each frame.
    void text() {
        Canvas& c = draw.canvas();
        c.font = Font{};
        c.font.size = 1;
        c.brush.color = 0;
        for (int i = 0; i < 40; ++i) {
            c.font.color = i % 3 ? 0x00FF00 : 0xFFFFFF;
            std::string line = "Shields " + std::to_string(40 + i) + "%  Energy " + std::to_string(900 - i);
            if (i < 5) line += "  Range " + std::to_string((frame + i) % 100);
            c.TextOut(i < 20 ? 200 : 560, 5 + (i % 20) * 15, line);
        }
    }
};

Scene& scene() {
    // Built on the first call, which each benchmark makes before its timing loop, so creating the
    // pictures is not measured.
    static Scene s;
    return s;
}

void BM_BattleFrame(benchmark::State& st) {
    Scene& sc = scene();
    for (auto _ : st) {
        sc.render();
        benchmark::DoNotOptimize(sc.draw.surface().data());
    }
}

void BM_SpritesOurs(benchmark::State& st) {
    Scene& sc = scene();
    Surface& s = sc.draw.surface();
    for (auto _ : st) {
        s.fill(0);
        sc.sprites(s);
        ++sc.frame;
        benchmark::DoNotOptimize(s.data());
    }
}

void BM_Text40Lines(benchmark::State& st) {
    Scene& sc = scene();
    for (auto _ : st) {
        sc.text();
        ++sc.frame;
        benchmark::DoNotOptimize(sc.draw.surface().data());
    }
}

// The same sprites through SDL_RenderCopyEx on a software renderer drawing
// into an RGB565 surface, with colour key, alpha modulation and blending.
void BM_SpritesSdl(benchmark::State& st) {
    // SDL reads this hint when a texture is created, so it has to come first; "0" selects
    // nearest-pixel sampling.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Renderer* ren = SDL_CreateSoftwareRenderer(target);
    if (!target || !ren) {
        st.SkipWithError(SDL_GetError());
        return;
    }
    auto texture = [&](const Surface& p) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, p.width(), p.height(), 16, SDL_PIXELFORMAT_RGB565);
        // Copies row by row because SDL may pad its rows, so the pitch can exceed two bytes a
        // pixel times the width.
        for (int y = 0; y < p.height(); ++y)
            std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, p.row(y), p.width() * 2);
        SDL_SetColorKey(s, SDL_TRUE, 0);
        SDL_Texture* t = SDL_CreateTextureFromSurface(ren, s);
        SDL_FreeSurface(s);
        return t;
    };
    Scene& sc = scene();
    std::vector<SDL_Texture*> ships;
    for (int i = 0; i < 10; ++i) ships.push_back(texture(sc.ships[i].picture));
    SDL_Texture* bolt = texture(sc.bolts[0].picture);
    for (SDL_Texture* t : ships) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t, 200);
    }
    SDL_SetTextureBlendMode(bolt, SDL_BLENDMODE_BLEND);
    int frame = 0;
    for (auto _ : st) {
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        SDL_RenderClear(ren);
        for (int i = 0; i < 10; ++i) {
            // SDL takes the top left corner, so half the size comes off the centre: ship 0 at 120,
            // 150 starts at 20, 75. Angles become degrees, so step 64 turns into 90.
            const SDL_Rect d{120 + (i % 5) * 190 - 100, 150 + (i / 5) * 260 - 75, 200, 150};
            SDL_RenderCopyEx(ren, ships[i], nullptr, &d, ((frame * 3 + i * 25) & 255) * 360.0 / 256, nullptr,
                             SDL_FLIP_NONE);
        }
        for (int i = 0; i < 60; ++i) {
            const SDL_Rect d{40 + (i * 97) % 940 - 12, 30 + (i * 61) % 560 - 4, 24, 8};
            SDL_RenderCopyEx(ren, bolt, nullptr, &d, ((i * 11 + frame) & 255) * 360.0 / 256, nullptr,
                             SDL_FLIP_NONE);
        }
        // SDL may queue draw calls; flushing inside the loop makes their work count in this
        // round's time.
        SDL_RenderFlush(ren);
        ++frame;
        benchmark::DoNotOptimize(target->pixels);
    }
    // Textures go before their renderer, which would otherwise free them itself, and the surface
    // goes last because the renderer draws into it.
    for (SDL_Texture* t : ships) SDL_DestroyTexture(t);
    SDL_DestroyTexture(bolt);
    SDL_DestroyRenderer(ren);
    SDL_FreeSurface(target);
}

BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_Text40Lines)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpritesOurs)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_SpritesSdl)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// Keeps the medians for the closing summary.
class Summary : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medianUs;
    // Passes the runs on so the usual table still appears. The key is the bare function name,
    // without the repetition suffix, because main looks it up that way.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (r.aggregate_name == "median")
                medianUs[r.run_name.function_name] = r.GetAdjustedRealTime(); // in the run's unit (us)
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Summary summary;
    benchmark::RunSpecifiedBenchmarks(&summary);
    const auto& m = summary.medianUs;
    auto get = [&](const char* n) {
        auto it = m.find(n);
        // A benchmark left out by a filter has no median; the 0 then suppresses its line below.
        return it == m.end() ? 0.0 : it->second;
    };
    const double frame = get("BM_BattleFrame"), ours = get("BM_SpritesOurs"), sdl = get("BM_SpritesSdl");
    if (frame > 0) std::printf("battle frame median: %.1f us (goal under 1000 us)\n", frame);
    if (ours > 0 && sdl > 0)
        std::printf("rotated sprites median: ours %.1f us, SDL2 software renderer %.1f us, SDL/ours = %.2f\n",
                    ours, sdl, sdl / ours);
    // HX_BENCH_DUMP=<file.png> keeps one frame for a look.
    if (const char* dump = std::getenv("HX_BENCH_DUMP")) {
        // Draws a complete frame first, since the last benchmark may have left only sprites on the
        // surface.
        scene().render();
        SavePng(scene().draw.surface(), dump);
    }
    benchmark::Shutdown();
    return 0;
}
