/*
 * Captures the finished frame, writes it as a PNG to the cache directory and hands that file to
 * the installed share provider together with the store address. The capture runs as a routine
 * because it has to wait for the end of the frame. Rating opens the same address directly.
 */
#include "services/zk_so.h"

#include <filesystem>
#include <fstream>

#include "engine/file_access.h"
#include "engine/log.h"
#include "engine/media.h"
#include "engine/services.h"
#include "services/provider_registry.h"
#include "services/singleton.h"

namespace services {
namespace {

// Replaced whole through a new file, so a link planted at the name is
// replaced, never written through.
bool WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                    std::string* why) {
    return engine::ReplaceFile(path.string(), std::string(bytes.begin(), bytes.end()), why);
}

}  // namespace

ZKSO* ZKSO::instance = nullptr;

// Repeats OnDestroy() harmlessly: the instance is cleared only while it still points at this
// object.
ZKSO::~ZKSO() {
    UnregisterSingleton(this);
}
void ZKSO::Awake() {
    RegisterSingleton(this);
}
void ZKSO::OnDestroy() {
    UnregisterSingleton(this);
}

void ZKSO::Share() {
    StartRoutine(CaptureAndShare());
}

void ZKSO::Rate() {
    engine::CurrentPlatform().OpenURL(url);
}

// Each failure is logged and ends the routine before the share sheet is reached.
engine::Routine ZKSO::CaptureAndShare() {
    co_await engine::WaitEndOfFrame();  // everything of this frame has been drawn

    engine::Image screen = engine::Media::CaptureScreen();
    if (screen.empty()) {
        engine::Log::Error("Share: the screen could not be read back");
        co_return;
    }
    engine::ImageCodec* codec = engine::Media::Codec();
    if (!codec) {
        engine::Log::Error("Share: no picture encoder installed");
        co_return;
    }
    const std::vector<std::uint8_t> png = codec->EncodePng(screen, engine::PngChannels::Rgb);  // 24-bit, no transparency
    // Releases the raw pixels before the file work, as only the encoded bytes are needed from here
    // on.
    screen = engine::Image{};  // done with the pixels

    const std::filesystem::path dir = engine::CurrentPlatform().CacheDirectory();
    std::string why;
    engine::MakePrivateDirectory(dir.string(), &why);
    const std::filesystem::path file = dir / kSharedImageName;
    // An empty encoding is caught first, so it never replaces an earlier picture under this name.
    if (png.empty() || !WriteWholeFile(file, png, &why)) {
        engine::Log::Error("Share: could not write " + file.string() +
                           (why.empty() ? std::string() : " (" + why + ")"));
        co_return;
    }
    // Having no provider is not an error: the picture stays on disk and the log says where.
    if (ShareProvider* sheet = Current().share)
        sheet->Share(file.string(), kShareSubject, url);
    else
        engine::Log::Info("Shared picture saved to " + file.string());
}

}  // namespace services
