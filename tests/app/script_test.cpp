/*
 * Checks how one script line is parsed: either into a command with its name, arguments and line
 * number, or into no command and an error text that names the fault.
 */
#include "app/script.h"

#include <gtest/gtest.h>

namespace {

TEST(ScriptLine, CommandsCommentsAndBlankLines) {
    EXPECT_FALSE(app::parseScriptLine("", 1).command);
    EXPECT_FALSE(app::parseScriptLine("   # only a comment", 2).command);
    // The number passed in comes back as the command's line, and the trailing comment must not
    // turn into further arguments.
    auto p = app::parseScriptLine("  until hpV 0 30  # wait for the end", 3);
    ASSERT_TRUE(p.command) << p.error;
    EXPECT_EQ(p.command->name, "until");
    EXPECT_EQ(p.command->args, (std::vector<std::string>{"hpV", "0", "30"}));
    EXPECT_EQ(p.command->line, 3);
}

TEST(ScriptLine, BadLinesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* errorPart;
    };
    // Wrong counts, wrong kinds and wrong ranges are separate faults: 1e99 is a number yet out of
    // range, while nan, which strtod would accept, doesn't count as one.
    for (const Case& c : {Case{"jump 3", "unknown command 'jump'"}, Case{"frames", "takes 1 arguments, not 0"},
                          Case{"frames 2 3", "not 2"}, Case{"frames two", "must be a whole number"},
                          Case{"frames 1.5", "must be a whole number"}, Case{"touch-down 10 nan", "must be a number"},
                          Case{"until hpV", "takes 2 or 3 arguments"}, Case{"seconds 1e99", "seconds from 0 to 1000000"},
                          Case{"seconds -1", "seconds from 0 to 1000000"}, Case{"frames -3", "0 or more"},
                          Case{"until flag true -5", "seconds from 0"},
                          Case{"set-pref Intro yes", "whole number"}}) {
        auto p = app::parseScriptLine(c.line, 1);
        EXPECT_FALSE(p.command) << c.line;
        EXPECT_NE(p.error.find(c.errorPart), std::string::npos) << c.line << " → " << p.error;
    }
}

}  // namespace
