// A round on the table: the icons fly to the bars, the values are added with the double boost and the
// respect-as-hp event, the bars animate, the faces and the end of the match follow, the table is cleared
// and a full respect bar hands out the double boost.
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/resolution/move_towards.h"
#include "game/onboarding/start_tutorial.h"
#include "game/resolution/event_card.h"
#include "game/rules/event_rules.h"
#include "game/rules/round_arithmetic.h"
#include "game/resolution/slider_anim.h"
#include "game/shell/audio.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace game {

namespace {

// A missing bar or image stays a null reference, which goToSlider answers by ending at once.
eng::Ref<eng::GameObject> objectOf(const eng::Ref<eng::Slider>& bar) {
    return bar ? eng::Ref<eng::GameObject>(&bar->gameObject()) : eng::Ref<eng::GameObject>{};
}

eng::Ref<eng::GameObject> objectOf(const eng::Ref<eng::Image>& image) {
    return image ? eng::Ref<eng::GameObject>(&image->gameObject()) : eng::Ref<eng::GameObject>{};
}

bool isShown(const eng::Ref<eng::GameObject>& object) { return object && object->activeSelf(); }

bool isShown(const eng::Ref<eng::Slider>& bar) { return bar && bar->gameObject().activeSelf(); }

// A missing or empty card yields a default StatTriple, so the caller can fill RoundCards without
// checking the table first.
StatTriple statsOf(const eng::Ref<game::card>& c) {
    if (!c || c->empty) return {};
    return {c->hp, c->respect, c->publicity};
}

StatTriple statsOf(const eng::Ref<game::personCard>& p) {
    if (!p) return {};
    return {p->hp, p->respect, p->publicity};
}

void destroyChildren(eng::Scene& scene, const eng::Ref<eng::GameObject>& point) {
    if (!point) return;
    // The child list is taken into a local before the loop, so destroying objects does not disturb
    // the list being walked.
    const auto children = point->transform().children();
    for (const auto& child : children)
        if (child) scene.Destroy(*child);
}

void clearTable(gameManager& m) {
    // The tutorial's lone-card round (the bot has not played) keeps its event card: the next panel
    // waits for the pointer to leave it, and no new event comes before that.
    const bool loneTutorialRound = m.tutorialGate().keepsEventOfLoneRound() && !gameManager::hasChild(m.targetPointBot);
    if (!loneTutorialRound) {
        destroyChildren(m.scene(), m.targetEvent);
        // Its preview goes with it: until the next event card the hands show the cards' own values.
        for (const auto* hand : {&m.cardsPlayer, &m.cardsBot})
            for (const auto& object : *hand)
                if (auto* c = object ? object->GetComponent<game::card>() : nullptr) c->showOwnValues();
    }
    destroyChildren(m.scene(), m.targetPointPlayer);
    // The reference goes together with the objects on the table; once it is null, statsOf and
    // flyStatCard treat this side as having no card.
    m.cardMy = nullptr;
    destroyChildren(m.scene(), m.targetPointBot);
    m.cardBot = nullptr;
}

// The loop must be given back whatever one broken reference does to a round.
template <class F>
void guarded(const char* what, F&& step) {
    // A failing step loses only its own remainder; what it changed before the exception stays, and
    // the calling coroutine carries on with its next wait. The waits stay outside the step,
    // because a co_await inside the lambda would make the lambda a coroutine of its own.
    try {
        step();
    } catch (const std::exception& e) {
        eng::log::error("Round resolution: {} failed ({}); the match goes on", what, e.what());
    }
}

}  // namespace

// Gathers both sides' stats, lets roundChange work out the change per bar, and stores the new
// values at once while the animations catch up later. A bar without a change is neither written
// nor animated. It must run before clearTable, which drops the cards it reads.
void gameManager::applyRoundToBars() {
    RoundCards cards;
    cards.playerCard = statsOf(cardMy);
    cards.botCard = statsOf(cardBot);
    cards.playerPerson = statsOf(cardPersonMy);
    cards.botPerson = statsOf(cardPersonBot);
    // The visible chip is itself the boost flag, so this has to be read before sliderAnimate
    // switches the chips for the next round.
    cards.playerBoost = isShown(x2My);
    cards.botBoost = isShown(x2Bot);
    cards.respectAsHp = countsRespectAsHp(currentEvent());
    const RoundChange change = roundChange(cards);
    if (change.publicity) {
        publicityV = changedBarValue(publicityV, *change.publicity, 0, 20);
        StartCoroutine(animateSlider(publicity, static_cast<int>(publicityV), *change.publicity));
    }
    if (change.respect) {
        // Respect is one signed value from -5 to 5 shown on two sliders. The first slider is
        // passed even for negative values, since animateSlider uses it to recognise respect and
        // picks the visible side itself.
        respectV = changedBarValue(respectV, *change.respect, -5, 5);
        StartCoroutine(animateSlider(respect, static_cast<int>(respectV), *change.respect));
    }
    if (change.hp) {
        hpV = changedBarValue(hpV, *change.hp, 0, 20);
        StartCoroutine(animateSlider(hp, static_cast<int>(hpV), *change.hp));
    }
}

// Starts the icon flights as separate coroutines and then sliderAnimate, without awaiting any of
// them. Icons and bars are therefore kept together by their fixed waits alone, and changing one
// delay shifts it against the others.
eng::Routine gameManager::resolveRound() {
    co_await eng::WaitSeconds{1};
    const bool respectAsHp = countsRespectAsHp(currentEvent());
    const eng::Ref<eng::GameObject> hpBar = objectOf(hp);
    const eng::Ref<eng::GameObject> publicityBar = objectOf(publicity);
    // While the event counts respect as hp, the stat cards' respect icons fly to the hp bar
    // instead of the respect handle.
    const eng::Ref<eng::GameObject> respectTarget = respectAsHp ? hpBar : respectHandle;

    // One flight per non-zero stat of a stat card, hp, respect, publicity in that order.
    auto flyStatCard = [&](const eng::Ref<game::card>& c, bool bot) {
        if (!c || c->empty) return;
        try {
            const std::pair<int, std::pair<eng::Ref<eng::Image>, eng::Ref<eng::GameObject>>> flights[] = {
                {c->hp, {c->hpImage, hpBar}},
                {c->respect, {c->respectImage, respectTarget}},
                {c->publicity, {c->publicityImage, publicityBar}},
            };
            for (const auto& [value, route] : flights) {
                if (value == 0) continue;
                const auto icon = objectOf(route.first);
                StartCoroutine(bot ? goToSliderBot(icon, route.second) : goToSlider(icon, route.second));
            }
        } catch (const std::exception&) {
            // An icon that cannot fly is not worth stopping the round for.
        }
    };

    flyStatCard(cardMy, false);
    if (cardPersonMy) {
        // The player's person sends a single icon, and the later test wins: respect before hp
        // before publicity. With hp 1 and respect 2 it flies to the respect handle.
        eng::Ref<eng::GameObject> to = publicityBar;
        if (cardPersonMy->hp != 0) to = hpBar;
        if (cardPersonMy->respect != 0) to = respectHandle;
        StartCoroutine(goToSlider(objectOf(cardPersonMy->icon), to));
    }
    flyStatCard(cardBot, true);
    if (cardPersonBot) {
        const auto icon = objectOf(cardPersonBot->icon);
        // The bot's person starts one flight of the same icon for each non-zero stat, so hp 1 and
        // publicity 2 send two copies.
        if (cardPersonBot->hp != 0) StartCoroutine(goToSliderBot(icon, hpBar));
        if (cardPersonBot->publicity != 0) StartCoroutine(goToSliderBot(icon, publicityBar));
        if (cardPersonBot->respect != 0) StartCoroutine(goToSliderBot(icon, respectHandle));
    }
    StartCoroutine(sliderAnimate());
}

// Flies a copy of the icon, so the card's own icon stays in place. The references are taken by
// value because the coroutine outlives the caller's locals.
eng::Routine gameManager::goToSlider(eng::Ref<eng::GameObject> target, eng::Ref<eng::GameObject> parent) {
    if (!target || !parent) co_return;
    eng::Ref<eng::GameObject> copy;
    try {
        copy = &scene().Instantiate(*target, target->transform().position(), target->transform().rotation(), target);
    } catch (const std::exception&) {
        co_return;
    }
    const double start = clock().time;
    // One step of the flight; false once it has arrived or cannot go on.
    auto step = [&]() {
        try {
            eng::Transform& t = copy->transform();
            // Read again in each frame, so the flight follows a bar that moves.
            const glm::vec3 goal = parent->transform().position();
            if (eng::nearlyEqual(t.position(), goal)) return false;
            const float dt = clock().deltaTime;
            const float elapsed = static_cast<float>(clock().time - start);
            // Clamped to 1 so that a long frame reaches the wanted scale instead of overshooting
            // it.
            const float blend = std::clamp(speedIcons * dt, 0.0f, 1.0f);
            // For the first 0.6 s the copy only grows toward double size in place; after that it
            // flies and shrinks back.
            if (elapsed < 0.6f) {
                t.localScale += (glm::vec3(2.0f) - t.localScale) * blend;
            } else {
                // The step grows with the time in flight: with speedIcons 1 and a frame of 0.02 s,
                // it is 0.4 units at 1 s elapsed (0.4 * 0.02 * 50). moveTowards lands exactly on
                // the goal, which lets the arrival test above end the loop.
                t.setPosition(moveTowards(t.position(), goal, (elapsed - 0.6f) * dt * 50.0f * speedIcons));
                t.localScale += (glm::vec3(1.0f, 1.0f, 2.0f) - t.localScale) * blend;
            }
            return true;
        } catch (const std::exception&) {
            return false;
        }
    };
    while (step()) co_await eng::NextFrame{};
    // Reached after an arrival and after a failed step alike, so the copy does not stay on the
    // screen in either case.
    try {
        if (copy) scene().Destroy(*copy);
        if (parent)
            if (auto* sound = parent->GetComponent<eng::AudioSource>()) sound->Play();
    } catch (const std::exception&) {
    }
}

// The extra second lets the player's icons leave first; the bot's start two seconds after
// resolveRound began.
eng::Routine gameManager::goToSliderBot(eng::Ref<eng::GameObject> target, eng::Ref<eng::GameObject> parent) {
    co_await eng::WaitSeconds{1};
    StartCoroutine(goToSlider(target, parent));
}

// Runs the rest of the round in a fixed order: values, faces, end of match, table, respect reward,
// and last the return of play. Each step that could throw is guarded, so the lines that give play
// back are still reached.
eng::Routine gameManager::sliderAnimate() {
    // When the tutorial's gate holds the bars still, the values, faces and end check are skipped,
    // but the clearing and the respect check below still run.
    if (tutorialGate().roundMovesBars()) {
        guarded("the round's values", [this] { applyRoundToBars(); });
        // The bars begin to move 0.7 s after their values are stored, so this wait gives them a
        // head start before the faces change.
        co_await eng::WaitSeconds{1.5};
        guarded("the faces", [this] { UpdateFaces(); });
        co_await eng::WaitSeconds{3};
        guarded("the end of the match", [this] { CheckEndgame(); });
    }
    guarded("the table clearing", [this] { clearTable(*this); });

    // The player earns the boost at -5 in scene 2 and at 5 otherwise. In scene 2 a respectV of -5
    // is the player's, and 5 the bot's.
    const float playerEnd = sceneIndex() == 2 ? -5.0f : 5.0f;
    const bool playerEarns = respectV == playerEnd;
    const bool botEarns = respectV == -playerEnd;
    if (playerEarns || botEarns) {
        co_await eng::WaitSeconds{1};
        // Both sliders are drained in either case; who earned the boost decides only which one
        // starts first.
        StartCoroutine(animateRespectWithdraw(playerEarns ? respect : respect2));
        StartCoroutine(animateRespectWithdraw(playerEarns ? respect2 : respect));
        co_await eng::WaitSeconds{1.5};
        guarded("the double boost", [&] {
            if (playerEarns) {
                // These tests must come before SetActive below, because they compare the chips'
                // old state with the new one and raise an event only for a change.
                if (isShown(x2Bot)) Event_BotCardX2Parameters.raise(false);
                if (!isShown(x2My)) Event_PlayerCardX2Parameters.raise(true);
            } else {
                if (!isShown(x2Bot)) Event_BotCardX2Parameters.raise(true);
                if (isShown(x2My)) Event_PlayerCardX2Parameters.raise(false);
            }
            // respectV cannot be at both ends, so exactly one side is shown as boosted here.
            if (x2My) x2My->SetActive(playerEarns);
            if (x2Bot) x2Bot->SetActive(botEarns);
        });
        // Without this reset the same full bar would hand out the boost again after the next
        // round.
        respectV = 0;
        co_await eng::WaitSeconds{2};
    } else {
        // A boost lasts one round: a chip left from the previous round goes off here unless
        // respect has just reached an end again.
        guarded("the double boost", [this] {
            if (x2My) x2My->SetActive(false);
            if (x2Bot) x2Bot->SetActive(false);
            Event_PlayerCardX2Parameters.raise(false);
            Event_BotCardX2Parameters.raise(false);
        });
        co_await eng::WaitSeconds{0.6};
    }
    // The guided match refills the hands as soon as the table is clear and holds play until the next
    // event card is live; giving play back here would let the bot answer before that card is there.
    roundResolving_ = false;
    if (!eventBeingDealt) {
        flagPlaying = true;
        // Stored last, when the table is clear and respectV and the chips already have their
        // values for the next round.
        storeCleanPoint(MatchSnapshot::Point::cleared);
    }
}

// Eases the slider toward val by a share of the remaining gap per frame. For respect it eases one
// signed number and splits it over the two sliders: respect shows it from 0 upward, respect2 shows
// the size of a negative one.
eng::Routine gameManager::animateSlider(eng::Ref<eng::Slider> slider, int val, int modifier) {
    co_await eng::WaitSeconds{0.7};
    if (!slider) co_return;
    const bool isRespect = slider == respect;
    // Whole numbers are switched off during the move so that the slider can take the fractions in
    // between.
    slider->wholeNumbers = false;
    float v = 0;
    if (isRespect) {
        if (respect2) respect2->wholeNumbers = false;
        // The first respect slider is hidden while the value is negative, so its visibility tells
        // the sign to start from; a shown 3 on respect2 is read as -3.
        if (isShown(respect))
            v = respect->value();
        else if (isShown(respect2))
            v = -respect2->value();
    }
    if (auto* display = slider->GetComponent<sliderAnim>()) display->showChange(changeLabel(modifier), modifier);

    const float goal = static_cast<float>(val);
    while (slider) {
        const float blend = std::clamp(speedSliders * clock().deltaTime, 0.0f, 1.0f);
        if (isRespect) {
            if (std::abs(v - goal) < 0.05f) {
                for (const auto& bar : {respect2, respect})
                    if (bar) {
                        bar->wholeNumbers = true;
                        // The value is set again now that whole numbers are back on; easing stops
                        // up to 0.05 short of the goal.
                        bar->setValue(bar->value());
                    }
                co_return;
            }
            // With a blend of 0.1, going from 2 to -1 gives 1.7, then 1.43. Once v falls below
            // zero, the first slider is hidden and the second one rises to 1.
            v += (goal - v) * blend;
            if (v >= 0) {
                respect->gameObject().SetActive(true);
                respect->setValue(v);
                if (respect2) respect2->setValue(0);
            } else {
                respect->gameObject().SetActive(false);
                if (respect2) respect2->setValue(-v);
                respect->setValue(0);
            }
        } else {
            if (std::abs(slider->value() - goal) < 0.05f) {
                slider->wholeNumbers = true;
                slider->setValue(slider->value());
                co_return;
            }
            slider->setValue(slider->value() + (goal - slider->value()) * blend);
        }
        co_await eng::NextFrame{};
    }
}

// Flashes the fill for half a second, then eases the slider to zero. It changes only the display;
// sliderAnimate resets respectV itself.
eng::Routine gameManager::animateRespectWithdraw(eng::Ref<eng::Slider> respectSlider) {
    co_await eng::NextFrame{};
    if (!respectSlider) co_return;
    if (Audio* a = audio()) Audio::play(a->respectFull);
    respectSlider->wholeNumbers = false;
    if (auto* display = respectSlider->GetComponent<sliderAnim>()) display->flashFill();
    co_await eng::WaitSeconds{0.5};
    // Tested again after the wait, since the slider may be destroyed while the coroutine is
    // suspended.
    if (!respectSlider) co_return;
    float a = respectSlider->value();
    while (respectSlider) {
        if (std::abs(a) <= 0.1f) {
            respectSlider->setValue(0);
            respectSlider->wholeNumbers = true;
            co_return;
        }
        // Uses the same easing as animateSlider at 1/2.5 of its speed, so the drain is slower than
        // an ordinary change.
        a += (0 - a) * std::clamp(clock().deltaTime * speedSliders / 2.5f, 0.0f, 1.0f);
        respectSlider->setValue(std::abs(a));
        co_await eng::NextFrame{};
    }
}

}  // namespace game
