// Sound files: 16-bit mono PCM in a WAV, or MP3 through libmp3lame (constant bit rate, no
// ID3 or Xing/LAME tag, so the same samples always give the same bytes).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include <lame/lame.h>

#include "products.h"
#include "synth.h"

namespace {

// The clamp comes before the cast, so a sample past full scale flattens instead of wrapping to the
// opposite sign. 1.0 becomes 32767 and -1.0 becomes -32767.
std::vector<short> pcm16(const std::vector<float>& samples) {
    std::vector<short> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(),
                   [](float v) { return static_cast<short>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); });
    return out;
}

// Appends the lowest `bytes` bytes of the value, least significant first, as WAV wants whatever
// the machine's own order: 36 in four bytes is 24 00 00 00 in hex.
void put(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

std::string wav(const std::vector<short>& pcm) {
    const std::uint32_t data = static_cast<std::uint32_t>(pcm.size() * 2);
    std::string out = "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8
    // for the data chunk's header, then the samples.
    put(out, 36 + data, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);
    put(out, 1, 2);  // PCM
    put(out, 1, 2);  // mono
    put(out, kSampleRate, 4);
    put(out, kSampleRate * 2, 4);
    put(out, 2, 2);
    put(out, 16, 2);
    out += "data";
    put(out, data, 4);
    for (short s : pcm) put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

std::string mp3(const std::vector<short>& pcm) {
    lame_global_flags* lame = lame_init();
    if (!lame) throw std::runtime_error("libmp3lame would not start");
    lame_set_num_channels(lame, 1);
    lame_set_in_samplerate(lame, kSampleRate);
    lame_set_out_samplerate(lame, kSampleRate);
    lame_set_mode(lame, MONO);
    lame_set_VBR(lame, vbr_off);
    lame_set_brate(lame, 64);
    lame_set_quality(lame, 5);
    lame_set_write_id3tag_automatic(lame, 0);
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("libmp3lame refused its settings");
    }
    // LAME's worst case for one call: 1.25 bytes a sample plus 7200.
    std::string out(pcm.size() * 5 / 4 + 7200, '\0');
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    // Both channel pointers get the same samples; a mono encoder takes just the left one.
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), buffer,
                               static_cast<int>(out.size()));
    // The flush writes out what the encoder still holds back. After a failed encode it is skipped,
    // since a negative n would put the pointer before the buffer.
    int tail = n < 0 ? n : lame_encode_flush(lame, buffer + n, static_cast<int>(out.size()) - n);
    // Closed before the check, so a failed encode releases the encoder too.
    lame_close(lame);
    if (n < 0 || tail < 0) throw std::runtime_error("libmp3lame failed to encode");
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

}  // namespace

Product makeSound(const Row& row) {
    std::vector<short> pcm = pcm16(synthesize(row));
    return {row.path, lowerExtension(row.path) == "mp3" ? mp3(pcm) : wav(pcm), std::nullopt};
}
