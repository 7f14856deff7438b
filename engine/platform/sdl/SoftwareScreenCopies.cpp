/*
 * Holds the quads meant for the window's surface and draws them in the order they came, less
 * columns that later opaque pixels cover. The learning methods record, by texel row, where a
 * picture is opaque and where it shows; add() turns the first into covered spans on the copies
 * already held, and draw() uses the second to pass over clear ends. flush() lets SDL finish what
 * it has queued, then draws and empties the list. Held copies keep a texture pointer and read its
 * pixels only at the flush, so forget() has to come before a texture is destroyed.
 */
#include "engine/platform/sdl/SoftwareScreenCopies.h"

#include <algorithm>
#include <cstring>

#include "engine/platform/sdl/SoftwareBlend.h"

namespace engine {

namespace {

// Held no longer than this many: each one held is looked at by those after it.
constexpr size_t kMostHeld = 32;

// The first column of a row whose sample lies at texel (from the part's left
// edge) or beyond; SDL samples column c at (step / 2 + c * step) >> 16.
int firstColumnAt(int texel, Uint32 step) {
    // Unscaled, column c samples texel c: no division, for most copies.
    if (step == 0x10000u) return std::max(texel, 0);
    // Solves for the least c with step / 2 + c * step >= texel << 16, rounding the division up.
    // With step 0x8000, texel 5 gives column 10: it samples 0x4000 + 10 * 0x8000, texel 5, while
    // column 9 still samples texel 4.
    const long long wanted = static_cast<long long>(texel) << 16, half = step / 2;
    return wanted <= half ? 0 : static_cast<int>((wanted - half + step - 1) / step);
}

// Whether the eight pixels at rgba are all clear: a clear row is read eight at a time.
bool eightClear(const uint8_t* rgba) {
    uint64_t words[4];
    std::memcpy(words, rgba, sizeof words);
    // Each word holds two pixels, and on a little-endian machine the mask keeps the alpha byte of
    // both.
    return ((words[0] | words[1] | words[2] | words[3]) & 0xff000000ff000000u) == 0;
}

}  // namespace

SoftwareScreenCopies::Span SoftwareScreenCopies::shownSpan(const uint8_t* rgba, int width) {
    int begin = 0, end = width;
    while (begin + 8 <= end && eightClear(rgba + begin * 4)) begin += 8;
    while (begin < end && rgba[begin * 4 + 3] == 0) ++begin;
    while (end - 8 >= begin && eightClear(rgba + (end - 8) * 4)) end -= 8;
    while (end > begin && rgba[(end - 1) * 4 + 3] == 0) --end;
    // In a wholly clear row begin runs up to width and end stays there, so the span is empty.
    // Clear pixels between two that show stay inside it.
    return {begin, end};
}

void SoftwareScreenCopies::learnRows(SDL_Texture* texture, int firstRow, int rowCount, const uint8_t* rgba) {
    flush();
    int width = 0, height = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return;
    Rows& rows = known_[texture];
    rows.opaque.resize(static_cast<size_t>(height));
    // Rows not learnt yet are taken to show over their whole width and, by the empty spans above,
    // to be opaque nowhere, so that nothing is left out on their account.
    rows.shown.resize(static_cast<size_t>(height), Span{0, width});
    for (int row = 0; row < rowCount; ++row) {
        const uint8_t* alpha = rgba + static_cast<ptrdiff_t>(row) * width * 4 + 3;
        Span longest, run;
        // x goes one past the row so that a run reaching the right edge is closed too. Opaque
        // texels 2 to 4 and 7 to 11 of 12 give the runs [2, 5) and [7, 12), and the second is
        // kept.
        for (int x = 0; x <= width; ++x) {
            if (x < width && alpha[x * 4] == 255) {
                if (run.empty()) run.begin = x;
                run.end = x + 1;
                continue;
            }
            if (run.end - run.begin > longest.end - longest.begin) longest = run;
            run = Span{};
        }
        rows.opaque[static_cast<size_t>(firstRow + row)] = longest;
        rows.shown[static_cast<size_t>(firstRow + row)] = shownSpan(alpha - 3, width);
    }
}

void SoftwareScreenCopies::learnShownRows(SDL_Texture* texture) {
    flush();
    // Erased before anything can fail: with no entry draw() reads the whole width and add() takes
    // nothing for opaque.
    known_.erase(texture);
    int width = 0, height = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 ||
        SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
        return;
    Rows& rows = known_[texture];
    rows.opaque.assign(static_cast<size_t>(height), Span{});
    rows.shown.resize(static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        rows.shown[static_cast<size_t>(row)] =
            shownSpan(static_cast<const uint8_t*>(pixels) + static_cast<ptrdiff_t>(row) * pitch, width);
    SDL_UnlockTexture(texture);
}

void SoftwareScreenCopies::forget(SDL_Texture* texture) {
    flush();
    // A texture made later may get the same address and would otherwise inherit these rows.
    known_.erase(texture);
}

SoftwareScreenCopies::Span SoftwareScreenCopies::targetColumns(const Crop& crop,
                                                               const SoftwareCroppedCopy::Sampler& sampler,
                                                               Span texels) {
    // For a source from x 10, 50 wide, drawn at x 100, 100 wide, texels [20, 30) are 10 to 20 of
    // the part and give columns [120, 140), or [160, 180) mirrored.
    const int begin = std::max(texels.begin - crop.source.x, 0);
    const int end = std::min(texels.end - crop.source.x, crop.source.w);
    if (begin >= end) return {};
    // Mirrored, the columns from the right edge read them.
    const int first = firstColumnAt(begin, sampler.stepX), last = firstColumnAt(end, sampler.stepX);
    const int left = crop.target.x + (crop.flipX ? crop.target.w - last : first);
    const int right = crop.target.x + (crop.flipX ? crop.target.w - first : last);
    return Span{std::max(left, crop.visible.x), std::min(right, crop.visible.x + crop.visible.w)};
}

std::vector<SoftwareScreenCopies::Span> SoftwareScreenCopies::opaqueColumns(const Copy& copy) const {
    const Crop& crop = copy.crop;
    std::vector<Span> columns(static_cast<size_t>(crop.visible.h));
    auto known = known_.find(copy.texture);
    // Faded, no pixel of it is opaque.
    if (known == known_.end() || crop.color.a != 255) return columns;
    const SoftwareCroppedCopy::Sampler sampler(crop);
    for (int row = 0; row < crop.visible.h; ++row)
        columns[static_cast<size_t>(row)] =
            targetColumns(crop, sampler, known->second.opaque[static_cast<size_t>(sampler.texelRow(row))]);
    return columns;
}

void SoftwareScreenCopies::add(SDL_Texture* texture, const Crop& crop) {
    if (crop.visible.w <= 0 || crop.visible.h <= 0) return;
    if (held_.size() >= kMostHeld) flush();
    Copy copy{texture, crop, std::vector<Span>(static_cast<size_t>(crop.visible.h))};
    const std::vector<Span> opaque = opaqueColumns(copy);
    for (Copy& below : held_) {
        const int top = std::max(below.crop.visible.y, crop.visible.y);
        const int bottom = std::min(below.crop.visible.y + below.crop.visible.h, crop.visible.y + crop.visible.h);
        for (int y = top; y < bottom; ++y) {
            const Span& over = opaque[static_cast<size_t>(y - crop.visible.y)];
            if (over.empty()) continue;
            // With [100, 300) covered, [250, 400) widens it to [100, 400); [350, 380) is dropped
            // as the narrower, since joining over the gap would leave columns 300 to 349 undrawn.
            Span& covered = below.covered[static_cast<size_t>(y - below.crop.visible.y)];
            // One span a row: the two joined where they touch, else the wider.
            if (covered.empty() || over.begin > covered.end || over.end < covered.begin) {
                if (over.end - over.begin > covered.end - covered.begin) covered = over;
            } else {
                covered = Span{std::min(covered.begin, over.begin), std::max(covered.end, over.end)};
            }
        }
    }
    // Added last, so that it covers the earlier ones and not itself; the order of held_ is the
    // order of drawing.
    held_.push_back(std::move(copy));
}

void SoftwareScreenCopies::flush() {
    if (held_.empty()) return;
    SDL_Surface* screen = croppedCopy_.screenSurface();
    // What SDL has queued goes onto the screen first.
    SDL_RenderFlush(renderer_);
    if (screen)
        for (const Copy& copy : held_) draw(copy, screen);
    held_.clear();
}

void SoftwareScreenCopies::draw(const Copy& copy, SDL_Surface* screen) {
    // A software texture's lock hands out its own pixels, so they can be read.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(copy.texture, nullptr, &pixels, &pitch) != 0) return;
    const Crop& crop = copy.crop;
    const SDL_Rect& visible = crop.visible;
    const SoftwareCroppedCopy::Sampler sampler(crop);
    // The buffers may still hold another copy's samples; no texel row is -1, so each side is
    // sampled anew. Neither part can be wider than the visible part.
    for (Samples& samples : samples_) {
        samples.texelRow = -1;
        if (!sampler.copies()) samples.pixels.resize(static_cast<size_t>(visible.w));
    }
    const SDL_Color color{crop.color.r, crop.color.g, crop.color.b, crop.color.a};
    const bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    const auto blend = [&](const Uint32* in, Uint32* into, int count) {
        if (!white)
            software_blend::blendModulatedRow(in, into, count, color);
        else if (crop.blend == Crop::Blend::Scaled)
            software_blend::blendScaledRow(in, into, count);
        else if (crop.blend == Crop::Blend::Converted)
            software_blend::blendConvertedRow(in, into, count);
        else
            software_blend::blendCopiedRow(in, into, count);
    };
    // A clear pixel leaves the screen's as it was with these two formulas
    // only: the others clear its fourth byte.
    auto known = known_.find(copy.texture);
    const bool skipsClear = white && crop.blend != Crop::Blend::Scaled && known != known_.end();
    for (int row = 0; row < visible.h; ++row) {
        auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(screen->pixels) +
                                              static_cast<ptrdiff_t>(visible.y + row) * screen->pitch);
        const Span& covered = copy.covered[static_cast<size_t>(row)];
        const Span shown =
            skipsClear ? targetColumns(crop, sampler, known->second.shown[static_cast<size_t>(sampler.texelRow(row))])
                       : Span{visible.x, visible.x + visible.w};
        // Shown [100, 500) with [200, 300) covered leaves [100, 200) and [300, 500). Where the
        // cover takes in an end or lies outside, a part can come out with its end before its begin
        // and is skipped by its count.
        const int end = shown.end;
        // What lies left of the covered columns, then right of them.
        const Span parts[2] = {{shown.begin, covered.empty() ? end : std::min(covered.begin, end)},
                               {covered.empty() ? end : std::max(covered.end, shown.begin), end}};
        for (int side = 0; side < 2; ++side) {
            const Span& part = parts[side];
            const int count = part.end - part.begin, first = part.begin - visible.x;
            if (count <= 0) continue;
            if (!sampler.copies()) {
                Samples& samples = samples_[side];
                const int texelRow = sampler.texelRow(row);
                // A picture at twice its size samples the same texel row for two screen rows; the
                // second reuses the buffer if its part has the same ends.
                if (texelRow != samples.texelRow || part.begin != samples.part.begin || part.end != samples.part.end) {
                    sampler.sampleRow(pixels, pitch, row, first, samples.pixels.data(), count);
                    samples.texelRow = texelRow;
                    samples.part = part;
                }
                blend(samples.pixels.data(), out + part.begin, count);
            } else {
                // Unscaled and unmirrored, target column x reads texel x - target.x of the part,
                // so the picture's own pixels are blended without being sampled first.
                blend(sampler.texels(pixels, pitch, row) + (part.begin - crop.target.x), out + part.begin, count);
            }
        }
    }
    SDL_UnlockTexture(copy.texture);
}

}  // namespace engine
