#include "app/web_automation.h"

#include "app/driver.h"
#include "app/game_automation.h"

#include <emscripten.h>

#include <sstream>

namespace app {
namespace {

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

nlohmann::json point(glm::vec2 screen) {
    glm::vec2 p = windowPointOf(exposed().platform->mapping(), screen);
    return {{"x", p.x}, {"y", p.y}};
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
        auto object = scene ? findShown(*scene, arg) : eng::Ref<eng::GameObject>{};
        if (!object) return {{"error", "no shown object named '" + arg + "'"}};
        std::string error;
        auto centre = tapPoint(*scene, *object, error);
        if (!centre) return {{"error", arg + " cannot be tapped: " + error}};
        return point(*centre);
    }
    if (verb == "play-card") {
        int slot = -1;
        std::istringstream(arg) >> slot;
        GesturePlan plan = e.automation.playCard(*e.runtime, slot);
        if (!plan.error.empty()) return {{"error", plan.error}, {"wait", plan.wait}};
        nlohmann::json steps = nlohmann::json::array();
        const char* kinds[] = {"down", "move", "up"};
        for (const GestureStep& s : plan.gesture) {
            nlohmann::json step = point(s.position);
            step["kind"] = kinds[int(s.kind)];
            step["frames"] = s.framesAfter;
            steps.push_back(step);
        }
        return {{"steps", steps}};
    }
    return {{"error", "unknown command '" + verb + "': use state, prefs, touches, centre NAME or play-card SLOT"}};
}

}  // namespace

void exposeWebAutomation(eng::Runtime& runtime, eng::SdlPlatform& platform) {
    exposed().runtime = &runtime;
    exposed().platform = &platform;
}

glm::vec2 windowPointOf(const eng::ScreenMapping& m, glm::vec2 screen) {
    glm::vec2 pixels(float(m.viewport.x) + screen.x, float(m.viewport.y + m.viewport.h) - screen.y);
    return pixels * m.windowPoints / m.outputPixels;
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE const char* threebars_automation(const char* command) {
    auto& e = app::exposed();
    e.answer = app::answer(command ? command : "").dump();
    return e.answer.c_str();
}
