/*
 * Builds the photo screen over picture files the tests write themselves, without going through the
 * dress-up. A test first puts a good, oversized or broken file at photoPath(), or none, then
 * builds the screen and looks at its sprites, sounds, log lines and host calls. The file has to be
 * in place before the build, because that is when the screen loads it. The fixture's open() clears
 * the records once the screen is up, so tests that check what the build itself played or logged
 * replace the scene directly.
 */
#include <fstream>

#include <gmock/gmock.h>

#include "app/Config.h"
#include "dressup/DressupFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"
#include "support/HostilePictures.h"
#include "support/LogCapture.h"

using namespace engine;
using ::testing::EndsWith;

namespace {

class PhotoTest : public DressupTest {
protected:
    // A plain picture of that size where the dress-up screen saves its own.
    static void savePicture(int width, int height) {
        // Opaque white, four bytes a pixel: 640 x 960 takes 2,457,600 bytes. The cast comes first
        // so that the whole product is worked out in size_t.
        const Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 255)};
        // A failed assertion leaves only this helper; the calling test is marked failed but runs
        // on.
        ASSERT_TRUE(savePng(image, photoPath()));
    }
    // Counts from the last clearing of the records, so after open() the calls of earlier visits
    // are not included.
    int hostCalls(const std::string& method, const std::string& argument) {
        return game->bridge().count(method, argument);
    }
};

TEST_F(PhotoTest, ShowsTheSavedPictureOverTheBackdropWithItsButtons) {
    savePicture(640, 960);
    // Starts at 1 so that the 3 expected after the build can only have been set by the screen.
    Selection::charSelected = 1;
    // open() would clear the records after the build and lose the sparkle sound expected below.
    Director::getInstance()->replaceScene(registry::makeScene("ScreenShotScene"));
    host().frame();
    EXPECT_EQ(Selection::charSelected, 3);
    EXPECT_EQ(played("sounds/sparkle.wav"), 1);

    struct Row {
        const char* name;
        const char* file;
        Vec2 at;
        int z;
        float scale;
    };
    // The three buttons share x = 51.2 and stand 96 or so apart: y is about 772.5, 676.1 and
    // 580.1.
    const Row rows[] = {
        {"backdrop", "last/1.jpg", {320, 480}, 0, 1},
        {"homeButton", "last/home.png", {0.08f * W, 0.877629f * H - 70}, 14, 1},
        {"rateButton", "main/rateus.png", {0.08f * W, 0.77716f * H - 70}, 14, 1},
        {"moreGamesButton", "main/moregames.png", {0.08f * W, 0.67716f * H - 70}, 14, 0.62f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_THAT(pictureOf(row.name), EndsWith(row.file));
        EXPECT_EQ(sprite(row.name)->getPosition(), row.at);
        EXPECT_EQ(sprite(row.name)->getLocalZOrder(), row.z);
        EXPECT_FLOAT_EQ(sprite(row.name)->getScale(), row.scale);
    }
    EXPECT_EQ(sprite("backdrop")->getTag(), 1);
    EXPECT_EQ(pictureOf("photo"), photoPath());
    EXPECT_EQ(sprite("photo")->getPosition(), Vec2(320, 480));
    EXPECT_EQ(sprite("photo")->getLocalZOrder(), 10);

    auto* sparkles = dynamic_cast<ParticleSystem*>(host().find("sparkles"));
    ASSERT_NE(sparkles, nullptr);
    EXPECT_TRUE(sparkles->isActive()) << "bursts at once";
    EXPECT_EQ(sparkles->getPosition(), Vec2(320, 480));
    EXPECT_FLOAT_EQ(sparkles->getScale(), 0.9f);
    EXPECT_EQ(sparkles->getLocalZOrder(), 20);
    EXPECT_EQ(sparkles->getSettings().endColor, (Color4F{0, 0, 1, 1}));

    // The scales above are read one frame after the build; the pulse needs this time to reach its
    // larger size.
    host().wait(2);
    EXPECT_NEAR(sprite("homeButton")->getScale(), 1.1f, 0.005f) << "pulses";
}

TEST_F(PhotoTest, AsksForTheMidInterstitialOnce0Point2SecondsAfterEveryBuild) {
    savePicture(8, 8);
    // The second visit shows that the request belongs to each build and not just to the first.
    for (int visit = 0; visit < 2; ++visit) {
        open("ScreenShotScene");
        const double built = host().gameTime();
        // 0.175 seconds, a frame and a half short of the 0.2, so that frame rounding cannot let
        // the request in early.
        host().wait(0.2 - 1.5 / 60);
        EXPECT_EQ(hostCalls(host::kInterstitialMethod, "mid"), 0);
        // Long enough for a repeating timer to show up as a second call.
        host().wait(2);
        ASSERT_EQ(hostCalls(host::kInterstitialMethod, "mid"), 1);
        // The call can only fall on a frame, hence one frame of tolerance and a little for
        // rounding.
        EXPECT_NEAR(game->bridge().calls().front().time - built, 0.2, 1.0 / 60 + 1e-6);
    }
}

TEST_F(PhotoTest, EachButtonClicksAndDoesItsOwnThing) {
    savePicture(8, 8);
    struct Case {
        const char* button;
        const char* address;  // null: home
    };
    for (const Case& c : {Case{"rateButton", config::kStorePage}, Case{"moreGamesButton", config::kDeveloperPage},
                          Case{"homeButton", nullptr}}) {
        SCOPED_TRACE(c.button);
        // Built again for each button, as the home button leaves the screen.
        open("ScreenShotScene");
        host().tap(boxCentre(c.button));
        EXPECT_EQ(played("sounds/click.mp3"), 1);
        if (c.address) {
            EXPECT_EQ(hostCalls(host::kOpenUrlMethod, c.address), 1);
            EXPECT_STREQ(game->screenName(), "ScreenShotScene");
        } else {
            EXPECT_STREQ(game->screenName(), "Selection");
        }
    }
}

TEST_F(PhotoTest, BackLeadsToTheCharacterSelection) {
    savePicture(8, 8);
    open("ScreenShotScene");
    host().back();
    EXPECT_STREQ(game->screenName(), "Selection");
    EXPECT_EQ(played("sounds/click.mp3"), 0);
}

TEST_F(PhotoTest, LoadsThePictureAfreshOnEveryVisit) {
    savePicture(10, 10);
    open("ScreenShotScene");
    EXPECT_EQ(sprite("photo")->getContentSize(), Size(10, 10));
    // A different size under the same path, so a texture kept from the first visit would show up
    // as 10 x 10.
    savePicture(20, 30);
    open("ScreenShotScene");
    EXPECT_EQ(sprite("photo")->getContentSize(), Size(20, 30));
}

// The photo is the window's size; a file claiming more is not one the game
// saved, whatever an asset may be.
TEST_F(PhotoTest, APictureOverThePhotosBudgetShowsTheBackdropAlone) {
    LogCapture log;
    for (int visit = 0; visit < 2; ++visit) {
        const std::vector<uint8_t> claim = hostile::pngClaiming(4096, 4096);
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the screen opens.
        std::ofstream(photoPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(claim.data()), static_cast<std::streamsize>(claim.size()));
        open("ScreenShotScene");
        Sprite* photo = dynamic_cast<Sprite*>(host().find("photo"));
        // Either no photo node or one without a picture will do.
        EXPECT_TRUE(!photo || !photo->hasPicture());
        EXPECT_TRUE(sprite("backdrop")->isVisible());
    }
    EXPECT_GE(log.countContaining("starDiva.png: cannot decode: 4096 x 4096 pixels, more than the 2048"), 1u);

    // A side of exactly 2048 is still within the limit; only more is refused.
    savePicture(2048, 16);
    open("ScreenShotScene");
    EXPECT_EQ(sprite("photo")->getContentSize(), Size(2048, 16));
}

TEST_F(PhotoTest, WithoutAPictureTheBackdropAndButtonsStillWork) {
    struct Case {
        const char* what;
        bool corrupt;
    };
    // The missing file has to come first, as the second case leaves a broken one behind.
    for (const Case& c : {Case{"no file", false}, Case{"not a picture", true}}) {
        SCOPED_TRACE(c.what);
        if (c.corrupt) std::ofstream(photoPath()) << "not a png";
        // Cleared before the build and not after it, so that the line logged while loading is
        // counted.
        host().clearRecords();
        Director::getInstance()->replaceScene(registry::makeScene("ScreenShotScene"));
        host().frame();
        size_t photoLines = 0;
        for (const std::string& line : host().logLines()) photoLines += line.find("starDiva.png") != std::string::npos;
        EXPECT_EQ(photoLines, 1u);
        Sprite* photo = dynamic_cast<Sprite*>(host().find("photo"));
        EXPECT_TRUE(!photo || !photo->hasPicture());
        EXPECT_TRUE(sprite("backdrop")->isVisible());
        host().tap(boxCentre("rateButton"));
        EXPECT_EQ(hostCalls(host::kOpenUrlMethod, config::kStorePage), 1);
        game->bridge().clear();
        host().tap(boxCentre("homeButton"));
        EXPECT_STREQ(game->screenName(), "Selection");
    }
}

}  // namespace
