// The machine services, installed as the engine's for as long as they live.
#include <SDL.h>
#include <cstdlib>

#include <memory>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/media.h"
#include "engine/services.h"
#include "platform/backends.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/deferred_audio_device.h"
#include "platform/sdl/desktop_platform.h"
#include "platform/sdl/image_codec.h"
#include "platform/sdl/text_rasterizer.h"

namespace platform {
namespace {

class SdlServices : public Services {
  public:
    explicit SdlServices(const ServicesOptions& options) : platform_(options.dataDir) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_Init(0);
#ifdef __EMSCRIPTEN__
        // The page's sound (Web Audio) is reached from the page's own thread
        // only, and opens at once: no background probe.
        if (!options.openAudio && !options.quietAudio) {
            std::string error;
            silent_ = SdlAudioDevice::OpenSoundCard(&error);
            if (!silent_) engine::Log::Warning("sound is off: " + error);
            audio_ = silent_.get();
        } else
#endif
        if (options.openAudio || !options.quietAudio) {
            // The probe for a sound card (PulseAudio, then ALSA, then the
            // silent driver) takes longer than the rest of the start, so it
            // runs on a worker while this thread draws the first frames.
            // In SDL 2 that is safe once the main thread is done setting SDL
            // up: the audio subsystem keeps its own state; its start also
            // counts a user of the events subsystem, which the back end
            // started on this thread before (see ServicesOptions), so the
            // worker only adds to that count; and hints, kept in a list
            // without a lock, are only read there. Opening on the main thread
            // after the first frame instead would still stall a frame for
            // the whole probe (about 150 ms here). No driver at all is
            // retried with the silent one on this thread: that sets a hint.
            AudioDeviceOpener open = options.openAudio;
            if (!open)
                open = [](std::string* error) {
                    auto device = SdlAudioDevice::OpenSoundCard(error);
                    // SDL keeps per-thread data (its error text) that only its
                    // own threads free when they end.
                    SDL_TLSCleanup();
                    return device;
                };
            deferred_ = std::make_unique<DeferredAudioDevice>(
                std::move(open), options.openAudio ? AudioDeviceOpener() : OpenSilent);
            audio_ = deferred_.get();
        } else {
            std::string error;
            silent_ = SdlAudioDevice::OpenSilent(&error);
            if (!silent_) engine::Log::Warning("sound is off: " + error);
            audio_ = silent_.get();
        }
        engine::Media::SetImageCodec(&codec_);
        engine::Media::SetTextRasterizer(&text_);
        engine::Audio::SetDevice(audio_);
        engine::SetPlatform(&platform_);
    }
    ~SdlServices() override {
        engine::SetPlatform(nullptr);
        engine::Audio::SetDevice(nullptr);
        engine::Media::SetTextRasterizer(nullptr);
        engine::Media::SetImageCodec(nullptr);
    }

    engine::ImageCodec& codec() override { return codec_; }
    engine::TextRasterizer& text() override { return text_; }
    engine::AudioDevice* audio() override { return audio_; }
    engine::Platform& platform() override { return platform_; }
    void Poll() override {
        if (deferred_) deferred_->Poll();
    }
    bool audioSettled() const override { return !deferred_ || deferred_->settled(); }
    bool audioOpenEnded() const override { return !deferred_ || deferred_->openEnded(); }

  private:
    static std::unique_ptr<engine::AudioDevice> OpenSilent(std::string* error) {
        return SdlAudioDevice::OpenSilent(error);
    }

    SdlImageCodec codec_;
    SdlTextRasterizer text_;
    // One of the two: the device opening in the background, or the silent one.
    std::unique_ptr<DeferredAudioDevice> deferred_;
    std::unique_ptr<SdlAudioDevice> silent_;
    engine::AudioDevice* audio_ = nullptr;
    DesktopPlatform platform_;
};

}  // namespace

std::unique_ptr<Services> CreateServices(const ServicesOptions& options) {
    return std::make_unique<SdlServices>(options);
}

Directories DescribeDirectories(const std::string& dataDir) {
    Directories d;
    const std::string home = HomeDirectory();
    d.data = dataDir.empty() ? DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), home.c_str())
                             : dataDir;
    // A run with its own data directory keeps its window file there too.
    d.config = dataDir.empty()
                   ? DefaultConfigDirectory(std::getenv("XDG_CONFIG_HOME"), home.c_str())
                   : dataDir;
    d.cache = DefaultCacheDirectory(std::getenv("XDG_CACHE_HOME"), home.c_str());
    return d;
}

std::string ResolveDataDirectory(const std::string& dataDir) {
    return DesktopPlatform(dataDir).DataDirectory();
}

void Shutdown() {
    SDL_Quit();
}

}  // namespace platform
