// Picture files through SDL_image: PNG, JPEG and SVG in, PNG out.
#pragma once

#include <thread>

#include "engine/media.h"

namespace platform {

class SdlImageCodec : public engine::ImageCodec {
  public:
    SdlImageCodec();
    ~SdlImageCodec() override;
    std::optional<engine::Image> LoadFile(const std::string& path, int widthHint,
                                          std::string* error) override;
    std::optional<engine::Image> Decode(const std::vector<std::uint8_t>& bytes,
                                        std::string* error) override;
    bool SavePng(const engine::Image& image, const std::string& path, std::string* error) override;
    std::vector<std::uint8_t> EncodePng(const engine::Image& image,
                                        engine::PngChannels channels) override;
    std::vector<std::uint8_t> EncodeJpeg(const engine::Image& image, int quality) override;

  private:
    std::thread::id owner_;  // the thread that made the codec
};

}  // namespace platform
