// Any bytes given as a shared puzzle's file are refused, read as a plain
// picture, or read as a puzzle whose answer fits the sheet; nothing else.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "puzzle_file/shared_puzzle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const puzzle_file::Inspected in = puzzle_file::InspectFile(bytes);
    if (!in.refusal.empty()) return 0;
    if (in.reason.empty() == !in.text) std::abort();  // a text, or a reason there is none
    // The pixels a decoder would give, grey, for the small sizes the seeds declare.
    if (in.width > 64 || in.height > 64) return 0;
    generator::Pixels pixels(in.width, in.height);
    const puzzle_file::Opened opened = puzzle_file::OpenPuzzle(in, pixels, {});
    if (opened.puzzle ? !generator::GeometryProblem(opened.puzzle->definition, {}).empty() : opened.reason.empty())
        std::abort();
    return 0;
}
