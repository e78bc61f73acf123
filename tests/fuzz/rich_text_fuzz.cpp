// Any text as rich-text markup: parsing and laying it out never crash, and the runs keep their shape.
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string markup(reinterpret_cast<const char*>(data), size);
    const std::vector<eng::TextRun> runs = eng::parseRichText(markup);
    size_t total = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].text.empty()) __builtin_trap();  // an empty run draws nothing and breaks link hit boxes
        if (i > 0 && runs[i].bold == runs[i - 1].bold && runs[i].color == runs[i - 1].color &&
            runs[i].link == runs[i - 1].link)
            __builtin_trap();  // neighbours with one style belong in one run
        total += runs[i].text.size();
    }
    if (total > markup.size()) __builtin_trap();  // markup is only ever taken away
    if (markup.find('<') == std::string::npos && eng::plainText(markup) != markup) __builtin_trap();

    eng::Text label;
    label.text = markup;
    label.autoSize = size % 2 == 0;
    eng::FixedTextMetrics metrics;
    eng::TextLayoutResult laid = eng::layoutText(label, {{-200, -100}, {200, 100}}, metrics);
    for (const auto& piece : laid.pieces)
        if (!(piece.box.min.x <= piece.box.max.x) || !(piece.box.min.y <= piece.box.max.y)) __builtin_trap();
    return 0;
}
