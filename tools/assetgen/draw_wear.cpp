// Clothes and accessories. Numbered sets (a wardrobe row of 1 to 20) get a colour and a
// pattern or style of their own from the number, so no two items look alike.
#include "art.h"

#include <cmath>

namespace {

struct Item {
    const char* name;
    std::initializer_list<std::string_view> words;
};

const Item kGarments[] = {
    {"swaddle", {"swaddl", "blanket", "wrap"}}, {"diaper", {"diaper", "nappy"}},
    {"cap", {"cap", "hat", "bonnet", "beanie"}}, {"shoe", {"shoe", "boot", "sandal"}},
    {"sock", {"sock"}}, {"shirt", {"shirt", "top", "tee", "onesie", "romper"}},
    {"skirt", {"skirt"}}, {"pants", {"pants", "trouser", "jeans", "shorts"}}, {"bib", {"bib"}},
    {"dress", {"dress", "gown", "frock", "cloth"}}};

const Item kAccessories[] = {
    {"glasses", {"glass", "spectacle"}}, {"necklace", {"necklace", "pearl", "chain"}},
    {"bracelet", {"brace", "braslate", "bangle"}}, {"pacifier", {"pacifier", "dummy", "soother", "nipple"}},
    {"bottle", {"milk", "bottle"}}, {"toy", {"toy", "rattle", "teddy", "duck", "ball"}},
    {"bow", {"bow", "ribbon"}}, {"crown", {"crown", "tiara"}}};

// Dots, stripes, stars or plain, by the item's number, clipped to the shape.
void pattern(Art& a, const Frame& f, const Shape& s, Rgba base) {
    const Rgba ink = luminance(base) > 0.6f ? darker(base, 0.25f) : lighter(base, 0.45f);
    switch (a.number % 4) {
    case 1:
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 8; ++j)
                a.c.fill(intersect(f.circle(0.1f + i * 0.16f + (j % 2) * 0.08f, 0.05f + j * 0.13f, 0.03f), s), ink);
        break;
    case 2:
        for (int j = 0; j < 9; ++j) a.c.fill(intersect(f.rect(0, 0.08f + j * 0.11f, 1, 0.12f + j * 0.11f), s), ink);
        break;
    case 3:
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 4; ++j)
                a.c.fill(intersect(star(f.at(0.2f + i * 0.3f + (j % 2) * 0.15f, 0.15f + j * 0.24f), f.lu() * 0.06f,
                                        f.lu() * 0.025f, 5), s), ink);
        break;
    default: break;
    }
}

void garment(Art& a, const std::string& kind, Rgba c, bool plain) {
    Frame f = fillFrame(a, a.line() * 2);
    Shape s;
    if (kind == "cap") {
        f = fitFrame(a, 1.3f, a.line() * 2);
        s = unite(intersect(f.ellipse(0.5f, 0.75f, 0.42f, 0.7f), f.rect(0, 0, 1, 0.78f)), f.rect(0.04f, 0.7f, 0.96f, 0.9f, 0.08f));
        toon(a, s, c);
        pattern(a, f, s, c);
        toon(a, f.circle(0.5f, 0.1f, 0.09f), lighter(c, 0.5f));
        return;
    }
    if (kind == "shoe" || kind == "sock") {
        f = fitFrame(a, 1.4f, a.line() * 2);
        s = kind == "shoe" ? unite(f.ellipse(0.55f, 0.7f, 0.42f, 0.25f), f.rect(0.12f, 0.25f, 0.5f, 0.75f, 0.12f))
                           : unite(f.rect(0.15f, 0.0f, 0.5f, 0.8f, 0.1f), f.ellipse(0.55f, 0.75f, 0.38f, 0.2f));
        toon(a, s, c);
        pattern(a, f, s, c);
        if (kind == "shoe") a.c.fill(f.rect(0.1f, 0.88f, 0.98f, 0.96f, 0.04f), darker(c, 0.4f));
        return;
    }
    if (kind == "diaper") s = f.poly({{0.0f, 0.1f}, {1.0f, 0.1f}, {0.8f, 0.6f}, {0.6f, 0.95f}, {0.4f, 0.95f}, {0.2f, 0.6f}});
    else if (kind == "skirt") s = f.poly({{0.25f, 0.05f}, {0.75f, 0.05f}, {0.98f, 0.95f}, {0.02f, 0.95f}});
    else if (kind == "pants")
        s = f.poly({{0.1f, 0.02f}, {0.9f, 0.02f}, {0.98f, 0.98f}, {0.58f, 0.98f}, {0.5f, 0.35f}, {0.42f, 0.98f}, {0.02f, 0.98f}});
    else if (kind == "bib") s = cut(f.ellipse(0.5f, 0.55f, 0.48f, 0.45f), f.ellipse(0.5f, 0.1f, 0.22f, 0.2f));
    else if (kind == "shirt")
        s = f.poly({{0.3f, 0.02f}, {0.7f, 0.02f}, {0.98f, 0.2f}, {0.86f, 0.42f}, {0.78f, 0.36f}, {0.78f, 0.98f},
                    {0.22f, 0.98f}, {0.22f, 0.36f}, {0.14f, 0.42f}, {0.02f, 0.2f}});
    else if (kind == "swaddle") s = f.ellipse(0.5f, 0.5f, 0.5f, 0.5f);
    else
        s = f.poly({{0.34f, 0.02f}, {0.66f, 0.02f}, {0.72f, 0.3f}, {0.98f, 0.97f}, {0.02f, 0.97f}, {0.28f, 0.3f}});
    s = grown(s, f.lu() * 0.01f);
    toon(a, s, c);
    if (!plain) pattern(a, f, s, c);
    if (kind == "dress") {
        toon(a, f.rect(0.25f, 0.28f, 0.75f, 0.34f, 0.02f), lighter(c, 0.4f), 0.6f);
        a.c.erase(f.ellipse(0.5f, 0.0f, 0.12f, 0.06f));
    }
    if (kind == "diaper") for (float u : {0.1f, 0.9f}) toon(a, f.rect(u - 0.07f, 0.12f, u + 0.07f, 0.3f, 0.04f), hex(0x9ad0f5), 0.6f);
    if (kind == "swaddle") toon(a, f.poly({{0.1f, 0.3f}, {0.9f, 0.3f}, {0.5f, 0.85f}}), lighter(c, 0.25f), 0.8f);
}

void accessory(Art& a, const std::string& kind, Rgba c) {
    const int n = a.number;
    if (kind == "glasses") {
        Frame f = fitFrame(a, 2.6f, a.line() * 2);
        for (float u : {0.25f, 0.75f}) {
            Shape lens = n % 3 == 1 ? f.circle(u, 0.5f, 0.2f)
                       : n % 3 == 2 ? f.rect(u - 0.21f, 0.2f, u + 0.21f, 0.82f, 0.06f)
                                    : heart(f.at(u, 0.52f), f.lu() * 0.42f);
            a.c.fill(lens, withAlpha(lighter(c, 0.5f), 0.55f));
            a.c.stroke(lens, f.lu() * 0.035f, c);
        }
        a.c.fill(f.line({{0.44f, 0.45f}, {0.5f, 0.38f}, {0.56f, 0.45f}}, 0.018f), c);
        return;
    }
    Frame f = fitFrame(a, kind == "necklace" ? 1.2f : 1.0f, a.line() * 2);
    if (kind == "necklace") {
        for (int i = 0; i <= 14; ++i) {
            float ang = 3.14159f * (0.1f + 0.8f * i / 14.0f);
            toon(a, f.circle(0.5f - 0.42f * std::cos(ang), 0.15f + 0.55f * std::sin(ang), 0.035f), lighter(c, 0.3f), 0.5f);
        }
        toon(a, n % 2 ? heart(f.at(0.5f, 0.84f), f.lu() * 0.22f) : star(f.at(0.5f, 0.84f), f.lu() * 0.13f, f.lu() * 0.06f, 5), c);
    } else if (kind == "bracelet") {
        for (int i = 0; i < 16; ++i) {
            float ang = 6.2831853f * i / 16;
            toon(a, f.circle(0.5f + 0.38f * std::cos(ang), 0.5f + 0.3f * std::sin(ang), 0.07f),
                 i % 2 ? c : lighter(c, 0.5f), 0.5f);
        }
    } else if (kind == "pacifier") {
        toon(a, f.ellipse(0.5f, 0.78f, 0.14f, 0.14f), hex(0xfff3c4));
        a.c.stroke(f.circle(0.5f, 0.22f, 0.14f), f.lu() * 0.05f, c);
        toon(a, f.ellipse(0.5f, 0.5f, 0.45f, 0.22f), c);
        toon(a, f.circle(0.5f, 0.5f, 0.08f), lighter(c, 0.5f));
    } else if (kind == "bottle") {
        toon(a, f.ellipse(0.5f, 0.12f, 0.1f, 0.1f), hex(0xffd59e));
        toon(a, f.rect(0.3f, 0.18f, 0.7f, 0.3f, 0.04f), c);
        toon(a, f.rect(0.28f, 0.28f, 0.72f, 0.98f, 0.12f), kWhite);
        a.c.fill(f.rect(0.3f, 0.5f, 0.7f, 0.96f, 0.1f), hex(0xfffdf4));
    } else if (kind == "toy") {
        switch (n % 5) {
        case 0: toon(a, f.circle(0.5f, 0.5f, 0.45f), c); a.c.fill(f.rect(0.05f, 0.44f, 0.95f, 0.56f), kWhite); break;
        case 1:
            toon(a, f.capsule(0.5f, 0.55f, 0.5f, 0.95f, 0.07f), lighter(c, 0.4f));
            toon(a, f.circle(0.5f, 0.32f, 0.28f), c);
            break;
        case 2:
            for (float u : {0.25f, 0.75f}) toon(a, f.circle(u, 0.18f, 0.13f), darker(c, 0.1f));
            toon(a, f.ellipse(0.5f, 0.72f, 0.36f, 0.26f), c);
            toon(a, f.circle(0.5f, 0.35f, 0.27f), c);
            break;
        case 3:
            toon(a, f.ellipse(0.45f, 0.65f, 0.42f, 0.28f), hex(0xffd83b));
            toon(a, f.circle(0.62f, 0.32f, 0.2f), hex(0xffd83b));
            toon(a, f.ellipse(0.86f, 0.35f, 0.1f, 0.05f), hex(0xff8f00));
            break;
        default:
            for (int i = 0; i < 3; ++i) toon(a, f.rect(0.1f + i * 0.28f, 0.6f - (i % 2) * 0.3f, 0.36f + i * 0.28f, 0.9f - (i % 2) * 0.3f, 0.04f),
                                             hueShift(c, i * 0.3f));
            break;
        }
    } else if (kind == "bow") {
        toon(a, f.poly({{0.5f, 0.5f}, {0.02f, 0.15f}, {0.02f, 0.85f}}), c);
        toon(a, f.poly({{0.5f, 0.5f}, {0.98f, 0.15f}, {0.98f, 0.85f}}), c);
        toon(a, f.circle(0.5f, 0.5f, 0.12f), darker(c, 0.15f));
    } else if (kind == "crown") {
        toon(a, f.poly({{0.05f, 0.85f}, {0.05f, 0.3f}, {0.28f, 0.55f}, {0.5f, 0.15f}, {0.72f, 0.55f}, {0.95f, 0.3f}, {0.95f, 0.85f}}),
             hex(0xffd54f));
        toon(a, f.circle(0.5f, 0.62f, 0.08f), c);
    } else {
        toon(a, star(f.at(0.5f, 0.52f), f.lu() * 0.46f, f.lu() * 0.22f, 5), c);
    }
}

}  // namespace

void paintGarment(Art& a) {
    const int mother = motherOf(a);
    const Rgba c = mother ? lookOf(mother).dress : varied(a.colourOr(hex(0xf06292)), a.number);
    std::string kind = choose(a, kGarments);
    // A mother's own dress stays plain, as in every other picture of her.
    garment(a, kind.empty() ? "dress" : kind, c, mother != 0);
}

void paintAccessory(Art& a) {
    const Rgba c = varied(a.colourOr(hex(0xab47bc)), a.number);
    accessory(a, choose(a, kAccessories), c);
}
