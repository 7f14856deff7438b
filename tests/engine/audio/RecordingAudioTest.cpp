/*
 * Checks RecordingAudio, an audio backend that keeps a list of the calls made to it and works out
 * what is sounding from a clock, with no sound device. The fixture hands it a clock that reads a
 * plain variable, so a test moves time by assigning to it and then asks what still plays. Sound
 * files exist only as placeholders in a temporary search folder, since the backend looks for a
 * file without reading it. Stop-all also depends on the engine's frame count, so tests call
 * beginFrame() before they expect it to reach earlier plays.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/FrameCount.h"

using engine::RecordingAudio;
using engine::SoundEvent;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// A fresh backend and folder for each test, so ids, events and volume carry nothing over from the
// test before.
class RecordingAudioTest : public ::testing::Test {
protected:
    RecordingAudioTest() : folder_("recording-audio") {
        for (const char* name : {"sounds/a.wav", "sounds/b.wav", "sounds/loop.wav", "sounds/bg.mp3"})
            folder_.write(name, "bytes are never read");
    }

    // Game time in seconds. It is declared ahead of the backend because members are built in
    // order, and the backend's clock reads it through this.
    double now = 0.0;
    // The second argument is how long a one-shot lasts: started at 0.2 it ends at 0.7. Loops
    // ignore it.
    RecordingAudio audio{[this] { return now; }, 0.5};

private:
    // Built after the backend and filled in the constructor body, so the files are there before a
    // test's first play.
    audiotest::SoundFolder folder_;
};

TEST_F(RecordingAudioTest, EffectsHaveUniqueIdsAndStopOnlyTheirOwnSound) {
    const int loop = audio.playEffect("sounds/loop.wav", true);
    const int once = audio.playEffect("sounds/a.wav");
    const int other = audio.playEffect("sounds/b.wav");
    EXPECT_GT(loop, 0);
    EXPECT_NE(loop, once);
    EXPECT_NE(once, other);
    EXPECT_NE(loop, other);

    audio.stopEffect(once);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(other));

    // One-shots end by themselves, loops do not; stopping an ended id or the
    // never-started id 0 touches nothing.
    now = 10.0;
    // The one-shot started at 0 was over at 0.5, long before 10.
    EXPECT_FALSE(audio.isEffectPlaying(other));
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    const int fresh = audio.playEffect("sounds/b.wav");
    audio.stopEffect(other);
    audio.stopEffect(0);
    EXPECT_TRUE(audio.isEffectPlaying(fresh));
    EXPECT_TRUE(audio.isEffectPlaying(loop));

    // The fresh one-shot was started in the current frame and would be spared by the stop-all, so
    // a new frame has to begin first.
    engine::beginFrame();
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_FALSE(audio.isEffectPlaying(fresh));
}

// The sound pool of a phone starts its plays after the frame: a stop-all
// reaches only the plays of earlier frames, looping or not.
TEST_F(RecordingAudioTest, StopAllSparesThePlaysOfTheCurrentFrame) {
    const int loop = audio.playEffect("sounds/loop.wav", true);
    const int once = audio.playEffect("sounds/a.wav");
    engine::beginFrame();
    audio.stopAllEffects();
    const int laugh = audio.playEffect("sounds/b.wav");
    const int loopToo = audio.playEffect("sounds/loop.wav", true);
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(laugh));
    EXPECT_TRUE(audio.isEffectPlaying(loopToo));
    // The second stop-all found nothing it could stop, yet it is still recorded. The time is 0.000
    // because this test never moves the clock.
    EXPECT_EQ(audio.events().back().line(), "stop all effects at 0.000");

    engine::beginFrame();
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(laugh));
    EXPECT_FALSE(audio.isEffectPlaying(loopToo));
}

TEST_F(RecordingAudioTest, StoppingTheLoopsLetsTheOneShotsPlayOut) {
    const int loop = audio.playEffect("sounds/loop.wav", true);
    const int once = audio.playEffect("sounds/a.wav");
    const int loopToo = audio.playEffect("sounds/b.wav", true);
    // Needs no new frame, unlike stop-all: loops started in this same frame are stopped too.
    audio.stopLoopingEffects();
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_FALSE(audio.isEffectPlaying(loopToo));
    EXPECT_TRUE(audio.isEffectPlaying(once));
    EXPECT_EQ(audio.events().back().line(), "stop looping effects at 0.000");
}

TEST_F(RecordingAudioTest, PauseThenResumeKeepsEffectsAndTheirTimeLeft) {
    const int loop = audio.playEffect("sounds/loop.wav", true);
    now = 0.2;
    const int once = audio.playEffect("sounds/a.wav");  // would end at 0.7
    now = 0.4;
    audio.pauseAllEffects();
    EXPECT_TRUE(audio.isEffectPaused(loop));
    EXPECT_TRUE(audio.isEffectPaused(once));
    // A paused effect counts as not playing, though its id stays valid and can be resumed.
    EXPECT_FALSE(audio.isEffectPlaying(loop));

    now = 100.0;  // a long time in the background
    // At the pause the one-shot had 0.7 - 0.4 = 0.3 seconds left, so after resuming at 100.0 it
    // ends at 100.3. The two checks sit 0.01 either side of that, clear of rounding. Had the pause
    // not stopped its time, it would have ended long ago.
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.isEffectPlaying(once));
    EXPECT_FALSE(audio.isEffectPaused(once));
    now = 100.29;
    EXPECT_TRUE(audio.isEffectPlaying(once));
    now = 100.31;
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(loop));
}

TEST_F(RecordingAudioTest, MusicPlaysPausesResumesAndKeepsItsVolumeAcrossTracks) {
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.pauseBackgroundMusic();  // nothing to pause
    EXPECT_FALSE(audio.isBackgroundMusicPaused());

    audio.playBackgroundMusic("sounds/bg.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.backgroundMusicFile(), "sounds/bg.mp3");
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.backgroundMusicFile(), "");
    // Set while no track is loaded: the volume belongs to the backend, not to a track, and the
    // next track takes it over.
    audio.setBackgroundMusicVolume(0.7f);
    audio.playBackgroundMusic("sounds/loop.wav");
    EXPECT_EQ(audio.backgroundMusicFile(), "sounds/loop.wav");
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.7f);

    // A paused track that is replaced: the new one sounds.
    audio.pauseBackgroundMusic();
    audio.playBackgroundMusic("sounds/bg.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());

    // Volumes are held to the range 0 to 1, so 3.0 becomes 1.0 and -1.0 becomes 0.0.
    audio.setBackgroundMusicVolume(3.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 1.0f);
    audio.setBackgroundMusicVolume(-1.0f);
    EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.0f);
}

TEST_F(RecordingAudioTest, RecordsEveryCallWithGameTimeAndTellsTheListener) {
    std::vector<std::string> heard;
    // The listener writes to a local vector by reference, so it must not be called once the test
    // body has ended.
    audio.setListener([&](const SoundEvent& event) { heard.push_back(event.line()); });

    now = 1.25;
    const int id = audio.playEffect("sounds/loop.wav", true);
    audio.playBackgroundMusic("sounds/bg.mp3");
    now = 2.5;
    audio.stopEffect(id);
    audio.setBackgroundMusicVolume(0.7f);
    audio.playEffect("sounds/a.wav");

    // Two effects, one music start, one stop and one volume change; setting the listener is not
    // itself an event.
    ASSERT_EQ(audio.events().size(), 5u);
    const SoundEvent& play = audio.events()[0];
    EXPECT_EQ(play.kind, SoundEvent::Kind::PlayEffect);
    EXPECT_EQ(play.file, "sounds/loop.wav");
    EXPECT_TRUE(play.loop);
    EXPECT_EQ(play.id, id);
    EXPECT_EQ(play.time, 1.25);
    EXPECT_EQ(audio.events()[2].kind, SoundEvent::Kind::StopEffect);
    EXPECT_EQ(audio.events()[2].id, id);
    EXPECT_FLOAT_EQ(audio.events()[3].volume, 0.7f);

    // Lines come in call order with the time to three decimals. The last id is id + 1 although
    // music started in between, so music takes no number from the effect ids.
    EXPECT_THAT(heard, ElementsAre("effect \"sounds/loop.wav\" looping id " + std::to_string(id) + " at 1.250",
                                   "music \"sounds/bg.mp3\" looping at 1.250",
                                   "stop effect " + std::to_string(id) + " at 2.500",
                                   "music volume 0.70 at 2.500",
                                   "effect \"sounds/a.wav\" id " + std::to_string(id + 1) + " at 2.500"));

    EXPECT_EQ(audio.timesPlayed("sounds/bg.mp3"), 1);
    EXPECT_EQ(audio.timesPlayed("sounds/a.wav"), 1);
    audio.clear();
    EXPECT_TRUE(audio.events().empty());
    EXPECT_EQ(audio.timesPlayed("sounds/bg.mp3"), 0);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());  // clearing forgets the list, not the state
}

// A missing file changes only the log: the call is recorded and the state moves on as if the file
// were there. The folder cleared the memory of earlier failures, so each of the two missing names
// gets its own line here.
TEST_F(RecordingAudioTest, MissingFileIsLoggedOnceAndStillRecorded) {
    ::LogCapture log;
    audio.playEffect("sounds/a.wav");
    EXPECT_TRUE(log.lines.empty());

    const int id = audio.playEffect("sounds/nowhere.wav", true);
    audio.playBackgroundMusic("sounds/nomusic.mp3");
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_THAT(log.lines[0], HasSubstr("\"sounds/nowhere.wav\""));
    EXPECT_THAT(log.lines[1], HasSubstr("\"sounds/nomusic.mp3\""));
    // A missing effect still gets a real id, so callers that keep ids behave as they would with
    // the file present.
    EXPECT_GT(id, 0);
    EXPECT_EQ(audio.timesPlayed("sounds/nowhere.wav"), 1);
    EXPECT_EQ(audio.backgroundMusicFile(), "sounds/nomusic.mp3");
}

}  // namespace
