#pragma once
#include <string>
#include <vector>

namespace eng {

// True for addresses a browser may be asked to open: http, https, and mailto with at most a subject and a
// body (no attach=, cc= or other fields).
bool isOpenableUrl(const std::string& url);

// Opens a web address in the system's browser. Anything but http, https or mailto is refused with a
// logged error; the address is never passed through a shell.
class Browser {
public:
    virtual ~Browser() = default;
    bool OpenURL(const std::string& url);

protected:
    virtual bool launch(const std::string& url) = 0;
};

// Remembers the addresses instead of opening them (tests, headless).
class RecordingBrowser : public Browser {
public:
    std::vector<std::string> opened;

protected:
    bool launch(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
};

}  // namespace eng
