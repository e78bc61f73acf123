#include "engine/sdl/svg_bands.h"

#include "engine/core/parallel.h"
#include "engine/ui/svg_attribute.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace eng {
namespace {

// Below this many rows a picture is rasterised whole: a band's parse would cost more than it saves.
constexpr int kRowsPerBandAtLeast = 128;

struct Root {
    size_t begin = 0, end = 0;  // the start tag's text, from "<svg" to before its '>'
    float width = 0, height = 0;
    float viewBox[4] = {0, 0, 0, 0};
};

std::optional<float> wholePixels(const std::optional<std::string>& text) {
    if (!text || text->empty() || text->size() > 5) return std::nullopt;
    int value = 0;
    for (char c : *text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value > 0 ? std::optional<float>(float(value)) : std::nullopt;
}

std::optional<Root> readRoot(std::string_view svg) {
    Root root;
    root.begin = svg.find("<svg");
    if (root.begin == std::string_view::npos) return std::nullopt;
    root.end = svg.find('>', root.begin);
    if (root.end == std::string_view::npos) return std::nullopt;
    if (svg[root.end - 1] == '/') --root.end;
    const std::string_view tag = svg.substr(root.begin, root.end - root.begin);
    const auto w = wholePixels(tagAttribute(tag, "width")), h = wholePixels(tagAttribute(tag, "height"));
    if (!w || !h) return std::nullopt;
    root.width = *w, root.height = *h;
    if (tagAttribute(tag, "preserveAspectRatio")) return std::nullopt;
    if (auto box = tagAttribute(tag, "viewBox")) {
        std::string numbers = *box;
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        char rest = 0;
        float* v = root.viewBox;
        if (std::sscanf(numbers.c_str(), "%f %f %f %f %c", &v[0], &v[1], &v[2], &v[3], &rest) != 4) return std::nullopt;
        if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
        // The same units per pixel across and down, or the picture is stretched to fit its size.
        if (std::abs(root.width / v[2] - root.height / v[3]) > 1e-5f * (root.width / v[2])) return std::nullopt;
    } else {
        root.viewBox[2] = root.width, root.viewBox[3] = root.height;
    }
    return root;
}

// The start tag without the attributes a band sets anew.
std::string tagWithout(std::string_view tag, std::initializer_list<std::string_view> names) {
    std::string out(tag);
    for (std::string_view name : names) {
        for (size_t at = out.find(name); at != std::string::npos; at = out.find(name, at + 1)) {
            if (at > 0 && isXmlNameChar(out[at - 1])) continue;
            size_t eq = at + name.size();
            while (eq < out.size() && out[eq] == ' ') ++eq;
            if (eq >= out.size() || out[eq] != '=') continue;
            const size_t open = out.find_first_of("\"'", eq);
            const size_t close = open == std::string::npos ? open : out.find(out[open], open + 1);
            if (close == std::string::npos) break;
            out.erase(at, close + 1 - at);
            break;
        }
    }
    return out;
}

}  // namespace

std::optional<std::string> svgBand(std::string_view svg, float scale, int top, int rows) {
    const auto root = readRoot(svg);
    if (!root || scale <= 0 || rows <= 0) return std::nullopt;
    // A row more than asked, so that the band's raster always has every row whatever the rounding; the
    // extra row is not used.
    const float height = float(rows + 1) / scale;
    const float unitsPerPixel = root->viewBox[3] / root->height;
    char attributes[256];
    std::snprintf(attributes, sizeof attributes, " width=\"%d\" height=\"%.9g\" viewBox=\"%.9g %.9g %.9g %.9g\"",
                  int(root->width), double(height), double(root->viewBox[0]),
                  double(root->viewBox[1] + float(top) / scale * unitsPerPixel), double(root->viewBox[2]),
                  double(height * unitsPerPixel));
    std::string band(svg.substr(0, root->begin));
    band += tagWithout(svg.substr(root->begin, root->end - root->begin), {"width", "height", "viewBox"});
    band += attributes;
    band += svg.substr(root->end);
    return band;
}

SDL_Surface* rasteriseSvgInBands(std::string_view svg, int width, int height, int bands) {
    auto whole = [&] {
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
        SDL_Surface* raster = IMG_LoadSizedSVG_RW(rw, width, height);
        SDL_RWclose(rw);
        return raster;
    };
    const auto root = readRoot(svg);
    if (!root || bands < 2) return whole();
    // The scale and size SDL2_image would draw the whole picture at.
    float scale = 1.0f;
    if (width > 0 && height > 0)
        scale = std::min(float(width) / root->width, float(height) / root->height);
    else if (width > 0)
        scale = float(width) / root->width;
    else if (height > 0)
        scale = float(height) / root->height;
    const bool scaledByWidth = width > 0 && scale == float(width) / root->width;
    const int w = int(std::ceil(root->width * scale)), h = int(std::ceil(root->height * scale));
    bands = std::min(bands, h / kRowsPerBandAtLeast);
    if (bands < 2) return whole();

    SDL_Surface* raster = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!raster) return nullptr;
    const int rowsPerBand = (h + bands - 1) / bands;
    std::vector<char> failed(size_t(bands), 0);
    parallelFor(size_t(bands), [&](size_t k) {
        const int top = int(k) * rowsPerBand, rows = std::min(rowsPerBand, h - top);
        if (rows <= 0) return;
        const auto text = svgBand(svg, scale, top, rows);
        SDL_Surface* band = nullptr;
        if (text) {
            SDL_RWops* rw = SDL_RWFromConstMem(text->data(), int(text->size()));
            // At the whole picture's scale: asked for by the same width when that set it (the band is
            // as wide as the picture), else by the band's height, within a rounding of it.
            band = scaledByWidth ? IMG_LoadSizedSVG_RW(rw, width, 0) : IMG_LoadSizedSVG_RW(rw, 0, rows + 1);
            SDL_RWclose(rw);
        }
        if (!band || band->h < rows || band->w < w || band->format->format != SDL_PIXELFORMAT_RGBA32) {
            failed[k] = 1;
            SDL_FreeSurface(band);
            return;
        }
        const size_t rowBytes = size_t(std::min(w, band->w)) * 4;
        for (int y = 0; y < rows; ++y)
            std::memcpy(static_cast<char*>(raster->pixels) + std::ptrdiff_t(top + y) * raster->pitch,
                        static_cast<const char*>(band->pixels) + std::ptrdiff_t(y) * band->pitch, rowBytes);
        SDL_FreeSurface(band);
    }, SDL_TLSCleanup);
    if (std::find(failed.begin(), failed.end(), 1) != failed.end()) {
        SDL_FreeSurface(raster);
        return whole();
    }
    return raster;
}

}  // namespace eng
