// Pictures: a shape on a clear ground for every kind, full backdrops for scenes, each
// mother in her own colours everywhere, tools turned as the notes say, JPEG by name.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "art.h"
#include "manifest.h"
#include "products.h"
#include "text.h"

namespace {

// Brings the libraries up once for the whole test program and takes them down in the opposite
// order. SDL_Init(0) starts no subsystem, so the tests need neither a window nor a sound device.
class Sdl : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0);
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        ASSERT_TRUE(openLabelFont(STORK_LABEL_FONT));
    }
    void TearDown() override {
        closeLabelFont();
        IMG_Quit();
        SDL_Quit();
    }
};
// Registering in a static initialiser puts this in place before the tests start. googletest takes
// ownership of the pointer, so nothing here may delete it.
const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new Sdl);

Canvas paint(const std::string& line) {
    // Sends one tab-separated row (path, size, kind, colour, notes) through the real parser, so
    // the tests use the same input form as a manifest. at(0) throws if no row comes back, which
    // fails the test instead of reading past the end.
    const Row row = parseManifest(line + "\n", "t").at(0);
    Canvas c(row.width, row.height);
    paintPicture(c, row);
    return c;
}

// How many pixels lie within `tolerance` of the colour (opaque ones only).
int near(const Canvas& c, Rgba colour, float tolerance = 0.06f) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgba p = c.pixel(x, y);
            // The alpha test leaves out soft edges, whose colour is mixed with clear ground. The
            // tolerance applies to each channel alone; the default 0.06 is about 15 steps of 255.
            if (p.a > 0.99f && std::abs(p.r - colour.r) < tolerance && std::abs(p.g - colour.g) < tolerance &&
                std::abs(p.b - colour.b) < tolerance)
                ++n;
        }
    return n;
}

TEST(Pictures, EveryKindIsAShapeOnAClearGround) {
    const char* kinds[] = {"body", "head", "face", "baby", "garment", "hair", "accessory", "tool", "button", "icon",
                           "bubble", "food", "panel", "label", "drop", "line", "hand", "effect", "misc"};
    for (const char* kind : kinds) {
        const Canvas c = paint(std::string("x/thing.png\t90x120\t") + kind + "\t-\tsomething");
        int clearCorners = 0, solid = 0;
        for (auto [x, y] : {std::pair{0, 0}, std::pair{89, 0}, std::pair{0, 119}, std::pair{89, 119}})
            clearCorners += c.pixel(x, y).a == 0;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) solid += c.pixel(x, y).a > 0.99f;
        // Three clear corners are enough, so a shape may reach into one of them.
        EXPECT_GE(clearCorners, 3) << kind;
        // 90 * 120 / 50 is 216, so at least 217 of the 10800 pixels, about 2%, must be solid.
        EXPECT_GT(solid, 90 * 120 / 50) << kind << " shows almost nothing";
    }
}

TEST(Pictures, ScenesFillTheScreenUnlessTheyLeaveAHole) {
    const Canvas room = paint("s/bg.png\t640x960\tscene\t-\tthe nursery");
    // The steps of 37 and 41 give a sparse grid of 26 rows by 16 columns, 416 samples instead of
    // 614400 pixels.
    for (int y = 0; y < 960; y += 37)
        for (int x = 0; x < 640; x += 41) ASSERT_EQ(room.pixel(x, y).a, 1.0f) << x << "," << y;
    const Canvas frame = paint(
        "s/bg.png\t640x960\tscene\tseagreen\tdrapes round the edges; fully transparent inside an oval "
        "about x 70..600, y 40..800, because it is drawn over");
    // The notes count y upwards from the bottom edge. An oval over y 40..800 in a picture 960 high
    // therefore spans rows 160 to 920, with its centre at row 540; x 70..600 centres on 335.
    EXPECT_EQ(frame.pixel(335, 540).a, 0.0f);  // the middle of the oval
    EXPECT_EQ(frame.pixel(5, 5).a, 1.0f);
    EXPECT_EQ(frame.pixel(335, 950).a, 1.0f);  // below the oval (y 40 from the bottom)
}

TEST(Pictures, EachMotherKeepsHerHairAndDressEverywhere) {
    for (int m = 1; m <= 3; ++m)
        for (int other = m + 1; other <= 3; ++other) {
            EXPECT_GT(std::abs(luminance(lookOf(m).hair) - luminance(lookOf(other).hair)) + saturation(lookOf(m).hair), 0.05f);
            EXPECT_NE(lookOf(m).dress.b, lookOf(other).dress.b);
        }
    for (int m = 1; m <= 3; ++m) {
        const std::string n = std::to_string(m);
        // The row's own colours do not change who she is.
        const Canvas figure = paint("selection/" + n + ".png\t170x460\tbody\tpeachpuff\texpectant mother " + n + " standing");
        const Canvas head = paint("h/h-" + n + ".png\t220x240\thead\tred\thead with hair of mother " + n);
        const Canvas hair = paint("c/hair-" + n + ".png\t260x240\thair\tlime\thair of mother " + n);
        const Canvas dress = paint("c/b" + n + ".png\t340x300\tgarment\tblue\tmaternity dress " + n + " (lower body)");
        for (const Canvas* c : {&figure, &head, &hair}) EXPECT_GT(near(*c, lookOf(m).hair, 0.12f), 50) << "mother " << m;
        for (const Canvas* c : {&figure, &dress}) EXPECT_GT(near(*c, lookOf(m).dress, 0.12f), 50) << "mother " << m;
        for (int other = 1; other <= 3; ++other)
            if (other != m) {
                // The tolerance is much tighter than the 0.12 used above, so shades of her own
                // hair are not counted as another mother's. Up to 19 stray pixels are let through.
                EXPECT_LT(near(hair, lookOf(other).hair, 0.03f), 20) << "mother " << m << " with " << other << "'s hair";
            }
    }
}

// Where the reddest pixels are: -1 left of the middle, +1 right of it.
int redSide(const Canvas& c) {
    long left = 0, right = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgba p = c.pixel(x, y);
            if (p.a > 0.9f && p.r > 0.75f && p.g < 0.35f && p.b < 0.35f) (x < c.width() / 2 ? left : right)++;
        }
    // One side must hold more than twice the red of the other. With 30 left and 10 right the
    // answer is -1; with 15 and 10, or with no red at all, it is 0, which fails either expectation
    // below.
    return left > right * 2 ? -1 : right > left * 2 ? 1
                                                    : 0;
}

TEST(Pictures, ToolsTurnTheWayTheNotesSay) {
    // Red serves as the marker for the bulb. The two rows differ only in the word left or right,
    // so a changed result can come only from the notes.
    EXPECT_EQ(redSide(paint("t/thermometer.png\t150x120\ttool\t-\tglass thermometer across the box, bulb at the left end")), -1);
    EXPECT_EQ(redSide(paint("t/thermometer.png\t150x120\ttool\t-\tglass thermometer across the box, bulb at the right end")), 1);
}

TEST(Pictures, JpegOrPngByTheFileName) {
    const Canvas c = paint("last/1.jpg\t64x96\tscene\t-\tphoto backdrop");
    // The same canvas goes in twice under different names, so only the ending can choose the
    // format.
    const std::string jpg = pictureFile("last/1.jpg", c).bytes, png = pictureFile("a/1.png", c).bytes;
    EXPECT_EQ(static_cast<unsigned char>(jpg[0]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(jpg[1]), 0xD8);
    // A PNG file starts with one non-text byte before the letters, hence the offset of 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // SDL_RWFromConstMem reads the string's own memory without copying it, so jpg must stay alive
    // during the load. The final 1 makes IMG_Load_RW close the stream.
    SDL_Surface* back = IMG_Load_RW(SDL_RWFromConstMem(jpg.data(), static_cast<int>(jpg.size())), 1);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 64);
    SDL_FreeSurface(back);
}

}  // namespace
