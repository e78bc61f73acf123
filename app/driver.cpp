#include "app/driver.h"

#include "app/script.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <istream>
#include <ostream>

namespace app {

std::optional<glm::vec2> screenCentreOf(eng::Scene& scene, const std::string& name) {
    auto object = scene.Find(name);
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    auto* rect = object->GetComponent<eng::RectTransform>();
    auto* camera = eng::mainCamera(scene);
    if (!rect || !camera) return std::nullopt;
    auto corners = rect->worldCorners();
    glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    glm::vec3 screen = camera->WorldToScreenPoint(centre);
    return glm::vec2(screen.x, screen.y);
}

bool stateValueEquals(const nlohmann::json& value, const std::string& written) {
    if (value.is_string()) return value.get<std::string>() == written;
    if (value.is_number()) {
        try {
            size_t used = 0;
            double w = std::stod(written, &used);
            return used == written.size() && std::abs(value.get<double>() - w) < 1e-6;
        } catch (...) {
            return false;
        }
    }
    return value.dump() == written;
}

Driver::Driver(DriverTarget target, GameAutomation* game, std::ostream& out, float dt)
    : platform_(std::move(target)), game_(game), out_(out), dt_(dt) {}

void Driver::frames(int n) {
    for (int i = 0; i < n; ++i) platform_.frame(dt_);
}

nlohmann::json Driver::state() {
    eng::Runtime& rt = platform_.runtime;
    nlohmann::json s = game_ ? game_->state(rt) : nlohmann::json::object();
    s["scene"] = rt.activeSceneIndex();
    s["time"] = rt.clock().time;
    return s;
}

int Driver::run(std::istream& script) {
    int lineNo = 0;
    for (std::string line; !quit_ && std::getline(script, line);) {
        ++lineNo;
        ParsedLine parsed = parseScriptLine(line, lineNo);
        std::string error = parsed.error;
        if (error.empty() && parsed.command && !execute(*parsed.command, error) && error.empty())
            error = "failed";
        if (!error.empty()) {
            std::string name = parsed.command ? parsed.command->name : line.substr(0, line.find(' '));
            out_ << "error: line " << lineNo << ": " << name << ": " << error << std::endl;
            return 1;
        }
    }
    return 0;
}

void performGesture(DriverTarget& target, const Gesture& gesture, float dt) {
    for (const GestureStep& step : gesture) {
        switch (step.kind) {
            case GestureStep::Kind::Down: target.touches.down(step.position); break;
            case GestureStep::Kind::Move: target.touches.move(step.position); break;
            case GestureStep::Kind::Up: target.touches.up(); break;
        }
        for (int i = 0; i < std::max(1, step.framesAfter); ++i) target.frame(dt);
    }
}

bool Driver::perform(const Gesture& gesture) {
    performGesture(platform_, gesture, dt_);
    return true;
}

bool Driver::until(const std::string& field, const std::string& value, double maxSeconds, std::string& error) {
    const double deadline = platform_.runtime.clock().time + maxSeconds;
    for (;;) {
        nlohmann::json s = state();
        if (s.contains(field) && stateValueEquals(s[field], value)) return true;
        if (platform_.runtime.clock().time >= deadline) {
            error = field + " is " + (s.contains(field) ? s[field].dump() : std::string("absent")) +
                    ", not " + value + ", after " + std::to_string(maxSeconds) + " s";
            return false;
        }
        frames(1);
    }
}

bool Driver::execute(const ScriptCommand& c, std::string& error) {
    eng::Runtime& rt = platform_.runtime;
    const auto& a = c.args;
    auto scene = rt.activeScene();
    if (c.name == "frames") {
        frames(std::stoi(a[0]));
    } else if (c.name == "seconds") {
        frames(int(std::ceil(std::stod(a[0]) / dt_ - 1e-6)));
    } else if (c.name == "until") {
        return until(a[0], a[1], a.size() > 2 ? std::stod(a[2]) : 60.0, error);
    } else if (c.name == "touch-down" || c.name == "touch-move") {
        glm::vec2 p(std::stof(a[0]), std::stof(a[1]));
        if (c.name == "touch-down" && platform_.touches.fingerDown()) return error = "the finger is already down", false;
        if (c.name == "touch-move" && !platform_.touches.fingerDown()) return error = "no finger is down", false;
        return perform({{c.name == "touch-down" ? GestureStep::Kind::Down : GestureStep::Kind::Move, p, 1}});
    } else if (c.name == "touch-up") {
        if (!platform_.touches.fingerDown()) return error = "no finger is down", false;
        return perform({{GestureStep::Kind::Up, {}, 1}});
    } else if (c.name == "press" || c.name == "hover") {
        if (platform_.touches.fingerDown()) return error = "the finger is already down", false;
        auto centre = scene ? screenCentreOf(*scene, a[0]) : std::nullopt;
        if (!centre) return error = "no shown object named '" + a[0] + "'", false;
        if (c.name == "press") return perform({{GestureStep::Kind::Down, *centre, 1}, {GestureStep::Kind::Up, *centre, 2}});
        return perform({{GestureStep::Kind::Down, *centre, 2}});
    } else if (c.name == "leave") {
        if (!platform_.touches.fingerDown()) return error = "no finger is down", false;
        // Slide off to the screen's bottom-left corner, where nothing catches the pointer, then lift.
        return perform({{GestureStep::Kind::Move, {1, 1}, 2}, {GestureStep::Kind::Up, {1, 1}, 2}});
    } else if (c.name == "play-card" || c.name == "drag-person") {
        if (!game_) return error = "there is no game to play", false;
        if (platform_.touches.fingerDown()) return error = "the finger is already down", false;
        int slot = std::stoi(a[0]);
        Gesture g = c.name == "play-card" ? game_->playCard(rt, slot, error) : game_->dragPerson(rt, slot, error);
        if (!error.empty()) return false;
        return perform(g);
    } else if (c.name == "set-pref") {
        rt.settings().SetInt(a[0], std::stoi(a[1]));
    } else if (c.name == "scene") {
        int index = std::stoi(a[0]);
        int before = rt.activeSceneIndex();
        rt.loadScene(index);
        frames(1);
        if (rt.activeSceneIndex() != index && before != index) return error = "there is no scene " + a[0], false;
    } else if (c.name == "state") {
        out_ << state().dump() << std::endl;
    } else if (c.name == "prefs") {
        out_ << nlohmann::json(rt.settings().all()).dump() << std::endl;
    } else if (c.name == "screenshot") {
        if (!screenshot) return error = "screenshots need --render", false;
        return screenshot(a[0], error);
    } else if (c.name == "quit") {
        quit_ = true;
    }
    return true;
}

}  // namespace app
