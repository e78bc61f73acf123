#include "engine/services/browser.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower((unsigned char)a) == std::tolower((unsigned char)b); });
}

}  // namespace

bool isOpenableUrl(const std::string& url) {
    // Control characters and spaces have no place in an address and could split it on its way out.
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        auto u = (unsigned char)c;
        return u <= 0x20 || u == 0x7f;
    });
    if (!clean) return false;
    for (const char* scheme : {"http://", "https://"})
        if (startsWithNoCase(url, scheme)) return url.size() > std::char_traits<char>::length(scheme);
    return startsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool Browser::OpenURL(const std::string& url) {
    if (!isOpenableUrl(url)) {
        log::error("Refused to open \"{}\": only http, https and mailto addresses are opened", url);
        return false;
    }
    if (!launch(url)) {
        log::error("Could not open \"{}\" in the browser", url);
        return false;
    }
    return true;
}

}  // namespace eng
