/*
 * Turns JSON into clips and curves, checking the form first so that the players can rely on it.
 * loadClips() reads a file and hands each entry to clipFromJson(), which wraps parseClip() and
 * turns JSON type exceptions into an error text. Each parser returns either a complete result or
 * nothing, with the reason in error. Key times never decrease in what comes out, which both the
 * clip sampling and the curve evaluation need.
 */
#include "engine/anim/clip_data.h"

#include "engine/core/content_limits.h"
#include "engine/core/log.h"
#include "engine/core/plain_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>

namespace eng {

namespace {

std::optional<AnimationTrack::Property> propertyNamed(const std::string& name) {
    static const std::map<std::string, AnimationTrack::Property> names{
        {"scale", AnimationTrack::Property::Scale},
        {"position", AnimationTrack::Property::Position},
        {"color", AnimationTrack::Property::Color},
        {"alpha", AnimationTrack::Property::Alpha}};
    auto it = names.find(name);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

// Checks only the lower limit on the length; callers test the upper one themselves.
bool numbers(const nlohmann::json& key, size_t least) {
    return key.is_array() && key.size() >= least &&
           std::all_of(key.begin(), key.end(), [](const nlohmann::json& v) { return v.is_number(); });
}

std::optional<AnimationClip> parseClip(const nlohmann::json& json, std::string& error) {
    if (!json.is_object() || !json.contains("name") || !json["name"].is_string()) {
        error = "a clip needs a \"name\"";
        return std::nullopt;
    }
    AnimationClip clip;
    clip.name = json["name"].get<std::string>();
    clip.duration = json.value("duration", 1.0f);
    clip.loop = json.value("loop", false);
    // Written as a negation so that a NaN would fail as well.
    if (!(clip.duration >= 0)) {
        error = "clip \"" + clip.name + "\" has a negative duration";
        return std::nullopt;
    }
    for (auto& t : json.value("tracks", nlohmann::json::array())) {
        // An entry that is no object gets the same error as an unknown property name. Names must
        // match exactly, in lower case.
        auto property = t.is_object() ? propertyNamed(t.value("property", "")) : std::nullopt;
        if (!property) {
            error = "clip \"" + clip.name + "\" has a track without a known \"property\"";
            return std::nullopt;
        }
        AnimationTrack track;
        track.property = *property;
        track.path = t.value("path", "");
        for (auto& key : t.value("keys", nlohmann::json::array())) {
            // A time and one to four values, as many as the vec4 below can hold.
            if (!numbers(key, 2) || key.size() > 5) {
                error = "clip \"" + clip.name + "\" has a key that is not [time, values…]";
                return std::nullopt;
            }
            // Components that the key leaves out keep these defaults: the colour key [0.2, 1, 0.5]
            // becomes (1, 0.5, 0, 1), and the same key for a position (1, 0.5, 0, 0).
            glm::vec4 v(0, 0, 0, track.property == AnimationTrack::Property::Color ? 1.0f : 0.0f);
            for (size_t i = 1; i < key.size(); ++i) v[int(i - 1)] = key[i].get<float>();
            float time = key[0].get<float>();
            // Equal times are allowed, and two keys at one time make the value jump there.
            if (!track.times.empty() && time < track.times.back()) {
                error = "clip \"" + clip.name + "\" has keys out of time order";
                return std::nullopt;
            }
            track.times.push_back(time);
            track.values.push_back(v);
        }
        clip.tracks.push_back(std::move(track));
    }
    return clip;
}

}  // namespace

std::optional<AnimationClip> clipFromJson(const nlohmann::json& json, std::string& error) {
    try {
        // parseClip() reads fields with value() and get(), which throw when, say, "duration" is a
        // string. Catching that here keeps one bad clip from ending the load of a whole file.
        return parseClip(json, error);
    } catch (const nlohmann::json::exception& e) {  // a field of the wrong type
        error = std::string("a clip field has the wrong type: ") + e.what();
        return std::nullopt;
    }
}

std::optional<AnimationCurve> curveFromJson(const nlohmann::json& json, std::string& error) {
    if (!json.is_array()) {
        error = "a curve is a list of [time, value] keys";
        return std::nullopt;
    }
    std::vector<CurveKey> keys;
    for (auto& key : json) {
        // Tangents come as a pair or not at all, so three numbers are refused.
        if (!numbers(key, 2) || (key.size() != 2 && key.size() != 4)) {
            error = "a curve key is [time, value] or [time, value, inTangent, outTangent]";
            return std::nullopt;
        }
        // Two numbers leave both tangents at 0, so the curve is flat as it passes through the key.
        CurveKey k{key[0].get<float>(), key[1].get<float>(), 0, 0};
        if (key.size() == 4) {
            k.inTangent = key[2].get<float>();
            k.outTangent = key[3].get<float>();
        }
        if (!keys.empty() && k.time < keys.back().time) {
            error = "curve keys are out of time order";
            return std::nullopt;
        }
        keys.push_back(k);
    }
    return AnimationCurve(std::move(keys));
}

std::vector<ClipRef> loadClips(const std::filesystem::path& file) {
    std::vector<ClipRef> clips;
    // Set in advance because the parse below fails without giving a reason of its own.
    std::string problem = "it is not valid JSON";
    auto text = files::readText(file, limits::kContentFileBytes, problem);
    // Starts out discarded so that a file that cannot be read takes the same exit as one that
    // cannot be parsed.
    nlohmann::json json(nlohmann::json::value_t::discarded);
    if (text) json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        log::error("Cannot read the animation clips in {}: {}", file.string(), problem);
        return clips;
    }
    // A lone clip is wrapped in a list, so the loop below handles both forms. It is moved out
    // first because json itself becomes the list.
    if (!json.is_array()) {
        nlohmann::json one = std::move(json);
        json = nlohmann::json::array();
        json.push_back(std::move(one));
    }
    for (auto& entry : json) {
        std::string error;
        if (auto clip = clipFromJson(entry, error))
            clips.push_back(std::make_shared<const AnimationClip>(std::move(*clip)));
        else
            log::error("Skipped an animation clip in {}: {}", file.string(), error);
    }
    return clips;
}

}  // namespace eng
