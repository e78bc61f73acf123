// Any line of an automation script: it parses to a command or to an error, never both, never a crash.
#include "app/script.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app::ParsedLine p = app::parseScriptLine(std::string(reinterpret_cast<const char*>(data), size), 1);
    if (p.command && !p.error.empty()) __builtin_trap();
    return 0;
}
