/*
 * Plays effects and one looping tune by summing their samples in SDL's audio callback. The calling
 * thread loads files and changes voices, volumes and the tune; the callback reads the same fields,
 * so each such change is made under a Hold, which locks the device. Files are read and decoders
 * opened before the lock is taken, so the callback does not wait for the disk. The voices point
 * into the map of loaded sounds, whose entries are never removed while the mixer lives.
 */
#include "platform/desktop/sdl_sound_mixer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <SDL.h>
#include <mpg123.h>

#include "platform/runtime/debug_log.hpp"

namespace esc {
namespace {

// The device plays the effects' own format, so they need no converting; SDL converts to the
// hardware's.
constexpr int kRate = 22050;
constexpr SDL_AudioFormat kFormat = AUDIO_S16SYS;
constexpr Uint8 kChannels = 1;
// This also sizes the buffer in mixMusic, so the tune is fetched in pieces of at most this many
// samples.
constexpr Uint16 kBlock = 512;  // samples a callback mixes: 23 ms

// A loudness of 0 to 1 on a scale of 0 to 128.
int scaled(double volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * 128)); }

}  // namespace

// The tune: the decoder reading the file, and its samples converted to the device's format.
struct SdlSoundMixer::Music {
    mpg123_handle* decoder = nullptr;
    SDL_AudioStream* stream = nullptr;
};

// Also clears up a half-built tune: playMusic can give up with the decoder or the stream still
// null.
void SdlSoundMixer::MusicDeleter::operator()(Music* m) const {
    if (m->stream) SDL_FreeAudioStream(m->stream);
    if (m->decoder) {
        mpg123_close(m->decoder);
        mpg123_delete(m->decoder);
    }
    delete m;
}

// Locks the audio callback out for as long as it lives. Until the device is open there is no
// callback to keep out, so it holds device 0 and does nothing.
class SdlSoundMixer::Hold {
public:
    explicit Hold(const SdlSoundMixer& m) : device_(m.open_ ? m.device_ : 0) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~Hold() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    SDL_AudioDeviceID device_;
};

SdlSoundMixer::SdlSoundMixer(std::string soundsDir) : dir_(std::move(soundsDir)) {}

void SdlSoundMixer::openDevice() {
    if (tried_) return;
    // Set before anything can fail, so a machine without audio is tried, and logged, only once.
    tried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        debugLog().line(std::string("sound: no audio (") + SDL_GetError() + "); playing silently");
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = kFormat;
    want.channels = kChannels;
    want.samples = kBlock;
    want.userdata = this;
    want.callback = [](void* self, Uint8* out, int bytes) {
        // One channel of two-byte samples: 1024 bytes are 512 samples.
        static_cast<SdlSoundMixer*>(self)->mix(reinterpret_cast<std::int16_t*>(out), bytes / 2);
    };
    // With no changes allowed and no obtained format asked for, SDL converts for the hardware
    // itself and the callback keeps getting the format in `want`.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device_ == 0) {
        debugLog().line(std::string("sound: no audio device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // SDL opens a device paused; the callback starts running from here.
    SDL_PauseAudioDevice(device_, 0);
}

SdlSoundMixer::~SdlSoundMixer() {
    // A failed opening has already given the audio subsystem back, so there is nothing to close.
    if (!open_) return;
    // The device stops before what it plays goes.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Sums in 32 bits and clamps only at the end, so loud sounds that overlap saturate instead of
// wrapping round: 30000 + 10000 makes 40000 and is written as 32767.
void SdlSoundMixer::mix(std::int16_t* out, int count) {
    sum_.assign(static_cast<std::size_t>(count), 0);
    for (Voice& v : voices_) {
        if (!v.sound) continue;
        const std::vector<std::int16_t>& s = v.sound->samples;
        // The subtraction cannot go below zero: play() starts no empty sound, and a voice is freed
        // as soon as it reaches the end of its samples.
        const std::size_t n = std::min(s.size() - v.at, static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < n; ++i) sum_[i] += s[v.at + i] * volume_ / 128;
        v.at += n;
        if (v.at >= s.size()) v = {};
    }
    if (music_ && !musicPaused_) mixMusic(sum_.data(), count);
    for (int i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum_[static_cast<std::size_t>(i)],
                                                                    std::numeric_limits<std::int16_t>::min(),
                                                                    std::numeric_limits<std::int16_t>::max()));
}

// Takes what the stream has ready and, when that falls short, decodes another piece into it and
// tries again. With 512 samples wanted and 200 ready, the 200 are mixed and the loop goes on for
// the other 312.
void SdlSoundMixer::mixMusic(std::int32_t* mix, int count) {
    std::int16_t converted[kBlock];
    unsigned char decoded[4096];
    bool restarted = false;
    while (count > 0) {
        const int want = std::min<int>(count, kBlock);
        const int got = SDL_AudioStreamGet(music_->stream, converted, want * 2) / 2;
        for (int i = 0; i < got; ++i) mix[i] += converted[i] * musicVolume_ / 128;
        mix += got;
        count -= got;
        if (got == want) continue;
        std::size_t bytes = 0;
        const int status = mpg123_read(music_->decoder, decoded, sizeof decoded, &bytes);
        if (bytes > 0) SDL_AudioStreamPut(music_->stream, decoded, static_cast<int>(bytes));
        if (status == MPG123_DONE) {
            // Once round per block at most: a tune that gives nothing plays as silence.
            if (restarted || mpg123_seek(music_->decoder, 0, SEEK_SET) < 0) return;
            restarted = true;
        } else if (status != MPG123_OK && status != MPG123_NEW_FORMAT && bytes == 0) {
            // A failed read that gave no bytes ends the tune's part in this block; what was mixed
            // before it stays.
            return;
        }
    }
}

const SdlSoundMixer::Sound* SdlSoundMixer::load(const std::string& name) {
    if (auto it = sounds_.find(name); it != sounds_.end()) return it->second.get();
    // The entry is made before anything can fail, so a sound that does not load leaves a null that
    // the lookup above finds next time. The map holds pointers, so a Sound stays where it is when
    // others are added.
    std::unique_ptr<Sound>& slot = sounds_[name];
    const std::string path = dir_ + "/" + name + ".wav";
    SDL_AudioSpec wavFormat{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &wavFormat, &data, &length)) {
        debugLog().line("sound: " + path + " does not load (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, kFormat, kChannels, kRate) < 0) {
        debugLog().line("sound: " + path + " has a format that cannot be played (" + SDL_GetError() + ")");
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL_ConvertAudio works in place and may need len_mult times the input's length on the way,
    // so the buffer is made that large from the start.
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::copy(data, data + length, bytes.begin());
    SDL_FreeWAV(data);
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        debugLog().line("sound: " + path + " does not convert (" + SDL_GetError() + ")");
        return nullptr;
    }
    const std::size_t converted = static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    auto sound = std::make_unique<Sound>();
    // An odd last byte is dropped: 1001 bytes make 500 samples, and 1000 bytes are copied.
    sound->samples.resize(converted / 2);
    std::copy_n(bytes.data(), sound->samples.size() * 2, reinterpret_cast<Uint8*>(sound->samples.data()));
    slot = std::move(sound);
    return slot.get();
}

// The name is checked before the device is opened for it and before the callers build a file path
// from it.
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
    // Loading comes before the Hold: it may read a file, and the callback does not touch the map
    // of sounds.
    const Sound* s = load(sound);
    if (!s || s->samples.empty()) return;
    Hold hold(*this);
    // Every voice busy: the effect is dropped rather than cutting another one off.
    for (Voice& v : voices_)
        if (!v.sound) {
            v = {s, 0};
            return;
        }
}

void SdlSoundMixer::setVolume(double volume) {
    Hold hold(*this);
    // Applied as samples are mixed, so effects already sounding change too; 0.5 becomes 64 of 128.
    volume_ = scaled(volume);
}

void SdlSoundMixer::playMusic(const std::string& tune) {
    if (!readyFor(tune, "tune")) return;
    // A refused name has returned by now and leaves the old tune playing; a file that does not
    // open leaves no tune at all.
    stopMusic();
    const std::string path = dir_ + "/" + tune + ".mp3";
    std::unique_ptr<Music, MusicDeleter> music(new Music);
    int error = MPG123_OK;
    music->decoder = mpg123_new(nullptr, &error);
    long rate = 0;
    int channels = 0, encoding = 0;
    // The file's own rate and channels, as 16-bit samples; the stream converts them.
    const bool opened = music->decoder && mpg123_param(music->decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0) == MPG123_OK &&
                        mpg123_open(music->decoder, path.c_str()) == MPG123_OK &&
                        mpg123_getformat(music->decoder, &rate, &channels, &encoding) == MPG123_OK;
    if (!opened) {
        debugLog().line("sound: " + path + " does not load (" +
                        (music->decoder ? mpg123_strerror(music->decoder) : mpg123_plain_strerror(error)) + "); no music");
        return;
    }
    // Clears the decoder's list of output formats so that the next call leaves just one, the
    // format the stream is told to expect.
    mpg123_format_none(music->decoder);
    mpg123_format(music->decoder, rate, channels, MPG123_ENC_SIGNED_16);
    music->stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(channels), static_cast<int>(rate), kFormat,
                                       kChannels, kRate);
    if (!music->stream) {
        debugLog().line("sound: " + path + " cannot be played (" + SDL_GetError() + "); no music");
        return;
    }
    // Only the handover needs the lock; until here the callback cannot see the new tune.
    Hold hold(*this);
    music_ = std::move(music);
    musicPaused_ = false;
}

void SdlSoundMixer::setMusicVolume(double volume) {
    Hold hold(*this);
    musicVolume_ = scaled(volume);
}

void SdlSoundMixer::pauseMusic(bool paused) {
    Hold hold(*this);
    // While this is set the callback does not read the decoder, so the tune goes on later from
    // where it stopped.
    musicPaused_ = paused;
}

void SdlSoundMixer::stopMusic() {
    // Declared before the Hold and so destroyed after it: the device is unlocked first, and
    // closing the decoder does not hold up the callback.
    std::unique_ptr<Music, MusicDeleter> ending;
    Hold hold(*this);
    ending = std::move(music_);
}

void SdlSoundMixer::stopAll() {
    Hold hold(*this);
    // Frees the voices only; the loaded samples stay for the next play, and the tune goes on.
    voices_.fill({});
}

int SdlSoundMixer::voicesPlaying() const {
    Hold hold(*this);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound; }));
}

bool SdlSoundMixer::musicPlaying() const {
    Hold hold(*this);
    return music_ && !musicPaused_;
}

}  // namespace esc
