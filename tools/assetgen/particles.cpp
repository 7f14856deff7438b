// Particle files in the particle editors' property-list format: a short, colourful burst.
// The screens set the life to 0 or 0.3 s after loading, so the life variance alone must
// keep the burst visible; the emission rate (particles / life) is high enough that even a
// 0.1 s duration sends out a few dozen particles.
#include <cmath>
#include <stdexcept>

#include <zlib.h>

#include "art.h"
#include "output.h"
#include "plist.h"
#include "products.h"

namespace {

constexpr int kTextureSize = 64;

// Draws in white alone, over a soft glow that fades to clear before the texture's border. The
// burst's colours are written separately into the property list.
Canvas particleTexture(const Row& row) {
    Canvas c(kTextureSize, kTextureSize);
    const Pt mid{kTextureSize / 2.0f, kTextureSize / 2.0f};
    const float r = kTextureSize / 2.0f;
    c.fill(circle(mid, r - 1), radial(mid, r - 1, withAlpha(kWhite, 0.55f), withAlpha(kWhite, 0.0f)));
    if (Art(c, row).has("star")) {
        c.fill(star(mid, r * 0.82f, r * 0.36f, 5), kWhite);
    } else {
        c.fill(star(mid, r * 0.95f, r * 0.16f, 4), kWhite);
        // Turned by 45 degrees, so the short arms fall between the long ones.
        c.fill(star(mid, r * 0.5f, r * 0.12f, 4, -45), withAlpha(kWhite, 0.8f));
    }
    return c;
}

std::string gzip(const std::string& data) {
    z_stream z{};
    // 15 + 16: a gzip wrapper; zlib leaves its time stamp at 0, so the bytes never vary.
    if (deflateInit2(&z, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK) throw std::runtime_error("zlib");
    // Room for the whole result, because deflate is called just once with Z_FINISH and anything
    // but Z_STREAM_END counts as failure.
    std::string out(deflateBound(&z, data.size()) + 32, '\0');
    // zlib declares its input pointer non-const but does not write through it.
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    // Ends the stream before the check, so the throw does not leak zlib's state.
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw std::runtime_error("zlib could not compress the particle texture");
    return out;
}

std::string base64(const std::string& data) {
    static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        // Packs three bytes into 24 bits and cuts them into four 6-bit digits. A lone "M" (0x4D)
        // gives digits 19 and 16 and two pads: "TQ==". The unsigned casts stop bytes above 127
        // from spreading sign bits into their neighbours.
        unsigned v = static_cast<unsigned char>(data[i]) << 16;
        if (i + 1 < data.size()) v |= static_cast<unsigned char>(data[i + 1]) << 8;
        if (i + 2 < data.size()) v |= static_cast<unsigned char>(data[i + 2]);
        out += digits[(v >> 18) & 63];
        out += digits[(v >> 12) & 63];
        out += i + 1 < data.size() ? digits[(v >> 6) & 63] : '=';
        out += i + 2 < data.size() ? digits[v & 63] : '=';
    }
    return out;
}

void colours(PlistDict& d, const std::string& prefix, Rgba c, Rgba variance) {
    // With prefix "start" the first key is "startColorAlpha". Keys are added in ASCII order here
    // and in makeParticle, and the list is written in the order of the calls.
    d.real(prefix + "ColorAlpha", c.a).real(prefix + "ColorBlue", c.b).real(prefix + "ColorGreen", c.g).real(prefix + "ColorRed", c.r);
    d.real(prefix + "ColorVarianceAlpha", variance.a).real(prefix + "ColorVarianceBlue", variance.b).real(prefix + "ColorVarianceGreen", variance.g).real(prefix + "ColorVarianceRed", variance.r);
}

}  // namespace

// Returns the property list as the last product, preceded by the texture when that is a separate
// file to be written.
std::vector<Product> makeParticle(const Row& row, bool writeTexture) {
    Canvas texture = particleTexture(row);
    const std::string folder = row.path.find('/') == std::string::npos ? "" : row.path.substr(0, row.path.rfind('/') + 1);
    // The 6 is the length of ".plist", so the path must end in an extension that long:
    // "fx/star.plist" has folder "fx/" and stem "star".
    const std::string stem = row.path.substr(folder.size(), row.path.size() - folder.size() - 6);
    // Built from the row's path, not from a clock; its one draw is rotationStart below.
    Rng rng(row.path);

    // A rainbow (wide colour variance) unless the row's colour or notes ask for gold or pink.
    Art words(texture, row);
    const bool gold = words.says({"gold"}), pink = words.says({"pink"});
    const bool tinted = row.colour.has_value() || gold || pink;
    // The row's own colour wins over the words, and gold over pink.
    const Rgba start = row.colour ? *row.colour : gold ? Rgba{1.0f, 0.82f, 0.3f, 1}
                                              : pink   ? Rgba{1.0f, 0.55f, 0.8f, 1}
                                                       : Rgba{0.75f, 0.55f, 0.6f, 1.0f};
    // A tint keeps its channels near the start colour; without one, red may vary by 0.5 around
    // 0.75.
    const Rgba startVar = tinted ? Rgba{0.12f, 0.18f, 0.18f, 0} : Rgba{0.5f, 0.5f, 0.5f, 0};
    // Gold together with pink ends in pink, even when the row sets a colour. Alpha ends at 0, and
    // the finish variance leaves alpha alone, so the particles fade out completely.
    const Rgba finish = withAlpha(gold && pink ? Rgba{1.0f, 0.45f, 0.75f, 1} : lighter(start, 0.3f), 0.0f);

    PlistDict d;
    d.real("angle", 90).real("angleVariance", 180);
    d.integer("blendFuncDestination", 1).integer("blendFuncSource", 770);  // additive glow
    d.real("duration", 0.3);
    d.integer("emitterType", 0);
    colours(d, "finish", finish, Rgba{0.2f, 0.2f, 0.2f, 0});
    d.real("finishParticleSize", 6).real("finishParticleSizeVariance", 4);
    d.real("gravityx", 0).real("gravityy", -220);
    // With the life of 0.5 below, the rate is 300 / 0.5 = 600 a second, so 0.1 s sends out 60.
    // Lowering this or raising the life thins the burst.
    d.integer("maxParticles", 300);
    d.real("maxRadius", 120).real("maxRadiusVariance", 20);
    d.real("minRadius", 0).real("minRadiusVariance", 0);
    d.real("particleLifespan", 0.5).real("particleLifespanVariance", 0.6);
    d.real("radialAccelVariance", 40).real("radialAcceleration", -60);
    d.real("rotatePerSecond", 0).real("rotatePerSecondVariance", 90);
    d.real("rotationEnd", 360).real("rotationEndVariance", 180);
    d.real("rotationStart", std::round(rng.range(0, 90))).real("rotationStartVariance", 180);
    d.real("sourcePositionVariancex", 24).real("sourcePositionVariancey", 24);
    d.real("sourcePositionx", 0).real("sourcePositiony", 0);
    d.real("speed", 320).real("speedVariance", 140);
    colours(d, "start", start, startVar);
    d.real("startParticleSize", 46).real("startParticleSizeVariance", 18);
    d.real("tangentialAccelVariance", 80).real("tangentialAcceleration", 0);

    std::vector<Product> out;
    if (row.texture.empty()) {
        // Embedded: the name is only the texture's key; no such file is written.
        d.text("textureFileName", stem + ".png");
        // Base64 comes last because XML text cannot hold raw compressed bytes.
        d.text("textureImageData", base64(gzip(encodePng(texture))));
    } else {
        // The texture must lie in the property list's own folder, since the prefix is cut by
        // length: "fx/spark.png" beside "fx/burst.plist" becomes "spark.png".
        d.text("textureFileName", row.texture.substr(folder.size()));
        // When writeTexture is false the list still names the picture, but no product for it is
        // returned.
        if (writeTexture) out.push_back(pictureFile(row.texture, texture));
    }
    out.push_back({row.path, writePlist(d), std::nullopt});
    return out;
}
