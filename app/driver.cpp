/*
 * Drives the game from script lines: run reads and parses one line at a time and hands it to
 * execute, which acts through the target's finger, events and frames. The driver moves the game on
 * by calling target.frame, so waits such as until and handGesture are loops that test, run one
 * frame and test again. Named objects become a finger position through findShown and then
 * tapPoint. The first failing command prints its line number and ends the run with 1.
 * traceEveryFrame and watchFrames replace target.frame, so they must be applied before the target
 * is handed to a Driver.
 */
#include "app/driver.h"

#include "app/script.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/services/app_lifecycle.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

namespace app {

eng::Ref<eng::GameObject> findShown(eng::Scene& scene, const std::string& path) {
    size_t cut = path.find('/');
    eng::Ref<eng::GameObject> object = scene.Find(path.substr(0, cut));
    while (object && cut != std::string::npos) {
        size_t next = path.find('/', cut + 1);
        // For "a/b/c" the first round has cut 1 and next 3 and takes "b"; the second has cut 3 and
        // next npos, takes "c" up to the end, and that npos then ends the loop.
        object = object->findChild(path.substr(cut + 1, next == std::string::npos ? std::string::npos : next - cut - 1));
        cut = next;
    }
    return object && object->activeInHierarchy() ? object : eng::Ref<eng::GameObject>{};
}

std::optional<glm::vec2> tapPoint(eng::Scene& scene, eng::GameObject& object, std::string& error) {
    auto* rect = object.GetComponent<eng::RectTransform>();
    auto* camera = eng::mainCamera(scene);
    if (!rect || !camera) return error = "'" + object.name + "' has no rectangle on the screen", std::nullopt;
    auto corners = rect->worldCorners();
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre even when the
    // rectangle is rotated.
    glm::vec3 screen = camera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    glm::vec2 at(screen.x, screen.y);
    const glm::vec2 size = camera->screenSize;
    if (at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y)
        return error = "'" + object.name + "' lies off the screen", std::nullopt;
    // A finger reaches what lies on top: the object itself, a part of it, or a parent it belongs to.
    auto hit = eng::PointerDispatcher::hitTest(scene, at, *camera);
    // Walks from a up through its parents, counting a itself. It is called both ways round: a
    // label lying on top of its button still lets the button be tapped, and the label can be
    // tapped when the button takes the touch.
    auto related = [](const eng::GameObject* a, const eng::GameObject* b) {
        for (const eng::GameObject* o = a; o; o = o->transform().parent().get())
            if (o == b) return true;
        return false;
    };
    if (!hit) return error = "nothing at the centre of '" + object.name + "' takes a touch", std::nullopt;
    if (!related(hit.get(), &object) && !related(&object, hit.get()))
        return error = "'" + object.name + "' is covered by '" + hit->name + "'", std::nullopt;
    return at;
}

bool stateValueEquals(const nlohmann::json& value, const std::string& written) {
    if (value.is_string()) return value.get<std::string>() == written;
    if (value.is_number()) {
        try {
            size_t used = 0;
            double w = std::stod(written, &used);
            // stod stops at the first character it cannot use, so "20s" gives used 2 against a
            // size of 3 and is no match, while "20.0" equals 20. A word makes stod throw, which
            // also means no match.
            return used == written.size() && std::abs(value.get<double>() - w) < 1e-6;
        } catch (...) {
            return false;
        }
    }
    if (value.dump() == written) return true;
    // A list (the panels shown) holds the value when one of its entries does.
    return value.is_array() && std::any_of(value.begin(), value.end(),
                                           [&](const nlohmann::json& entry) { return stateValueEquals(entry, written); });
}

Driver::Driver(DriverTarget target, GameAutomation* game, std::ostream& out, float dt)
    : platform_(std::move(target)), game_(game), out_(out), dt_(dt) {}

void Driver::frames(int n) {
    for (int i = 0; i < n; ++i) platform_.frame(dt_);
}

nlohmann::json stateLine(eng::Runtime& rt, GameAutomation* game, const std::string& only) {
    nlohmann::json s = game ? game->state(rt, only) : nlohmann::json::object();
    s["scene"] = rt.activeSceneIndex();
    // Microseconds are plenty, and the sum of frame durations reads better without float noise.
    s["time"] = std::round(rt.clock().time * 1e6) / 1e6;
    // Either the app's game time stands still (background) or the scene's clock is held (a panel is open).
    s["paused"] = rt.clockStopped() || s.value("paused", false);
    return s;
}

void traceEveryFrame(DriverTarget& target, GameAutomation& game, std::ostream& out) {
    // The old frame function moves into the new one, so wrappers stack and each does its work
    // after the one it wraps. The game, the runtime and the stream are held by reference and must
    // outlive the target.
    target.frame = [&rt = target.runtime, &game, &out, frame = std::move(target.frame)](float dt) {
        frame(dt);
        out << stateLine(rt, &game).dump() << '\n';
    };
}

nlohmann::json Driver::state(const std::string& only) { return stateLine(platform_.runtime, game_, only); }

void watchFrames(DriverTarget& target, eng::stall::Watchdog& watchdog, std::function<bool()> inBackground) {
    target.frame = [&watchdog, inBackground = std::move(inBackground), frame = std::move(target.frame)](float dt) {
        frame(dt);
        watchdog.frameEnded(inBackground());
    };
}

int Driver::run(std::istream& script) {
    return run([&](std::string& line, std::string&) {
        return std::getline(script, line) ? ScriptSource::Next::Line : ScriptSource::Next::End;
    });
}

int Driver::run(ScriptSource& script) {
    return run([&](std::string& line, std::string& error) { return script.next(line, error); });
}

int Driver::run(const std::function<ScriptSource::Next(std::string& line, std::string& error)>& next) {
    // The script starts on the first frame shown, as a player would: before it nothing is laid out yet.
    frames(1);
    int lineNo = 0;
    for (std::string line, readError; !quit_;) {
        ScriptSource::Next got;
        {
            // The next line comes when the script's writer sends it (a test, a tool deciding its next move).
            eng::stall::WaitingForPlayer waiting;
            // The waiting mark ends with this scope, before the line is executed, so the time a
            // command takes is not excused.
            got = next(line, readError);
        }
        if (got == ScriptSource::Next::End) break;
        if (got == ScriptSource::Next::Error) {
            out_ << "error: " << readError << std::endl;
            return 1;
        }
        ++lineNo;
        ParsedLine parsed = parseScriptLine(line, lineNo);
        std::string error = parsed.error;
        // A line with neither command nor error passes without effect. execute may fail without
        // giving a reason, and "failed" then makes sure the failure is still reported.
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
            // up() takes no position, so a finger that must lift elsewhere needs a Move step
            // first, as in "leave".
            case GestureStep::Kind::Up: target.touches.up(); break;
        }
        // A step asking for 0 frames still gets one, so a Down and the Up after it never fall in
        // the same frame.
        for (int i = 0; i < std::max(1, step.framesAfter); ++i) target.frame(dt);
    }
}

bool Driver::perform(const Gesture& gesture) {
    performGesture(platform_, gesture, dt_);
    return true;
}

// The field is tested before the deadline, so a condition that already holds succeeds without
// running a frame, even with maxSeconds 0. The limit counts the runtime's clock, not wall time.
bool Driver::until(const std::string& field, const std::string& value, double maxSeconds, std::string& error) {
    const double deadline = platform_.runtime.clock().time + maxSeconds;
    for (;;) {
        nlohmann::json s = state(field);
        // A missing field is no match, not even for "null", and contains() keeps s[field] from
        // adding it.
        if (s.contains(field) && stateValueEquals(s[field], value)) return true;
        if (platform_.runtime.clock().time >= deadline) {
            error = field + " is " + (s.contains(field) ? s[field].dump() : std::string("absent")) +
                    ", not " + value + ", after " + std::to_string(maxSeconds) + " s";
            return false;
        }
        frames(1);
    }
}

bool Driver::handGesture(const std::string& verb, int slot, std::string& error) {
    eng::Runtime& rt = platform_.runtime;
    const double deadline = rt.clock().time + kSettleSeconds;
    for (;;) {
        // The plan is made afresh each round, because its positions and its error can change while
        // the card travels. game_ is used unchecked, so the caller must have made sure it is set,
        // as execute does.
        GesturePlan plan = verb == "play-card"     ? game_->playCard(rt, slot)
                           : verb == "hold-card" ? game_->holdCard(rt, slot)
                                                 : game_->dragPerson(rt, slot);
        if (plan.error.empty()) return perform(plan.gesture);
        if (!plan.wait || rt.clock().time >= deadline) {
            error = plan.error + (plan.wait ? " after " + std::to_string(int(kSettleSeconds)) + " s" : "");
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
        // Rounds up to whole frames, so 1.2 frames' worth of time runs 2. The small subtraction
        // absorbs rounding noise in the division: a quotient of 30.0000004 gives 30 frames, not
        // 31.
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
        auto object = scene ? findShown(*scene, a[0]) : eng::Ref<eng::GameObject>{};
        if (!object) return error = "no shown object named '" + a[0] + "'", false;
        auto at = tapPoint(*scene, *object, error);
        if (!at) return false;
        if (c.name == "press") return perform({{GestureStep::Kind::Down, *at, 1}, {GestureStep::Kind::Up, *at, 2}});
        // The finger stays down, so another press or hover is refused until "leave" or "touch-up"
        // lifts it.
        return perform({{GestureStep::Kind::Down, *at, 2}});
    } else if (c.name == "leave") {
        if (!platform_.touches.fingerDown()) return error = "no finger is down", false;
        // Slide off to the screen's bottom-left corner, where nothing catches the pointer, then lift.
        return perform({{GestureStep::Kind::Move, {1, 1}, 2}, {GestureStep::Kind::Up, {1, 1}, 2}});
    } else if (c.name == "play-card" || c.name == "drag-person" || c.name == "hold-card") {
        if (!game_) return error = "there is no game to play", false;
        if (platform_.touches.fingerDown()) return error = "the finger is already down", false;
        return handGesture(c.name, std::stoi(a[0]), error);
    } else if (c.name == "play-match") {
        if (!game_) return error = "there is no game to play", false;
        if (platform_.touches.fingerDown()) return error = "the finger is already down", false;
        return game_->playMatch(platform_, dt_, a.empty() ? kMatchSeconds : std::stod(a[0]), error);
    } else if (c.name == "set-pref") {
        rt.settings().SetInt(a[0], std::stoi(a[1]));
    } else if (c.name == "scene") {
        int index = std::stoi(a[0]);
        int before = rt.activeSceneIndex();
        rt.loadScene(index);
        frames(1);
        // With scene 0 active, asking for 7 and still finding 0 is an error. If the index was
        // active already, the test is skipped, so a reload that moves on to another scene within
        // this frame is not taken for a missing scene.
        if (rt.activeSceneIndex() != index && before != index) return error = "there is no scene " + a[0], false;
    } else if (c.name == "state") {
        out_ << state().dump() << std::endl;
    } else if (c.name == "prefs") {
        out_ << nlohmann::json(rt.settings().all()).dump() << std::endl;
    } else if (c.name == "screenshot") {
        if (!screenshot) return error = "screenshots need --render", false;
        return screenshot(a[0], error);
    } else if (c.name == "back") {
        if (!platform_.send) return error = "this run cannot send a back press", false;
        platform_.send(AppEvent::Back);
        frames(3);
        // Back on the menu ends the game where a game may end itself, as `quit` ends the run.
        if (auto* app = rt.get<eng::AppLifecycle>(); app && app->quitRequested()) quit_ = true;
    } else if (c.name == "background" || c.name == "foreground") {
        if (!platform_.send) return error = "this run cannot send the app to the background", false;
        platform_.send(c.name == "background" ? AppEvent::Background : AppEvent::Foreground);
        frames(1);
    } else if (c.name == "quit") {
        // run tests this before asking for the next line, so lines after "quit" are never read.
        quit_ = true;
    }
    return true;
}

}  // namespace app
