#include "engine/sdl/fonts.h"

#include "engine/core/log.h"
#include "engine/core/plain_file.h"

#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <fstream>
#include <iterator>

namespace eng {
namespace {

#ifdef __EMSCRIPTEN__
// The web build packs the fonts with the content.
constexpr const char* kDebianFontDir = "/fonts";

std::optional<std::filesystem::path> askFontconfig(const std::string&, bool) { return std::nullopt; }
#else
// The standard Debian folder of fonts-dejavu-core, used when fontconfig has no answer.
constexpr const char* kDebianFontDir = "/usr/share/fonts/truetype/dejavu";

std::optional<std::filesystem::path> askFontconfig(const std::string& family, bool bold) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::optional<std::filesystem::path> found;
    FcChar8* file = nullptr;
    FcChar8* matchedFamily = nullptr;
    // fontconfig always answers with something; take it only when it is the family asked for.
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
        family == reinterpret_cast<const char*>(matchedFamily))
        found = std::filesystem::path(reinterpret_cast<const char*>(file));
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return found;
}
#endif

}  // namespace

std::optional<std::filesystem::path> findFontFile(const std::string& family, bool bold) {
    // The standard folder first: starting fontconfig reads its whole configuration, 10-20 ms of start-up.
    std::string name = family;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    auto p = std::filesystem::path(kDebianFontDir) / (name + (bold ? "-Bold.ttf" : ".ttf"));
    if (std::filesystem::exists(p)) return p;
    if (auto found = askFontconfig(family, bold); found && std::filesystem::exists(*found)) return found;
    return std::nullopt;
}

Fonts::Fonts() {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        log::error("Cannot start the font renderer: {}; texts are not drawn", TTF_GetError());
        return;
    }
    auto regular = findFontFile("DejaVu Sans", false);
    auto bold = findFontFile("DejaVu Sans", true);
    if (!regular || !bold) {
        log::error("The DejaVu Sans fonts are missing; install the package fonts-dejavu-core. Texts are not drawn");
        return;
    }
    // Kept in memory: every pixel size opens the face anew, and reading it from disk each time costs
    // several times as much as parsing it.
    auto read = [](const std::filesystem::path& file) {
        std::string problem;
        return files::readText(file, 64 << 20, problem).value_or(std::string());
    };
    regularBytes_ = read(*regular);
    boldBytes_ = read(*bold);
    if (!ok()) {
        log::error("Cannot read the font {} or {}; texts are not drawn", regular->string(), bold->string());
        return;
    }
    regular_ = *regular;
    bold_ = *bold;
}

Fonts::~Fonts() {
    for (auto& [key, font] : open_) TTF_CloseFont(font);
}

TTF_Font* Fonts::at(bool bold, int pixels) {
    if (!ok()) return nullptr;
    pixels = std::clamp(pixels, 1, 512);
    auto key = std::make_pair(bold, pixels);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    const std::string& bytes = bold ? boldBytes_ : regularBytes_;
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, pixels);
    if (!font) log::error("Cannot open the font {}: {}", (bold ? bold_ : regular_).string(), TTF_GetError());
    // Unhinted: the face's hinting programs run at every size opened, which holds the first frame back
    // (on a page most), and at a phone's text sizes the smoothed outlines are as crisp without them.
    else TTF_SetFontHinting(font, TTF_HINTING_NONE);
    return open_[key] = font;
}

float SdlTextMetrics::width(const std::string& utf8, float fontSize, bool bold) const {
    std::string key = (bold ? "b" : "r") + utf8;
    auto it = widths_.find(key);
    if (it == widths_.end()) {
        int w = 0;
        if (TTF_Font* f = fonts_.at(bold, kReference)) TTF_SizeUTF8(f, utf8.c_str(), &w, nullptr);
        if (widths_.size() > 20000) widths_.clear();
        it = widths_.emplace(key, w).first;
    }
    return float(it->second) * fontSize / float(kReference);
}

float SdlTextMetrics::lineHeight(float fontSize) const {
    TTF_Font* f = fonts_.at(false, kReference);
    if (!f) return TextMetrics::lineHeight(fontSize);
    return float(TTF_FontLineSkip(f)) * fontSize / float(kReference);
}

}  // namespace eng
