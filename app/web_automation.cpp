/*
 * Answers questions about the running game as JSON for code on the page. threebars_automation
 * passes the command to answer(), which splits it into words, reads the runtime and platform that
 * exposeWebAutomation stored, and builds the reply; the text of the reply is kept in the shared
 * Exposed object. Positions go through point(), which converts screen pixels to window points.
 * Until exposeWebAutomation has run, every command is answered with an error.
 */
#include "app/web_automation.h"

#include "app/driver.h"
#include "app/game_automation.h"

#include "engine/sdl/fonts.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

#include <emscripten.h>

#include <functional>

#include <sstream>

namespace app {
namespace {

// The two pointers are borrowed, so the runtime and the platform must outlive every call from the
// page. `answer` owns the text whose address the page receives.
struct Exposed {
    eng::Runtime* runtime = nullptr;
    eng::SdlPlatform* platform = nullptr;
    ThreeBarsAutomation automation;
    std::string answer;
};

Exposed& exposed() {
    static Exposed e;
    return e;
}

// Dereferences the platform unchecked: answer() returns early while the runtime is unset, and the
// two pointers are set together.
nlohmann::json point(glm::vec2 screen) {
    glm::vec2 p = windowPointOf(exposed().platform->mapping(), screen);
    return {{"x", p.x}, {"y", p.y}};
}

// The heights, in window points (CSS pixels), at which every shown text called `name` under `parent` is
// drawn, with the page's own font.
nlohmann::json textHeights(eng::Scene& scene, eng::GameObject& parent, const std::string& name) {
    Exposed& e = exposed();
    auto* camera = eng::mainCamera(scene);
    nlohmann::json heights = nlohmann::json::array();
    // With no camera or no font metrics nothing can be measured, and the result is an empty array,
    // not an error.
    if (!camera || !e.platform->metrics) return heights;
    const eng::ScreenMapping& m = e.platform->mapping();
    const float pointsPerPixel = m.windowPoints.y / m.outputPixels.y;
    std::function<void(eng::GameObject&)> walk = [&](eng::GameObject& o) {
        // An inactive object ends the walk for everything below it, since its children are not
        // shown either.
        if (!o.activeSelf()) return;
        auto* text = o.GetComponent<eng::Text>();
        auto* rect = o.GetComponent<eng::RectTransform>();
        if (o.name == name && text && rect) {
            const eng::Rect local = rect->rect();
            const auto corners = rect->worldCorners();
            // Corners 0 and 1 span the height of the rectangle, so this is its height on the
            // screen with all scaling applied. Divided by the local height it gives pixels per
            // layout unit: a font size of 40 in a rectangle 100 high, drawn 50 pixels high, is 20
            // pixels, or 10 points at 0.5 points per pixel.
            const float pixels = camera->WorldToScreenPoint(corners[1]).y - camera->WorldToScreenPoint(corners[0]).y;
            const float fontSize =
                eng::layoutText(*text, local, *e.platform->metrics, eng::textScaleOf(o)).fontSize;
            heights.push_back(fontSize * pixels / local.size().y * pointsPerPixel);
        }
        for (const auto& child : o.transform().children())
            if (child) walk(*child);
    };
    // The walk starts at the parent itself, which is therefore measured too if it carries the
    // name.
    walk(parent);
    return heights;
}

nlohmann::json answer(const std::string& command) {
    Exposed& e = exposed();
    if (!e.runtime) return {{"error", "the game has not started"}};
    std::istringstream words(command);
    std::string verb, arg;
    words >> verb >> arg;
    if (verb == "state") return stateLine(*e.runtime, &e.automation);
    if (verb == "prefs") return e.runtime->settings().all();
    if (verb == "touches") {
        nlohmann::json touches = nlohmann::json::array();
        for (const eng::Touch& t : e.platform->input.touches()) touches.push_back(point(t.position));
        return touches;
    }
    eng::Scene* scene = e.runtime->activeScene();
    if (verb == "centre") {
        // With no active scene the reference stays empty, so the answer is the same as for an
        // object that is not shown.
        auto object = scene ? findShown(*scene, arg) : eng::Ref<eng::GameObject>{};
        if (!object) return {{"error", "no shown object named '" + arg + "'"}};
        std::string error;
        auto centre = tapPoint(*scene, *object, error);
        if (!centre) return {{"error", arg + " cannot be tapped: " + error}};
        return point(*centre);
    }
    if (verb == "text-heights") {
        std::string name;
        words >> name;
        auto object = scene ? findShown(*scene, arg) : eng::Ref<eng::GameObject>{};
        if (!object) return {{"error", "no shown object named '" + arg + "'"}};
        return textHeights(*scene, *object, name);
    }
    if (verb == "play-card") {
        int slot = -1;
        std::istringstream(arg) >> slot;
        GesturePlan plan = e.automation.playCard(*e.runtime, slot);
        if (!plan.error.empty()) return {{"error", plan.error}, {"wait", plan.wait}};
        nlohmann::json steps = nlohmann::json::array();
        // Indexed by the numeric value of the step's kind, so the order here must follow the order
        // of that enum.
        const char* kinds[] = {"down", "move", "up"};
        for (const GestureStep& s : plan.gesture) {
            nlohmann::json step = point(s.position);
            step["kind"] = kinds[int(s.kind)];
            step["frames"] = s.framesAfter;
            steps.push_back(step);
        }
        return {{"steps", steps}};
    }
    return {{"error", "unknown command '" + verb + "': use state, prefs, touches, centre NAME, text-heights NAME TEXT or play-card SLOT"}};
}

}  // namespace

void exposeWebAutomation(eng::Runtime& runtime, eng::SdlPlatform& platform) {
    exposed().runtime = &runtime;
    exposed().platform = &platform;
}

// Flips y within the viewport, then scales pixels to points. With a viewport at (100, 0) that is
// 800 high, 1000x800 output pixels and 500x400 window points, screen (200, 600) becomes pixel
// (300, 200) and point (150, 100).
glm::vec2 windowPointOf(const eng::ScreenMapping& m, glm::vec2 screen) {
    glm::vec2 pixels(float(m.viewport.x) + screen.x, float(m.viewport.y + m.viewport.h) - screen.y);
    return pixels * m.windowPoints / m.outputPixels;
}

}  // namespace app

// The returned pointer refers to the shared `answer` string and holds only until the next call
// replaces it: the caller must copy the text before then and must not free it. A null command is
// read as an empty one, because a std::string cannot be built from null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* threebars_automation(const char* command) {
    auto& e = app::exposed();
    e.answer = app::answer(command ? command : "").dump();
    return e.answer.c_str();
}
