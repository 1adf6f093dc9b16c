// crease-stage-pictures: rasterises the level pictures at build time with
// librsvg (rsvg-convert), so the game itself never parses an SVG.
//   crease-stage-pictures LEVELS_JSON CLIPART_DIR RSVG_CONVERT OUT_DIR [WIDTHS]
// For each level: the clip art drawn into the layout box gives the motif's
// outline, from which its place on the finished picture follows (see
// content/motif_layout.h); then, for each staged width, librsvg draws the
// clip art at exactly that place and size on a transparent sheet-sized page.
// WIDTHS ("240,1200") stages those instead of the desktop's (for a build that
// ships its own widths).
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/finished_picture.h"
#include "content/level_pack.h"
#include "content/staged_pictures.h"
#include "engine/media.h"
#include "platform/backends.h"

using namespace crease::content;
namespace fs = std::filesystem;

namespace {

struct Paths {
    std::string clipart, rsvg, out;
    std::vector<int> widths;
};

std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

bool Run(const std::string& command, std::string* error) {
    if (std::system(command.c_str()) == 0) return true;
    *error = "failed: " + command;
    return false;
}

std::mutex g_codec;  // one decode at a time

bool Stage(const LevelEntry& e, SheetSize sheet, const Paths& paths, std::string* error) {
    const std::string svg = paths.clipart + "/" + e.svg;
    const std::string layoutFile = paths.out + "/" + StagedLayerFile(e, 0) + ".layout.png";
    fs::create_directories(fs::path(layoutFile).parent_path());
    if (!Run(Quoted(paths.rsvg) + " --keep-aspect-ratio --width " +
                 std::to_string(kLayoutBoxWidth) + " --height " +
                 std::to_string(kLayoutBoxHeight) + " --output " + Quoted(layoutFile) + " " +
                 Quoted(svg),
             error))
        return false;
    std::optional<engine::Image> motif;
    {
        std::lock_guard lock(g_codec);
        motif = engine::Media::Codec()->LoadFile(layoutFile, 0, error);
    }
    fs::remove(layoutFile);
    if (!motif) return false;
    for (int width : paths.widths) {
        const int height = static_cast<int>(std::lround(width * sheet.H / sheet.W));
        const MotifRect r = MotifRectOnPicture(e, sheet, *motif, width);
        const std::string out = paths.out + "/" + StagedLayerFile(e, width);
        if (!Run(Quoted(paths.rsvg) + " --page-width " + std::to_string(width) +
                     " --page-height " + std::to_string(height) + " --left " +
                     std::to_string(r.x) + " --top " + std::to_string(r.y) + " --width " +
                     std::to_string(r.width) + " --height " + std::to_string(r.height) +
                     " --output " + Quoted(out) + " " + Quoted(svg),
                 error))
            return false;
        // Some clip art draws past its own canvas: keep only the motif's box,
        // as a drawing of the motif alone would.
        std::lock_guard lock(g_codec);
        auto page = engine::Media::Codec()->LoadFile(out, 0, error);
        if (!page) return false;
        for (int y = 0; y < page->height; ++y)
            for (int x = 0; x < page->width; ++x)
                if (x < r.x || y < r.y || x >= r.x + r.width || y >= r.y + r.height)
                    std::fill_n(&page->rgba[(static_cast<size_t>(y) * page->width + x) * 4], 4, 0);
        if (!engine::Media::Codec()->SavePng(*page, out, error)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> widths(kStagedPictureWidths.begin(), kStagedPictureWidths.end());
    if (argc == 6) {
        widths.clear();
        for (const char* p = argv[5]; *p;) {
            char* end = nullptr;
            const long w = std::strtol(p, &end, 10);
            if (end == p || w < 16 || w > 4096 || (*end && *end != ',')) {
                widths.clear();
                break;
            }
            widths.push_back(static_cast<int>(w));
            p = *end ? end + 1 : end;
        }
    }
    if ((argc != 5 && argc != 6) || widths.empty()) {
        std::fputs(
            "usage: crease-stage-pictures LEVELS_JSON CLIPART_DIR RSVG_CONVERT OUT_DIR [WIDTHS]\n",
            stderr);
        return 2;
    }
    const LoadResult pack = LoadLevelPack(argv[1], 0);
    if (!pack.ok()) {
        for (const std::string& p : pack.errors) std::fprintf(stderr, "%s\n", p.c_str());
        return 1;
    }
    const Paths paths{argv[2], argv[3], argv[4], widths};
    // The picture decoder comes with the services, which want a data folder of their own.
    const fs::path data = fs::temp_directory_path() /
                          ("crease-stage-pictures-" + std::to_string(getpid()));
    auto services = platform::CreateServices({data.string(), true});
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::mutex report;
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&] {
            for (size_t i = next++; i < pack.pack->levels.size(); i = next++) {
                const LevelEntry& e = pack.pack->levels[i];
                if (e.svg.empty()) continue;
                std::string error;
                if (!Stage(e, pack.pack->sheet, paths, &error)) {
                    std::lock_guard lock(report);
                    std::fprintf(stderr, "level %d: %s\n", e.level, error.c_str());
                    failed = true;
                }
            }
        });
    for (std::thread& w : workers) w.join();
    services.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
    return failed ? 1 : 0;
}
