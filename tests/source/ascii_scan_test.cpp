/*
 * Feeds small C++ snippets to the scanner and compares the words it reports, in order, with the
 * expected ones; a separate test pins the position of a finding.
 */
#include "ascii_scan.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> out;
    for (const auto& f : source::nonAsciiCode(text)) out.push_back(f.word);
    return out;
}

TEST(AsciiScan, IdentifiersOutsideAsciiAreFoundCommentsAndLiteralsMayHoldAnyText) {
    struct Case {
        const char* code;
        std::vector<std::string> found;
    };
    // Some literals are split after \x81 because a hex escape takes every hex digit that follows:
    // unsplit, the "a" of "ard" would join the escape.
    const std::vector<Case> cases = {
        {"int \xd1\x81" "ardInfo = 0;", {"\xd1\x81" "ardInfo"}},                // Cyrillic first letter
        {"obj.na\xc3\xafve();", {"na\xc3\xafve"}},                               // inside a member name
        {"// \xd1\x81" "ard in a comment\nint card;", {}},
        {"/* many\n lines \xd1\x81 */ int card;", {}},
        {"auto s = \"\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9\";", {}},
        {"auto s = \"a \\\" \xd1\x81\"; int x;", {}},                              // an escaped quote inside
        {"auto s = u8\"\xd1\x81\"; auto c = L'\xd1\x81';", {}},
        {"auto r = R\"x(\" \xd1\x81 )\" )x\"; int \xd1\x81;", {"\xd1\x81"}},     // raw string, then code
        {"int n = 1'000; int \xd1\x81x;", {"\xd1\x81x"}},                         // a digit separator is no quote
        {"char c = '\\''; int ok;", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(words(c.code), c.found) << c.code;
}

TEST(AsciiScan, AFindingNamesItsLineAndColumn) {
    auto found = source::nonAsciiCode("// one\n/* two\n*/ int \xd1\x81;\n");
    // Stops here on a wrong count, since found[0] is read next.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].column, 8);
}

}  // namespace
