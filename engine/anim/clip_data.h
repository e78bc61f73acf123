#pragma once
#include "engine/anim/animation.h"
#include "engine/anim/curve.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// A clip as content stores it:
// {"name": "card_activate", "duration": 0.4, "loop": false,
//  "tracks": [{"property": "scale" | "position" | "color" | "alpha", "path": "child/name",
//              "keys": [[time, x, y, z, w], …]}]}
// Missing key components are 0 (1 for a colour's alpha). None, with the reason in `error`, when malformed.
std::optional<AnimationClip> clipFromJson(const nlohmann::json& json, std::string& error);

// A curve as content stores it: [[time, value], …] or [[time, value, inTangent, outTangent], …].
std::optional<AnimationCurve> curveFromJson(const nlohmann::json& json, std::string& error);

// Reads a file holding one clip or a list of clips; bad clips are logged and skipped.
std::vector<ClipRef> loadClips(const std::filesystem::path& file);

}  // namespace eng
