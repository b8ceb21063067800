// The desktop mixer on SDL's silent audio driver: the device opens when asked or at the first
// sound, every effect of the game loads and plays, effects beyond the voices are dropped, the tune
// loads and plays, a missing one is logged once and stays silent, and a name that is not plain is
// refused.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/debug_log.hpp"
#include "platform/desktop/sdl_sound_mixer.hpp"

namespace esc::test {
namespace {

class SoundMixerTest : public ::testing::Test {
public:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        debugLog().setEcho(false);
        debugLog().clearMemory();
    }
    void TearDown() override { debugLog().setEcho(true); }
    static std::size_t lines() { return debugLog().lines().size(); }
};

TEST_F(SoundMixerTest, EveryEffectOfTheGameLoadsAndPlays) {
    SdlSoundMixer mixer(ESCAPE_ASSETS_DIR "/sounds");
    EXPECT_FALSE(mixer.open());
    mixer.openDevice();
    ASSERT_TRUE(mixer.open()) << (debugLog().lines().empty() ? "" : debugLog().lines().back());
    for (const char* name : {"pickup", "drop", "miss", "unlock", "scene", "press"}) {
        mixer.play(name);
        EXPECT_EQ(lines(), 0u) << name << ": " << debugLog().lines().back();
    }
    mixer.stopAll();
    mixer.play("pickup");  // playable again after a stop
    EXPECT_EQ(lines(), 0u);
}

TEST_F(SoundMixerTest, EffectsShareTheVoicesAndStop) {
    SdlSoundMixer mixer(ESCAPE_ASSETS_DIR "/sounds");
    for (int i = 0; i < SdlSoundMixer::kVoices + 2; ++i) mixer.play("unlock");
    // The extra effects are dropped; none cuts another off.
    EXPECT_EQ(mixer.voicesPlaying(), SdlSoundMixer::kVoices);
    mixer.stopAll();
    EXPECT_EQ(mixer.voicesPlaying(), 0);
}

TEST_F(SoundMixerTest, TheTuneLoadsLoopsAndStops) {
    SdlSoundMixer mixer(ESCAPE_ASSETS_DIR "/sounds");
    mixer.setMusicVolume(0.5);
    mixer.playMusic("winter");
    ASSERT_EQ(lines(), 0u) << debugLog().lines().back();
    EXPECT_TRUE(mixer.musicPlaying());
    mixer.pauseMusic(true);
    EXPECT_FALSE(mixer.musicPlaying());
    mixer.pauseMusic(false);
    EXPECT_TRUE(mixer.musicPlaying());
    mixer.stopMusic();
    EXPECT_FALSE(mixer.musicPlaying());
    mixer.playMusic("nosuch");
    EXPECT_TRUE(debugLog().contains("nosuch.mp3 does not load"));
    EXPECT_FALSE(mixer.musicPlaying());
    mixer.playMusic("../sounds/winter");
    EXPECT_TRUE(debugLog().contains("refused the tune"));
}

TEST_F(SoundMixerTest, MissingAndStrayNamesStaySilent) {
    SdlSoundMixer mixer(ESCAPE_ASSETS_DIR "/sounds");
    mixer.play("nosuch");
    ASSERT_TRUE(mixer.open()) << "the first sound opens the device";
    mixer.play("nosuch");
    ASSERT_EQ(lines(), 1u);
    EXPECT_TRUE(debugLog().contains("nosuch.wav does not load"));
    for (const char* stray : {"../sounds/pickup", "/etc/passwd", "", "pick up"}) {
        debugLog().clearMemory();
        mixer.play(stray);
        EXPECT_TRUE(debugLog().contains("refused the name")) << '"' << stray << '"';
    }
}

}  // namespace
}  // namespace esc::test
