#pragma once
#include <optional>
#include <string>
#include <vector>

namespace app {

// One command of an automation script, checked for its arguments when parsed.
struct ScriptCommand {
    std::string name;               // "frames", "touch-down", …
    std::vector<std::string> args;  // as written
    int line = 0;                   // 1-based line in the script
};

struct ParsedLine {
    std::optional<ScriptCommand> command;  // none for blank lines and comments
    std::string error;                     // set when the line is not a valid command
};

// Parses one line ("# comment" and blank lines give no command). Never throws.
ParsedLine parseScriptLine(const std::string& text, int line);

// Every command name the driver understands, for help texts.
const std::vector<std::string>& scriptCommandNames();

}  // namespace app
