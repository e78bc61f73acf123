// Any bytes as a settings file: the reader either accepts a JSON object of whole numbers or says why not.
#include "engine/core/settings.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::ParsedSettings parsed = eng::parseSettingsText(std::string(reinterpret_cast<const char*>(data), size));
    if (parsed.values.has_value() == !parsed.error.empty()) __builtin_trap();
    return 0;
}
