#include "platform/desktop/sdl_sound_mixer.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#ifdef ESCAPE_HAVE_MIXER
#include <SDL_mixer.h>
#endif

#include "platform/runtime/debug_log.hpp"

namespace esc {
namespace {

// A loudness of 0 to 1 as SDL's scale of 0 to 128.
int sdlVolume(double volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 128)); }

#ifndef ESCAPE_HAVE_MIXER
// The queue's device plays the effects' own format; SDL converts to the hardware's.
constexpr int kQueueRate = 22050;
constexpr SDL_AudioFormat kQueueFormat = AUDIO_S16SYS;
constexpr Uint8 kQueueChannels = 1;
#endif

}  // namespace

#ifdef ESCAPE_HAVE_MIXER
struct SdlSoundMixer::Sound {
    Mix_Chunk* chunk = nullptr;
};
void SdlSoundMixer::SoundDeleter::operator()(Sound* s) const {
    if (s->chunk) Mix_FreeChunk(s->chunk);
    delete s;
}
struct SdlSoundMixer::Music {
    Mix_Music* tune = nullptr;
};
void SdlSoundMixer::MusicDeleter::operator()(Music* m) const {
    Mix_HaltMusic();
    if (m->tune) Mix_FreeMusic(m->tune);
    delete m;
}
#else
struct SdlSoundMixer::Music {};
void SdlSoundMixer::MusicDeleter::operator()(Music* m) const { delete m; }

struct SdlSoundMixer::Sound {
    std::vector<Uint8> samples;  // in the queue device's format
};
void SdlSoundMixer::SoundDeleter::operator()(Sound* s) const { delete s; }
#endif

SdlSoundMixer::SdlSoundMixer(std::string soundsDir) : dir_(std::move(soundsDir)) {}

void SdlSoundMixer::openDevice() {
    if (tried_) return;
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        debugLog().line(std::string("sound: no audio (") + SDL_GetError() + "); playing silently");
        return;
    }
#ifdef ESCAPE_HAVE_MIXER
    Mix_Init(MIX_INIT_MP3);  // a missing decoder shows when the tune does not load
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 512) != 0) {
        debugLog().line(std::string("sound: the mixer does not open (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
#else
    SDL_AudioSpec want{};
    want.freq = kQueueRate;
    want.format = kQueueFormat;
    want.channels = kQueueChannels;
    want.samples = 512;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        debugLog().line(std::string("sound: no audio device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
#endif
    open_ = true;
    setVolume(volume_);
}

SdlSoundMixer::~SdlSoundMixer() {
    if (!open_) return;
    stopAll();
    // The sounds go before the device that plays them.
    music_.reset();
    sounds_.clear();
#ifdef ESCAPE_HAVE_MIXER
    Mix_CloseAudio();
#else
    SDL_CloseAudioDevice(device_);
#endif
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlSoundMixer::Sound* SdlSoundMixer::load(const std::string& name) {
    if (auto it = sounds_.find(name); it != sounds_.end()) return it->second.get();
    SoundPtr& slot = sounds_[name];
    const std::string path = dir_ + "/" + name + ".wav";
#ifdef ESCAPE_HAVE_MIXER
    if (Mix_Chunk* chunk = Mix_LoadWAV(path.c_str())) slot.reset(new Sound{chunk});
    else debugLog().line("sound: " + path + " does not load (" + Mix_GetError() + ")");
#else
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length)) {
        debugLog().line("sound: " + path + " does not load (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, kQueueFormat, kQueueChannels,
                          kQueueRate) < 0) {
        debugLog().line("sound: " + path + " has a format that cannot be played (" + SDL_GetError() + ")");
        SDL_FreeWAV(data);
        return nullptr;
    }
    auto sound = std::make_unique<Sound>();
    sound->samples.assign(data, data + length);
    SDL_FreeWAV(data);
    sound->samples.resize(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    cvt.buf = sound->samples.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        debugLog().line("sound: " + path + " does not convert (" + SDL_GetError() + ")");
        return nullptr;
    }
    sound->samples.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    slot.reset(sound.release());
#endif
    return slot.get();
}

bool SdlSoundMixer::readyFor(const std::string& name, const char* what) {
    if (!plainSoundName(name)) {
        debugLog().line(std::string("sound: refused the ") + what + " \"" + name + "\"");
        return false;
    }
    openDevice();
    return open_;
}

void SdlSoundMixer::play(const std::string& sound) {
    if (!readyFor(sound, "name")) return;
    Sound* s = load(sound);
    if (!s) return;
#ifdef ESCAPE_HAVE_MIXER
    // Every channel busy: the effect is dropped rather than cutting another one off.
    Mix_PlayChannel(-1, s->chunk, 0);
#else
    if (volume_ >= 1.0) {
        SDL_QueueAudio(device_, s->samples.data(), static_cast<Uint32>(s->samples.size()));
        return;
    }
    std::vector<Uint8> quieter(s->samples.size(), 0);
    SDL_MixAudioFormat(quieter.data(), s->samples.data(), kQueueFormat, static_cast<Uint32>(quieter.size()),
                       sdlVolume(volume_));
    SDL_QueueAudio(device_, quieter.data(), static_cast<Uint32>(quieter.size()));
#endif
}

void SdlSoundMixer::setVolume(double volume) {
    volume_ = std::clamp(volume, 0.0, 1.0);
#ifdef ESCAPE_HAVE_MIXER
    if (open_) Mix_Volume(-1, sdlVolume(volume_));
#endif
}

void SdlSoundMixer::playMusic(const std::string& tune) {
    if (!readyFor(tune, "tune")) return;
    music_.reset();
#ifdef ESCAPE_HAVE_MIXER
    const std::string path = dir_ + "/" + tune + ".mp3";
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) {
        debugLog().line("sound: " + path + " does not load (" + Mix_GetError() + "); no music");
        return;
    }
    music_.reset(new Music{loaded});
    Mix_VolumeMusic(sdlVolume(musicVolume_));
    if (Mix_PlayMusic(loaded, -1) != 0) debugLog().line(std::string("sound: the tune does not play (") + Mix_GetError() + ")");
#else
    debugLog().line("sound: this build has no SDL_mixer; no music");
#endif
}

void SdlSoundMixer::setMusicVolume(double volume) {
    musicVolume_ = std::clamp(volume, 0.0, 1.0);
#ifdef ESCAPE_HAVE_MIXER
    if (open_) Mix_VolumeMusic(sdlVolume(musicVolume_));
#endif
}

void SdlSoundMixer::pauseMusic(bool paused) {
#ifdef ESCAPE_HAVE_MIXER
    if (!music_) return;
    if (paused) Mix_PauseMusic();
    else Mix_ResumeMusic();
#else
    (void)paused;
#endif
}

void SdlSoundMixer::stopMusic() { music_.reset(); }

void SdlSoundMixer::stopAll() {
    if (!open_) return;
#ifdef ESCAPE_HAVE_MIXER
    Mix_HaltChannel(-1);
#else
    SDL_ClearQueuedAudio(device_);
#endif
}

}  // namespace esc
