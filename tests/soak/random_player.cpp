#include "random_player.h"

#include "app/automation.h"
#include "app/game_automation.h"
#include "engine/ui/button.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/resolution/event_card.h"

#include <algorithm>
#include <array>
#include <vector>

namespace soak {

namespace {

// Buttons that leave the match; only walkOut() and the result screen's chance taps use them.
bool leavesTheMatch(const std::string& name) {
    return name == "yes" || name == "restartButton" || name == "menuButton" || name == "replayGuided";
}
// Buttons that open a panel rather than close one.
bool opensAPanel(const std::string& name) {
    return name == "exitButton" || name == "helpButton" || name == "settingsButton";
}

game::gameManager* managerOf(eng::Runtime& rt) {
    auto* scene = rt.activeScene();
    return scene ? scene->FindObjectOfType<game::gameManager>() : nullptr;
}

}  // namespace

RandomPlayer::RandomPlayer(eng::HeadlessPlatform& platform, uint64_t seed) : platform_(platform), rng_(seed) {}

glm::vec2 RandomPlayer::anywhere() {
    const glm::vec2 size = platform_.screen.size;
    return {std::uniform_real_distribution<float>(0, size.x - 1)(rng_),
            std::uniform_real_distribution<float>(0, size.y - 1)(rng_)};
}

void RandomPlayer::beforeFrame() {
    if (secondFingerFrames_ > 0 && --secondFingerFrames_ == 0) platform_.touches.liftSecond();
    if (wait_ > 0) {
        --wait_;
        return;
    }
    if (steps_.empty()) pickMove();
    while (!steps_.empty() && wait_ == 0) {
        Step s = steps_.front();
        steps_.pop_front();
        auto& t = platform_.touches;
        switch (s.kind) {
        case Step::Kind::Down: t.down(s.at); break;
        case Step::Kind::Move: t.move(s.at); break;
        case Step::Kind::Up: t.up(); break;
        case Step::Kind::Cancel: t.cancel(); break;
        case Step::Kind::Press: {
            eng::Scene* scene = platform_.runtime.activeScene();
            auto object = scene ? app::findShown(*scene, s.path) : eng::Ref<eng::GameObject>{};
            std::string error;
            auto at = object ? app::tapPoint(*scene, *object, error) : std::nullopt;
            if (!at) break;  // not there (any more): the player looks elsewhere
            t.down(*at);
            t.up();
            break;
        }
        }
        wait_ = s.framesAfter;
    }
    if (wait_ > 0) --wait_;
}

void RandomPlayer::walkOut() {
    steps_.clear();
    wait_ = 0;
    if (platform_.touches.fingerDown()) steps_.push_back({Step::Kind::Up, glm::vec2(0), 2});
    lastMove_ = "walk out";
    steps_.push_back({Step::Kind::Press, glm::vec2(0), 20, "exitButton"});
    steps_.push_back({Step::Kind::Press, glm::vec2(0), 20, "panelExit/yes"});
}

void RandomPlayer::end(glm::vec2 at) {
    steps_.push_back({Step::Kind::Move, at, 1});
    steps_.push_back({chance(0.15) ? Step::Kind::Cancel : Step::Kind::Up, at, 1 + pick(4)});
}

void RandomPlayer::pickMove() {
    ++moves_;
    if (platform_.touches.fingerDown()) {
        end(anywhere());  // a gesture cut short by a scene change: let go first
        return;
    }
    if (chance(0.04)) putSecondFinger();
    if (managerOf(platform_.runtime))
        pickMatchMove();
    else
        pickMenuMove();
}

void RandomPlayer::pickMatchMove() {
    // Weights of the moves; a move that finds nothing to do gives its turn to a short wait.
    enum Move { PlayStat, PlayPerson, ClosePanel, TouchSomething, TapAnywhere, CutShort, Wander, PressAny, Wait };
    static constexpr std::array<int, 9> kWeights{30, 6, 14, 10, 8, 6, 4, 3, 12};
    const int move = std::discrete_distribution<int>(kWeights.begin(), kWeights.end())(rng_);
    bool done = false;
    whyNot_.clear();
    switch (move) {
    case PlayStat: lastMove_ = "play a stat card"; done = playHandCard(true); break;
    case PlayPerson: lastMove_ = "play a person card"; done = playHandCard(false); break;
    case ClosePanel: lastMove_ = "press a panel's button"; done = pressButton(true); break;
    case TouchSomething: lastMove_ = "touch a card"; done = touchSomething(); break;
    case TapAnywhere: lastMove_ = "tap anywhere"; tapAnywhere(); done = true; break;
    case CutShort: lastMove_ = "let go of a card half way"; done = cutShortPlay(); break;
    case Wander: lastMove_ = "drag a person card around"; done = wanderWithPerson(); break;
    case PressAny: lastMove_ = "press any button"; done = pressButton(false); break;
    default: break;
    }
    if (!done) {
        lastMove_ = whyNot_.empty() ? "wait" : "wait (" + lastMove_ + ": " + whyNot_ + ")";
        wait_ = 1 + pick(20);
    }
}

void RandomPlayer::pickMenuMove() {
    const int move = pick(4);
    if (move == 0 && pressButton(false)) {
        lastMove_ = "press a menu button";
        return;
    }
    if (move == 1) {
        lastMove_ = "swipe";
        glm::vec2 from = anywhere();
        steps_.push_back({Step::Kind::Down, from, 1});
        const glm::vec2 to = anywhere();
        for (int i = 1; i <= 6; ++i) steps_.push_back({Step::Kind::Move, from + (to - from) * (float(i) / 6.0f), 1});
        end(to);
        return;
    }
    if (move == 2) {
        lastMove_ = "tap anywhere";
        tapAnywhere();
        return;
    }
    lastMove_ = "wait";
    wait_ = 1 + pick(30);
}

bool RandomPlayer::playHandCard(bool stat) {
    app::ThreeBarsAutomation automation;
    std::array<int, 6> slots{0, 1, 2, 3, 4, 5};
    std::shuffle(slots.begin(), slots.end(), rng_);
    whyNot_.clear();
    for (int slot : slots) {
        app::GesturePlan plan = stat ? automation.playCard(platform_.runtime, slot) : automation.dragPerson(platform_.runtime, slot);
        if (plan.gesture.empty()) {
            if (plan.wait || whyNot_.empty()) whyNot_ = plan.error;
            continue;
        }
        whyNot_.clear();
        for (const auto& g : plan.gesture)
            steps_.push_back({g.kind == app::GestureStep::Kind::Down ? Step::Kind::Down
                              : g.kind == app::GestureStep::Kind::Move ? Step::Kind::Move
                                                                         : Step::Kind::Up,
                              g.position, g.framesAfter});
        return true;
    }
    return false;
}

bool RandomPlayer::cutShortPlay() {
    if (!playHandCard(chance(0.8))) return false;
    // Keep the touch and a random part of the way, then let go there (or lose the touch).
    const size_t keep = 1 + size_t(pick(int(steps_.size()) - 1));
    const glm::vec2 at = steps_[keep - 1].at;
    steps_.erase(steps_.begin() + long(keep), steps_.end());
    if (chance(0.3)) putSecondFinger();
    end(at);
    return true;
}

bool RandomPlayer::wanderWithPerson() {
    if (!playHandCard(false)) return false;
    const glm::vec2 from = steps_.front().at;
    steps_.erase(steps_.begin() + 1, steps_.end());
    glm::vec2 at = from;
    for (int leg = 0, legs = 1 + pick(4); leg < legs; ++leg) {
        const glm::vec2 to = anywhere();
        for (int i = 1; i <= 8; ++i) steps_.push_back({Step::Kind::Move, at + (to - at) * (float(i) / 8.0f), 1});
        at = to;
    }
    end(at);
    return true;
}

bool RandomPlayer::touchSomething() {
    auto* m = managerOf(platform_.runtime);
    if (!m) return false;
    std::vector<eng::GameObject*> inHands, onTable;
    for (const auto* hand : {&m->cardsPlayer, &m->cardsBot})
        for (const auto& o : *hand)
            if (o) inHands.push_back(o.get());
    for (const auto* point : {&m->targetPointPlayer, &m->targetPointBot, &m->targetEvent, &m->targetPerson, &m->targetBotPerson})
        if (*point)
            for (const auto& child : (*point)->transform().children())
                if (child) onTable.push_back(child.get());
    // Half the touches go to the table: the guide waits for a touch on the event card, one card among a dozen.
    const auto& targets = onTable.empty() || (!inHands.empty() && chance(0.5)) ? inHands : onTable;
    if (targets.empty()) return false;
    // Cards in flight included: a finger may land on a card that is still being dealt or coming home.
    eng::GameObject* target = targets[size_t(pick(int(targets.size())))];
    const glm::vec2 at = platform_.screenOf(target->transform().position());
    steps_.push_back({Step::Kind::Down, at, 1 + pick(40)});
    end(chance(0.5) ? at : anywhere());
    return true;
}

void RandomPlayer::tapAnywhere() {
    const glm::vec2 at = anywhere();
    steps_.push_back({Step::Kind::Down, at, 1 + pick(3)});
    end(at);
}

void RandomPlayer::putSecondFinger() {
    if (secondFingerFrames_ > 0) return;
    platform_.touches.downSecond(anywhere());
    secondFingerFrames_ = 1 + pick(90);
}

bool RandomPlayer::pressButton(bool panelsOnly) {
    eng::Scene* scene = platform_.runtime.activeScene();
    if (!scene) return false;
    const bool inMatch = managerOf(platform_.runtime) != nullptr;
    std::vector<glm::vec2> taps;
    for (auto* o : scene->objectsInOrder()) {
        auto* button = o->GetComponent<eng::Button>();
        if (!button || !button->interactable || !o->activeInHierarchy()) continue;
        if (inMatch && leavesTheMatch(o->name)) continue;
        if (inMatch && panelsOnly && opensAPanel(o->name)) continue;
        std::string error;
        if (auto at = app::tapPoint(*scene, *o, error)) taps.push_back(*at);
    }
    if (taps.empty()) return false;
    const glm::vec2 at = taps[size_t(pick(int(taps.size())))];
    steps_.push_back({Step::Kind::Down, at, 1 + pick(2)});
    steps_.push_back({Step::Kind::Up, at, 2 + pick(10)});
    return true;
}

}  // namespace soak
