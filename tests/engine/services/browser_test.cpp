/*
 * Passes addresses to a RecordingBrowser, which notes what it would open, and checks the answer,
 * the record and the logged refusal together.
 */
#include "engine/core/log.h"
#include "engine/services/browser.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

TEST(Browser, OpensOnlyWebAndMailAddresses) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/privacy", true}, {"HTTP://example.org", true},  {"mailto:team@example.org", true},
        {"javascript:alert(1)", false},        {"file:///etc/passwd", false}, {"https://", false},
        {"https://a.org/ x", false},           {"https://a.org/\nrm", false}, {"", false},
        {"ftp://example.org", false},          {"example.org", false},
        {"mailto:team@example.org?subject=Hi&body=Text", true},
        {"mailto:team@example.org?SUBJECT=Hi", true},
        {"mailto:team@example.org?attach=/etc/passwd", false},
        {"mailto:team@example.org?subject=Hi&attach=~/.ssh/id_rsa", false},
        {"mailto:team@example.org?body=x&cc=other@example.org", false},
        {"mailto:team@example.org?subjects=x", false},
        {"mailto:team@example.org?bodyxyz=x", false},
        {"mailto:?subject=x", false},
        {"mailto:a@b.org&attach=x", false},
    };
    for (const Case& c : cases) {
        // A fresh browser and an empty log for each address keep one case's result from satisfying
        // the next.
        RecordingBrowser browser;
        log::clearCapture();
        EXPECT_EQ(browser.OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(browser.opened.size(), c.opens ? 1u : 0u) << c.url;
        if (!c.opens) {
            EXPECT_TRUE(log::wasLogged(log::Level::Error, std::string("Refused to open \"") + c.url +
                                                                "\": only http, https and mailto addresses are opened"))
                << c.url;
        }
    }
}

}  // namespace
