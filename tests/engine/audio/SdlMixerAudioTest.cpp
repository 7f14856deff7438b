/*
 * Checks SdlMixerAudio, the backend that plays through SDL, against generated files: a WAV tone, a
 * silent MP3 and bytes that decode as neither. Most tests build a backend on SDL's dummy driver,
 * play by file name and ask by id what is sounding; 0 is the id of a play that failed. Log capture
 * shows when a failure is told and how often. The last two tests choose a driver that cannot open,
 * so they swap the environment around the backend's construction and put it back before other
 * tests run.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "AudioTestSupport.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/base/FrameCount.h"

using engine::SdlMixerAudio;
using ::testing::HasSubstr;

namespace {

// Runs on SDL's dummy audio driver: real mixing, no sound card. The tone is
// long enough that nothing ends by itself while a test runs.
class SdlMixerAudioTest : public ::testing::Test {
protected:
    // The last argument 0 keeps a driver already chosen in the environment. Either way the
    // variable is set from here on, which the tests that copy its value rely on, since getenv
    // returns null for an unset name.
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    // The MP3 lasts about as long as the tone: 800 frames of 1152 samples at 44100 Hz are 20.9
    // seconds. The garbage is one byte repeated, without the RIFF mark a WAV starts with.
    SdlMixerAudioTest() : folder_("sdl-mixer-audio") {
        folder_.write("sounds/tone.wav", audiotest::toneWav(20.0));
        folder_.write("sounds/silence.mp3", audiotest::silentMp3(800));
        folder_.write("sounds/garbage.wav", std::string(4096, '\x5a'));
    }

    audiotest::SoundFolder folder_;
};

TEST_F(SdlMixerAudioTest, PlaysStopsPausesAndResumesEffectsOnTheDummyDevice) {
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());

    const int loop = audio.playEffect("sounds/tone.wav", true);
    const int once = audio.playEffect("sounds/tone.wav");
    ASSERT_GT(loop, 0);
    ASSERT_GT(once, 0);
    // The same file played twice gives two independent sounds, each with its own id.
    EXPECT_NE(loop, once);
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.isEffectPlaying(once));

    // The freed channel goes to the next sound; the old id must not reach it.
    audio.stopEffect(once);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    const int next = audio.playEffect("sounds/tone.wav");
    audio.stopEffect(once);
    EXPECT_TRUE(audio.isEffectPlaying(next));
    EXPECT_TRUE(audio.isEffectPlaying(loop));

    audio.pauseAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.isEffectPlaying(next));

    // Both sounds were started in this frame, and stop-all reaches only plays of earlier frames.
    engine::beginFrame();
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_FALSE(audio.isEffectPlaying(next));
}

// The same frame rule that RecordingAudio keeps, so game code sees the same result from either
// backend.
TEST_F(SdlMixerAudioTest, StopAllSparesThePlaysOfTheCurrentFrame) {
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    const int loop = audio.playEffect("sounds/tone.wav", true);
    const int once = audio.playEffect("sounds/tone.wav");
    engine::beginFrame();
    audio.stopAllEffects();
    const int laugh = audio.playEffect("sounds/tone.wav");
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(laugh));

    engine::beginFrame();
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(laugh));
}

TEST_F(SdlMixerAudioTest, StoppingTheLoopsLetsTheOneShotsPlayOn) {
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    const int loop = audio.playEffect("sounds/tone.wav", true);
    const int once = audio.playEffect("sounds/tone.wav");
    audio.stopLoopingEffects();
    EXPECT_FALSE(audio.isEffectPlaying(loop));
    EXPECT_TRUE(audio.isEffectPlaying(once));
    audio.stopAllEffects();
}

TEST_F(SdlMixerAudioTest, MusicPlaysPausesResumesStopsAndKeepsItsVolume) {
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    // Set before a track exists, so this also shows that starting one does not put the volume back
    // to full.
    audio.setBackgroundMusicVolume(0.7f);

    audio.playBackgroundMusic("sounds/tone.wav");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.7f);
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // False asks for a single pass instead of the default loop; the tone is long enough to be
    // still sounding at the check.
    audio.playBackgroundMusic("sounds/tone.wav", false);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(SdlMixerAudioTest, Mp3PlaysAsEffectAndAsMusic) {
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    ::LogCapture log;
    const int id = audio.playEffect("sounds/silence.mp3", true);
    EXPECT_TRUE(audio.isEffectPlaying(id));
    audio.playBackgroundMusic("sounds/silence.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(log.lines.empty());
}

// Each is told once a run, however often a screen plays it; a broken file
// is tried again once it changes.
TEST_F(SdlMixerAudioTest, MissingOrUndecodableFilesAreToldOnceAndTheGameGoesOn) {
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    // Real music is running first, so the check after the loop shows that asking for an unplayable
    // track ends the one before it rather than leaving it on.
    audio.playBackgroundMusic("sounds/tone.wav");

    for (const char* file : {"sounds/nowhere.wav", "sounds/garbage.wav"}) {
        SCOPED_TRACE(file);
        ::LogCapture log;
        // 22 rounds of an effect and a music play are 44 failing calls for one file, and they
        // share a single log line: the two kinds of play do not report separately.
        for (int play = 0; play < 22; ++play) {
            EXPECT_EQ(audio.playEffect(file), 0);
            audio.playBackgroundMusic(file);
        }
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_THAT(log.lines[0], HasSubstr(std::string("\"") + file + "\""));
    }
    EXPECT_GT(audio.playEffect("sounds/tone.wav"), 0);

    // The same name now holds a valid one-second tone of 22094 bytes in place of 4096 bytes of
    // garbage, so the remembered failure must not block it.
    folder_.write("sounds/garbage.wav", audiotest::toneWav(1.0));
    ::LogCapture log;
    EXPECT_GT(audio.playEffect("sounds/garbage.wav"), 0) << "mended on disk, so tried again";
    EXPECT_TRUE(log.lines.empty());
}

// Decoded ahead, a sound plays as one decoded at its first play; a broken or
// missing file is told at its play, as it would be without the worker.
TEST_F(SdlMixerAudioTest, EffectsDecodedAheadPlayAsBeforeAndFailuresAreToldWhenPlayed) {
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    ::LogCapture log;
    audio.decodeAhead({"sounds/tone.wav", "sounds/silence.mp3", "sounds/garbage.wav", "sounds/nowhere.wav"});
    // Without this wait an empty log could simply mean that the worker had not reached the broken
    // files yet.
    audio.finishDecodingAhead();
    EXPECT_TRUE(log.lines.empty());

    for (const char* file : {"sounds/tone.wav", "sounds/silence.mp3"}) {
        const int id = audio.playEffect(file);
        EXPECT_TRUE(audio.isEffectPlaying(id)) << file;
        // A cached sound still gets a new, higher id for each play.
        EXPECT_GT(audio.playEffect(file), id) << file << " again, from the cache";
    }
    for (const char* file : {"sounds/garbage.wav", "sounds/nowhere.wav"}) {
        EXPECT_EQ(audio.playEffect(file), 0) << file;
        EXPECT_EQ(log.countContaining(std::string("\"") + file + "\""), 1u) << file;
    }
    // One line for each broken file and nothing else, so the sounds that did decode logged
    // nothing.
    EXPECT_EQ(log.lines.size(), 2u);
    audio.stopAllEffects();
}

// Played before the worker is done: waits for the one being decoded, or
// decodes it itself; the rest, never played, go with the backend.
TEST_F(SdlMixerAudioTest, EffectsPlayedBeforeTheirDecodeAheadStillPlay) {
    // How far the worker has got when the tone is played differs from run to run, so several
    // rounds give the different timings a chance. The MP3 is queued ahead of the tone and named
    // twice, so a repeated name has to be harmless too.
    for (int round = 0; round < 5; ++round) {
        SdlMixerAudio audio;
        ASSERT_TRUE(audio.hasDevice());
        audio.decodeAhead({"sounds/silence.mp3", "sounds/tone.wav", "sounds/silence.mp3"});
        EXPECT_TRUE(audio.isEffectPlaying(audio.playEffect("sounds/tone.wav"))) << round;
        audio.stopAllEffects();
    }
}

TEST_F(SdlMixerAudioTest, WithoutADeviceItLogsOnceAndStaysSilent) {
    // With audio already open, a changed driver name would not be looked at and the test would
    // prove nothing.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already opened by someone else";
    // Copied into a string because the pointer from getenv may no longer hold after the next
    // setenv.
    const std::string driver = std::getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    ::LogCapture log;
    {
        SdlMixerAudio audio;
        // The driver was picked during construction, so the name can go back at once; later tests
        // then get it even if an assertion ends this one early.
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
        EXPECT_FALSE(audio.hasDevice());
        ASSERT_EQ(log.lines.size(), 1u);

        EXPECT_EQ(audio.playEffect("sounds/tone.wav", true), 0);
        audio.playBackgroundMusic("sounds/tone.wav");
        audio.setBackgroundMusicVolume(0.5f);
        audio.pauseAllEffects();
        audio.resumeBackgroundMusic();
        audio.stopAllEffects();
        EXPECT_FALSE(audio.isBackgroundMusicPlaying());
        EXPECT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
        // The tone exists, so playing it without a device adds nothing to the line written at
        // construction.
        EXPECT_EQ(log.lines.size(), 1u);

        // A missing asset is still reported, as with sound.
        audio.playEffect("sounds/nowhere.wav");
        EXPECT_EQ(log.lines.size(), 2u);
    }
    // The backend has been destroyed at the end of the block, and a failed opening must not leave
    // SDL's audio subsystem initialized.
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
}

// What a terminal shows when ALSA finds no card: ALSA itself writes several
// lines to standard error while SDL looks; only the game's own line may show.
TEST_F(SdlMixerAudioTest, WithoutASoundCardTheTerminalGetsOneLine) {
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "audio already opened by someone else";
    const std::string driver = std::getenv("SDL_AUDIODRIVER");
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "hw:99", 1);  // no machine has a hundredth card
    // Text still buffered belongs to the real terminal, so it goes out before the descriptor is
    // redirected.
    std::fflush(stderr);
    // ALSA's lines come from library code, not through the game's log, so the descriptor itself is
    // swapped; this copy is what brings it back.
    const int terminal = dup(STDERR_FILENO);
    std::FILE* captured = std::tmpfile();
    ASSERT_TRUE(captured);
    dup2(fileno(captured), STDERR_FILENO);
    // Kept for a check further down: an assertion inside the block would return with standard
    // error still pointing at the temporary file.
    bool hadDevice = true;
    {
        SdlMixerAudio audio;
        hadDevice = audio.hasDevice();
    }
    std::fflush(stderr);
    dup2(terminal, STDERR_FILENO);
    close(terminal);
    setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    unsetenv("AUDIODEV");

    // The redirected descriptor shares its file position with this stream, so after the writes it
    // stands at the end and reading has to start over.
    std::rewind(captured);
    std::string text;
    // An int, so that EOF stays distinct from each possible byte.
    for (int c; (c = std::fgetc(captured)) != EOF;) text += static_cast<char>(c);
    std::fclose(captured);
    ASSERT_FALSE(hadDevice);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_THAT(text, HasSubstr("audio: no audio device, playing silently"));
}

}  // namespace
