#pragma once
#include "engine/ui/text_layout.h"

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace eng {

// Where a font family's regular or bold face lies: looked up in the standard Debian font folder, else asked
// of fontconfig. None when neither has it.
std::optional<std::filesystem::path> findFontFile(const std::string& family, bool bold);

// DejaVu Sans and DejaVu Sans Bold (Cyrillic included), opened at the pixel sizes asked for.
class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    // False when a face could not be found (logged); such text is then not drawn.
    bool ok() const { return !regularBytes_.empty() && !boldBytes_.empty(); }
    // The face at a pixel size (1..512), or null.
    TTF_Font* at(bool bold, int pixels);

private:
    std::filesystem::path regular_, bold_;
    std::string regularBytes_, boldBytes_;  // the font files, which the open faces read from
    std::map<std::pair<bool, int>, TTF_Font*> open_;
};

// Measures text with the real font: sizes scale linearly from one reference size.
class SdlTextMetrics : public TextMetrics {
public:
    explicit SdlTextMetrics(Fonts& fonts) : fonts_(fonts) {}
    float width(const std::string& utf8, float fontSize, bool bold) const override;
    float lineHeight(float fontSize) const override;

private:
    static constexpr int kReference = 100;
    Fonts& fonts_;
    mutable std::unordered_map<std::string, int> widths_;  // reference widths, key: bold flag + text
};

}  // namespace eng
