// crease-levels: checks the level pack and draws contact sheets of its pictures.
//   crease-levels validate [--assets DIR]
//   crease-levels contact-sheet OUT.png [--finished] [--assets DIR]
#include <chrono>
#include <filesystem>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/tools/private_folder.h"
#include "content/asset_paths.h"
#include "content/finished_picture.h"
#include "content/level_picture.h"
#include "content/staged_pictures.h"
#include "engine/media.h"
#include "engine/ui/font_catalogue.h"
#include "platform/backends.h"

using namespace crease::content;

namespace {

// Passed to the loader by validate only; the contact sheet passes 0 and draws as many levels as
// the pack holds.
constexpr int kLevelCount = 60;

// Goes to standard error after a wrong call and to standard output, with more text, for --help.
constexpr const char* kUsage =
    "usage: crease-levels validate [--assets DIR]\n"
    "       crease-levels contact-sheet OUT.png [--finished] [--assets DIR]\n"
    "       crease-levels --help | --version\n";

// Exit code 2 marks a wrong command line, as against 1 for a command that ran and failed.
int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

// --help and --version write to standard output; a failed write is an error.
int Print(const std::string& text) {
    // fputs may only fill a buffer, so the flush is what reveals a full disk or a closed pipe.
    const bool ok = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    return ok ? 0 : 1;
}

// The largest staged picture layer the pack may hold: the biggest today is
// far below it, and one past it would cost a level start tens of milliseconds.
constexpr std::uintmax_t kHeaviestPictureFile = 2 * 1024 * 1024;

// Collects every problem before printing, so one run shows all that has to be mended. The loader's
// own errors come first; if it returned no pack, they are all there is. Any problem makes the exit
// code 1.
int Validate(const std::string& assets) {
    const LoadResult r = LoadLevelPack(assets + "/levels.json", kLevelCount);
    std::vector<std::string> problems = r.errors;
    if (r.pack) {
        for (const LevelEntry& e : r.pack->levels) {
            // A level without an svg has no staged layers to look for.
            if (e.svg.empty()) continue;
            for (int width : kStagedPictureWidths) {
                const std::string file = StagedLayerFile(e, width);
                std::string error;
                const std::string path = assets + "/pictures/" + file;
                auto img = engine::Media::Codec()->LoadFile(path, 0, &error);
                // A heavy file is a slow level start on every machine; judged by
                // its size, not by a clock that a busy machine slows down.
                std::error_code sizeError;
                // The error_code form does not throw when the file is missing. The size is judged
                // further down only if it could be read; a missing file is reported through the
                // failed load instead.
                const auto bytes = std::filesystem::file_size(path, sizeError);
                // The height follows from the sheet's proportions: with W 3 and H 4, a picture 540
                // wide must be 720 high.
                const int height =
                    static_cast<int>(std::lround(width * r.pack->sheet.H / r.pack->sheet.W));
                const std::string where = "level " + std::to_string(e.level) + ": " + file + ": ";
                // One problem at most is noted per file, the most basic first: it does not load,
                // then it has the wrong dimensions, then it is too heavy.
                if (!img)
                    problems.push_back(where + error);
                else if (img->width != width || img->height != height)
                    problems.push_back(where + "is not " + std::to_string(width) + " x " +
                                       std::to_string(height) + " pixels");
                else if (!sizeError && bytes > kHeaviestPictureFile)
                    problems.push_back(where + "is too heavy (" + std::to_string(bytes / 1024) +
                                       " KB, at most " +
                                       std::to_string(kHeaviestPictureFile / 1024) + " KB)");
            }
        }
    }
    for (const std::string& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
    if (!problems.empty()) return 1;
    std::printf("%d levels, all valid\n", kLevelCount);
    return 0;
}

// Draws the levels in pack order into one grid, each with its number and keyword below. The first
// level that cannot be composed ends the run with 1, before any file is written.
int ContactSheet(const std::string& assets, const std::string& out, bool finished) {
    const LoadResult r = LoadLevelPack(assets + "/levels.json", 0);
    if (!r.pack) {
        for (const std::string& p : r.errors) std::fprintf(stderr, "%s\n", p.c_str());
        return 1;
    }
    // Pixel sizes of the grid. A picture is 192 by 256, so columns are 192 + 12 = 204 apart and
    // rows 256 + 34 + 12 = 302 apart. With 60 levels the sheet is 10 * 204 + 12 = 2052 wide and 6
    // * 302 + 12 = 1824 high.
    constexpr int kCols = 10, kCell = 192, kPad = 12, kLabel = 34;
    const int cellH = kCell * 4 / 3;
    // Rounds up, so a part-filled last row gets its space: 60 levels need 6 rows, 61 need 7.
    const int rows = (static_cast<int>(r.pack->levels.size()) + kCols - 1) / kCols;
    engine::Image sheet(kCols * (kCell + kPad) + kPad, rows * (cellH + kLabel + kPad) + kPad,
                        engine::Color::FromRGB(90, 84, 78));
    const engine::FontFace font = engine::ui::CataloguedFace(engine::ui::FontRole::LatinBold);
    std::vector<double> times;
    for (size_t i = 0; i < r.pack->levels.size(); ++i) {
        const LevelEntry& e = r.pack->levels[i];
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        // Composed at twice the cell's width, 384 pixels, and shrunk when it is placed.
        auto g = ComposeFinishedPicture(e, r.pack->sheet, assets + "/pictures", kCell * 2, &error);
        if (!g) {
            std::fprintf(stderr, "level %d: %s\n", e.level, error.c_str());
            return 1;
        }
        engine::Image shown = *g;
        // The finished picture is needed in both modes, since the printed sheet is made from it
        // together with the level's answer and decoy.
        if (!finished)
            shown =
                ComposeLevelPictures(*g, r.pack->sheet, e.Answer(), e.decoy, kPaperBack, kCell * 2)
                    .printed;
        // The clock stops here, so the times cover composing only and leave out shrinking, labels
        // and saving.
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        // Column and row come from the index: index 23 is column 3, row 2, so x = 12 + 3 * 204 =
        // 624 and y = 12 + 2 * 302 = 616.
        const int x = kPad + static_cast<int>(i % kCols) * (kCell + kPad);
        const int y = kPad + static_cast<int>(i / kCols) * (cellH + kLabel + kPad);
        engine::BlitOver(sheet, engine::Resized(shown, kCell, cellH), x, y);
        const std::string label = std::to_string(e.level) + " " + e.keyword;
        engine::BlitOver(sheet, engine::Media::Text()->RenderLine(font, 22, label), x + 4,
                         y + cellH + 4);
    }
    std::string error;
    if (!engine::Media::Codec()->SavePng(sheet, out, &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    double total = 0, worst = 0;
    for (double t : times) total += t, worst = std::max(worst, t);
    std::printf("wrote %s: %zu levels, %.1f ms per level on average, worst %.1f ms (at %d px)\n",
                out.c_str(), times.size(), total / times.size(), worst, kCell * 2);
    return 0;
}

}  // namespace

// Answers help and version before looking for assets or creating services, so both work on a
// machine that has neither. The rest of the command line is read in full before any work starts.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    if (args[0] == "--help" || args[0] == "-h")
        return Print(std::string(kUsage) +
                     "\nChecks the level pack (validate: every level and picture loads) or draws\n"
                     "all 60 pictures, printed or --finished, into one PNG (contact-sheet).\n"
                     "The assets are found as the game finds them (--assets, CREASE_ASSETS,\n"
                     "beside the program, the installed data folder).\n");
    if (args[0] == "--version") return Print("crease-levels " CREASE_VERSION "\n");
    std::string assetsOverride, out;
    bool finished = false;
    const std::string command = args[0];
    for (size_t i = 1; i < args.size(); ++i) {
        // An --assets at the very end has no value, fails this test and falls through to Usage,
        // because a word starting with "--" is not taken as the output name. A second plain word
        // is refused as well.
        if (args[i] == "--assets" && i + 1 < args.size())
            assetsOverride = args[++i];
        else if (args[i] == "--finished")
            finished = true;
        else if (out.empty() && args[i].rfind("--", 0) != 0)
            out = args[i];
        else
            return Usage();
    }
    const std::string assets = FindAssetDirectory(assetsOverride);
    if (assets.empty()) {
        std::fputs("crease-levels: cannot find the game's assets (levels.json)\n", stderr);
        return 1;
    }
    // The services want a data folder; this run's is its own, gone at exit.
    const crease::tools::PrivateFolder data("crease-levels");
    // An empty path is how the folder reports that it could not be made.
    if (data.path().empty()) {
        std::fputs("crease-levels: cannot make a temporary folder\n", stderr);
        return 1;
    }
    // Declared after `data`, so the services are destroyed before their folder goes. The variable
    // must stay alive until the command returns.
    auto services = platform::CreateServices({data.path(), true});
    // validate refuses an output name and contact-sheet demands one; an unknown command also ends
    // in Usage.
    if (command == "validate" && out.empty()) return Validate(assets);
    if (command == "contact-sheet" && !out.empty()) return ContactSheet(assets, out, finished);
    return Usage();
}
