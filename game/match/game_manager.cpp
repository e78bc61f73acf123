#include "game/resolution/bar_readout.h"
#include "game/match/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/match/base_game_configuration.h"
#include "game/onboarding/start_tutorial.h"
#include "game/resolution/event_card.h"
#include "game/shell/audio.h"

#include <spdlog/fmt/fmt.h>

#include <numeric>

namespace game {

namespace {
std::vector<int> idsUpTo(int count) {
    std::vector<int> ids(static_cast<size_t>(count));
    std::iota(ids.begin(), ids.end(), 0);
    return ids;
}
}  // namespace

void gameManager::Awake() {
    sceneIndex_ = scene().buildIndex();
    auto* random = &runtime().random();
    PlayerSelector = RandomSelector<int>(idsUpTo(15), random);
    BotSelector = RandomSelector<int>(idsUpTo(15), random);
    PlayerPersonSelector = RandomSelector<int>(idsUpTo(3), random);
    BotPersonSelector = RandomSelector<int>(idsUpTo(3), random);
}

void gameManager::Start() {
    auto& random = runtime().random();
    cardPersonValue = personDeals.first.draw(random);
    cardPersonBotValue = personDeals.first.draw(random);
    if (Tutorial && Tutorial->IsEducation) {
        cardPersonValue = personDeals.firstMatchPlayerFirst;
        cardPersonBotValue = personDeals.firstMatchBotFirst;
    }
    auto& settings = runtime().settings();
    totalWins = settings.GetInt("total_wins", 0);
    totalLoses = settings.GetInt("total_loses", 0);
    if (auto* config = baseGameConfiguration.get()) {
        hpV = config->GetConfigurationByStage(0).first;
        publicityV = config->GetConfigurationByStage(0).second;
    }
    if (auto* bar = hp.get()) bar->setValue(hpV);
    if (auto* bar = publicity.get()) bar->setValue(publicityV);
    // The numbers follow their bars (BarReadout); the start values stay as marks on the bars.
    for (const auto& [bar, start] : {std::pair{hp, hpV}, std::pair{publicity, publicityV}})
        if (auto* b = bar.get())
            if (auto* readout = b->GetComponent<BarReadout>()) readout->markStart(start);
    StartCoroutine(tablePause(0.5f, 1));
    UpdateFaces();
    if (settings.GetInt("music_state", 1) != 0)
        if (auto* a = audio()) a->PlayTheme();
}

Audio* gameManager::audio() const {
    auto* container = audioContainer.get();
    return container ? container->GetComponent<Audio>() : nullptr;
}

bool gameManager::hasChild(const eng::Ref<eng::GameObject>& point) {
    auto* p = point.get();
    if (!p) return false;
    for (auto& c : p->transform().children())
        if (c) return true;
    return false;
}

std::optional<int> gameManager::currentEventId() const {
    if (auto* ev = eventCard.get()) return ev->cardId;
    return std::nullopt;
}

void gameManager::openEventDeck(const std::vector<eventInfo>& table) {
    if (eventDeckStarted) return;
    eventDeckStarted = true;
    EventCardsList = table;
}

void gameManager::takeFromEventDeck(int id) {
    if (id >= 0 && static_cast<size_t>(id) < EventCardsList.size()) EventCardsList[static_cast<size_t>(id)].img.clear();
}

const eventInfo* gameManager::currentEvent() const {
    const game::eventCard* ev = eventCard.get();
    return ev ? ev->record() : nullptr;
}

TutorialGate gameManager::tutorialGate() const {
    const StartTutorial* t = Tutorial.get();
    return t ? t->gate() : TutorialGate();
}

}  // namespace game
