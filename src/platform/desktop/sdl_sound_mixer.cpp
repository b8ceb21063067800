#include "platform/desktop/sdl_sound_mixer.hpp"

#include <algorithm>
#include <cctype>
#include <vector>

#include <SDL.h>
#ifdef ESCAPE_HAVE_MIXER
#include <SDL_mixer.h>
#endif

#include "platform/runtime/debug_log.hpp"

namespace esc {
namespace {

// Names come from the game's code; a plain name keeps a stray one from reaching outside the folder.
bool plainName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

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
#else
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
}

SdlSoundMixer::~SdlSoundMixer() {
    if (!open_) return;
    stopAll();
    // The sounds go before the device that plays them.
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

void SdlSoundMixer::play(const std::string& sound) {
    if (!plainName(sound)) {
        debugLog().line("sound: refused the name \"" + sound + "\"");
        return;
    }
    openDevice();
    if (!open_) return;
    Sound* s = load(sound);
    if (!s) return;
#ifdef ESCAPE_HAVE_MIXER
    // Every channel busy: the effect is dropped rather than cutting another one off.
    Mix_PlayChannel(-1, s->chunk, 0);
#else
    SDL_QueueAudio(device_, s->samples.data(), static_cast<Uint32>(s->samples.size()));
#endif
}

void SdlSoundMixer::stopAll() {
    if (!open_) return;
#ifdef ESCAPE_HAVE_MIXER
    Mix_HaltChannel(-1);
#else
    SDL_ClearQueuedAudio(device_);
#endif
}

}  // namespace esc
