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
        std::string error;
        audio_ = SdlAudioDevice::Open(options.quietAudio, &error);
        if (!audio_) engine::Log::Warning("sound is off: " + error);
        engine::Media::SetImageCodec(&codec_);
        engine::Media::SetTextRasterizer(&text_);
        engine::Audio::SetDevice(audio_.get());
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
    engine::AudioDevice* audio() override { return audio_.get(); }
    engine::Platform& platform() override { return platform_; }

  private:
    SdlImageCodec codec_;
    SdlTextRasterizer text_;
    std::unique_ptr<SdlAudioDevice> audio_;
    DesktopPlatform platform_;
};

}  // namespace

std::unique_ptr<Services> CreateServices(const ServicesOptions& options) {
    return std::make_unique<SdlServices>(options);
}

Directories DescribeDirectories(const std::string& dataDir) {
    Directories d;
    d.data = dataDir.empty()
                 ? DefaultDataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))
                 : dataDir;
    // A run with its own data directory keeps its window file there too.
    d.config = dataDir.empty()
                   ? DefaultConfigDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"))
                   : dataDir;
    d.cache = DefaultCacheDirectory(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
    return d;
}

std::string ResolveDataDirectory(const std::string& dataDir) {
    return DesktopPlatform(dataDir).DataDirectory();
}

void Shutdown() {
    SDL_Quit();
}

}  // namespace platform
