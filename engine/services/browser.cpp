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
    if (!startsWithNoCase(url, "mailto:")) return false;
    // A mail address may carry a subject and a body, nothing else: some mail clients honour attach=,
    // cc= and the like, which would let a text send a file or copy the mail elsewhere.
    const size_t query = url.find('?');
    const std::string address = url.substr(7, query == std::string::npos ? std::string::npos : query - 7);
    if (address.empty() || address.find('&') != std::string::npos) return false;
    if (query == std::string::npos) return true;
    for (size_t start = query + 1; start <= url.size();) {
        size_t end = url.find('&', start);
        if (end == std::string::npos) end = url.size();
        const size_t equals = std::min(url.find('=', start), end);
        std::string field = url.substr(start, equals - start);
        std::transform(field.begin(), field.end(), field.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (field != "subject" && field != "body") return false;
        start = end + 1;
    }
    return true;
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
