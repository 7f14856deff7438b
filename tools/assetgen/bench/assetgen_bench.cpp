// Where a run of the generator spends its time: painting the largest pictures, encoding
// them, and synthesising and encoding the longest music.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include "art.h"
#include "manifest.h"
#include "output.h"
#include "products.h"
#include "synth.h"
#include "text.h"

namespace {

// SDL and the label font, opened by the first benchmark and closed at exit.
struct Libraries {
    // The comma operators run left to right, so SDL and SDL_image are up before the font is
    // opened.
    Libraries() { SDL_Init(0), IMG_Init(IMG_INIT_PNG), openLabelFont(STORK_LABEL_FONT); }
    // Undoes the constructor's steps in reverse, closing the font while SDL is still up.
    ~Libraries() { closeLabelFont(), IMG_Quit(), SDL_Quit(); }
};

// Parses one line as a whole manifest and returns its row. The static is built on the first call
// only, so a benchmark has to get its row here before it paints or encodes.
Row rowOf(const std::string& line) {
    static const Libraries libraries;
    return parseManifest(line + "\n", "bench").at(0);
}

void paintRow(benchmark::State& state, const std::string& line) {
    const Row row = rowOf(line);
    for (auto _ : state) {
        // A new canvas per iteration keeps one painting from piling onto the last, so making the
        // canvas is part of the measured time.
        Canvas c(row.width, row.height);
        paintPicture(c, row);
        benchmark::DoNotOptimize(c);
    }
}

void BM_PaintRoom(benchmark::State& state) { paintRow(state, "s/bg.png\t640x960\tscene\t-\tdressing room: wardrobe, mirror"); }
void BM_PaintMother(benchmark::State& state) {
    paintRow(state, "c/1/1.png\t240x620\tbody\t-\texpectant mother 1 standing, feet at the bottom edge");
}
void BM_PaintButton(benchmark::State& state) { paintRow(state, "b.png\t190x76\tbutton\t#5B8DEF\tpill button \"Privacy Policy\""); }

void BM_EncodeScenePng(benchmark::State& state) {
    const Row row = rowOf("s/bg.png\t640x960\tscene\t-\tthe nursery");
    // Painted once before the loop, so the timing covers encodePng alone.
    Canvas c(row.width, row.height);
    paintPicture(c, row);
    for (auto _ : state) benchmark::DoNotOptimize(encodePng(c));
}

void BM_SynthesiseMusic(benchmark::State& state) {
    const Row row = rowOf("sounds/bg.mp3\t24s\tsound\t-\ttimbre=music-loop");
    for (auto _ : state) benchmark::DoNotOptimize(synthesize(row));
}

// Takes the same row as BM_SynthesiseMusic, so the two times can be compared.
void BM_MusicMp3(benchmark::State& state) {
    const Row row = rowOf("sounds/bg.mp3\t24s\tsound\t-\ttimbre=music-loop");
    for (auto _ : state) benchmark::DoNotOptimize(makeSound(row));
}

BENCHMARK(BM_PaintRoom)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintMother)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintButton)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeScenePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MusicMp3)->Unit(benchmark::kMillisecond);

}  // namespace
