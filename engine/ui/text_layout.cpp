/*
 * Breaks a label's text into lines and places the pieces in its rectangle. Markup is parsed into
 * runs, the runs are split into words, and then wrapping and placing are repeated at falling font
 * sizes until the result fits or the lower limit is reached. Fragments refer to their run by
 * index, so the run list must stay unchanged through all the steps. Link lookup performs the same
 * layout again and tests a point against the placed boxes.
 */
#include "engine/ui/text_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

size_t codePoints(const std::string& utf8) {
    // Counts the bytes that do not continue a UTF-8 sequence (those not of the form 10xxxxxx), so
    // a two-byte letter counts once.
    return size_t(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (uint8_t(c) & 0xC0) != 0x80; }));
}

struct Fragment {
    size_t run;
    std::string text;
};

// A word and the spaces before it; a newline forces a break before the word.
struct Word {
    std::vector<Fragment> space;
    std::vector<Fragment> letters;
    bool breakBefore = false;
};

// Consecutive bytes of one run share a fragment, so a multi-byte character stays whole; a new
// fragment starts where the run changes.
void addTo(std::vector<Fragment>& list, size_t run, char c) {
    if (list.empty() || list.back().run != run) list.push_back({run, {}});
    list.back().text += c;
}

// Runs do not end words: in a<b>b</b> both letters form one word of two fragments. "a b\nc" gives
// "a", then "b" with a space before it, then "c" with a forced break. The list starts with one
// empty word so that there is a last one to add to.
std::vector<Word> splitWords(const std::vector<TextRun>& runs) {
    std::vector<Word> words(1);
    for (size_t r = 0; r < runs.size(); ++r) {
        for (char c : runs[r].text) {
            Word& w = words.back();
            if (c == '\n') {
                words.push_back({});
                words.back().breakBefore = true;
            } else if (c == ' ' || c == '\t') {
                if (!w.letters.empty()) words.push_back({});
                addTo(words.back().space, r, ' ');
            } else {
                // Tested before the hyphen is added, since afterwards the word has letters in
                // either case.
                const bool hyphenInWord = c == '-' && !w.letters.empty();
                addTo(w.letters, r, c);
                // A line may end after a word's hyphen ("Press-" / "conference"); a leading minus stays.
                if (hyphenInWord) words.push_back({});
            }
        }
    }
    return words;
}

struct Line {
    std::vector<Fragment> fragments;
    float width = 0;
};

struct Layout {
    std::vector<Line> lines;
    float maxWidth = 0;
};

Layout wrap(const std::vector<TextRun>& runs, const std::vector<Word>& words, float fontSize, bool bold,
            float limit, const TextMetrics& metrics) {
    auto measure = [&](const std::vector<Fragment>& list) {
        float w = 0;
        for (auto& f : list) w += metrics.width(f.text, fontSize, bold || runs[f.run].bold);
        return w;
    };
    Layout out;
    out.lines.emplace_back();
    for (auto& word : words) {
        // The break comes before the check for letters, so consecutive newlines still produce
        // blank lines that count towards the height.
        if (word.breakBefore) out.lines.emplace_back();
        if (word.letters.empty()) continue;  // spaces at the end of a line take no room
        Line* line = &out.lines.back();
        float wordWidth = measure(word.letters);
        // The first word of a line goes in whatever its width, so a word longer than the limit
        // sticks out and makes the layout not fit. Spaces before it are dropped.
        if (line->fragments.empty()) {
            // With a limit of 100, a line of 60, a space of 10 and a word of 40 make 110, so the
            // word starts a new line of width 40 and its space is dropped.
            line->width = wordWidth;
        } else if (float spaceWidth = measure(word.space); line->width + spaceWidth + wordWidth > limit) {
            out.lines.emplace_back();
            // Fetched again because growing the list may have moved the lines in memory.
            line = &out.lines.back();
            line->width = wordWidth;
        } else {
            line->fragments.insert(line->fragments.end(), word.space.begin(), word.space.end());
            line->width += spaceWidth + wordWidth;
        }
        line->fragments.insert(line->fragments.end(), word.letters.begin(), word.letters.end());
    }
    for (auto& l : out.lines) out.maxWidth = std::max(out.maxWidth, l.width);
    return out;
}

TextLayoutResult place(const Text& label, const std::vector<TextRun>& runs, const Layout& layout, float fontSize,
                       const Rect& rect, const TextMetrics& metrics) {
    TextLayoutResult result;
    result.fontSize = fontSize;
    float lineHeight = metrics.lineHeight(fontSize);
    float height = lineHeight * float(layout.lines.size());
    // Allows for float rounding, so text that exactly fills the rectangle is not rejected.
    const float slack = 1e-3f;
    result.fits = height <= rect.size().y + slack && layout.maxWidth <= rect.size().x + slack;
    // Lines run downwards from this top edge. Centred text that is too tall spills over the top
    // and the bottom equally.
    float top = label.verticalCenter ? rect.center().y + height * 0.5f : rect.max.y;
    for (size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        float x = label.align == TextAlign::Left    ? rect.min.x
                  : label.align == TextAlign::Right ? rect.max.x - line.width
                                                    : rect.center().x - line.width * 0.5f;
        // Worked out once per line, so its pieces carry the identical top edge; the exact
        // comparison below relies on that to tell lines apart.
        float yTop = top - lineHeight * float(i);
        for (auto& f : line.fragments) {
            const TextRun& source = runs[f.run];
            float w = metrics.width(f.text, fontSize, label.bold || source.bold);
            bool sameRun = !result.pieces.empty() && result.pieces.back().box.max.y == yTop &&
                           result.pieces.back().run.link == source.link && result.pieces.back().run.bold == source.bold &&
                           result.pieces.back().run.color == source.color;
            if (sameRun) {
                result.pieces.back().run.text += f.text;
                result.pieces.back().box.max.x += w;
            } else {
                PlacedRun piece;
                piece.run = source;
                piece.run.text = f.text;
                piece.run.bold = label.bold || source.bold;
                piece.box = {{x, yTop - lineHeight}, {x + w, yTop}};
                result.pieces.push_back(std::move(piece));
            }
            x += w;
        }
    }
    return result;
}

}  // namespace

float FixedTextMetrics::width(const std::string& utf8, float fontSize, bool) const {
    // Three code points at size 20 are 3 * 0.5 * 20 = 30 wide; bold makes no difference.
    return float(codePoints(utf8)) * 0.5f * fontSize;
}

TextLayoutResult layoutText(const Text& label, const Rect& rect, const TextMetrics& metrics, float scale) {
    std::vector<TextRun> runs;
    if (label.richText)
        runs = parseRichText(label.text);
    else
        runs.push_back({label.text, false, std::nullopt, ""});
    auto words = splitWords(runs);
    float limit = rect.size().x;
    // Each size is wrapped anew, because the word widths and with them the line breaks change with
    // the font size.
    auto layoutAt = [&](float size) {
        return place(label, runs, wrap(runs, words, size, label.bold, limit, metrics), size, rect, metrics);
    };
    // Tries `high`, then the whole sizes below it: a larger text scale never ends on a smaller size than
    // the normal one would (32.5 steps to 32, not to 31.5 ... 23.5 where 24 fits).
    auto largestFitting = [&](float high, float low) {
        for (float size = high; size > low; size = std::ceil(size) - 1.0f) {
            auto result = layoutAt(size);
            if (result.fits) return result;
        }
        // The lowest size is returned whether it fits or not; the result's fits flag tells which.
        // From 20 down to 18 the sizes tried are 20, 19 and 18.
        return layoutAt(low);
    };
    if (!label.autoSize) {
        if (scale <= 1.0f) return layoutAt(label.fontSize);
        // A label of size 48 at scale 1.5 starts at 72 and falls back no further than 48.
        return largestFitting(label.fontSize * scale, label.fontSize);
    }
    // Just the upper limit grows with the scale, and a scale below 1 counts as 1. The lower limit
    // is capped at the unscaled maximum in case the two settings are reversed.
    return largestFitting(label.fontSizeMax * std::max(scale, 1.0f), std::min(label.fontSizeMin, label.fontSizeMax));
}

float textScaleOf(const GameObject& object) {
    float scale = 1.0f;
    // The walk does not stop at the first canvas: each one further up overwrites the scale, so the
    // outermost decides.
    for (const GameObject* o = &object; o; o = o->transform().parent().get())
        if (auto* canvas = o->GetComponent<Canvas>()) scale = canvas->textScale;
    return scale;
}

std::string findLinkAt(const Text& label, glm::vec2 screenPosition, const Camera& camera, const TextMetrics& metrics) {
    auto* rt = label.rectTransform();
    if (!rt) return "";
    glm::vec3 world = camera.ScreenToWorldPoint({screenPosition, 0.0f});
    // The boxes are in the label's local units, so the point is taken from screen to world to
    // local. Where two boxes share an edge, the earlier link wins.
    glm::vec2 local{label.transform().inverseTransformPoint(world)};
    for (auto& piece : layoutText(label, rt->rect(), metrics, textScaleOf(label.gameObject())).pieces)
        if (!piece.run.link.empty() && piece.box.contains(local)) return piece.run.link;
    return "";
}

}  // namespace eng
