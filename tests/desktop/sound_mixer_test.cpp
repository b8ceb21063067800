// The desktop mixer on SDL's silent audio driver: the device opens when asked or at the first
// sound, every effect of the game loads and plays, the tune loads and plays, a missing one is
// logged once and stays silent, and a name that is not plain is refused.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/debug_log.hpp"
#include "platform/desktop/sdl_sound_mixer.hpp"

#ifdef ESCAPE_HAVE_MIXER
#include <SDL_mixer.h>
#endif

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

#ifdef ESCAPE_HAVE_MIXER
TEST_F(SoundMixerTest, TheTuneLoadsLoopsAndStops) {
    SdlSoundMixer mixer(ESCAPE_ASSETS_DIR "/sounds");
    mixer.setMusicVolume(0.5);
    mixer.playMusic("winter");
    ASSERT_EQ(lines(), 0u) << debugLog().lines().back();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    mixer.pauseMusic(true);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    mixer.pauseMusic(false);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    mixer.stopMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    mixer.playMusic("nosuch");
    EXPECT_TRUE(debugLog().contains("nosuch.mp3 does not load"));
    mixer.playMusic("../sounds/winter");
    EXPECT_TRUE(debugLog().contains("refused the tune"));
}
#endif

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
