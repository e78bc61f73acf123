#include "game/resolution/bar_readout.h"
#include "game/match/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/match/base_game_configuration.h"
#include "game/match/stored_match.h"
#include "game/onboarding/guided_replay.h"
#include "game/onboarding/start_tutorial.h"
#include "game/resolution/event_card.h"
#include "game/shell/audio.h"

#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <limits>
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
    storesMatch_ = !guidedMatchDue(runtime());  // the guided match is never stored: it starts over
    if (StoredMatchFile* file = storedMatchFile()) {
        resumed_ = file->takeContinue();
        if (resumed_ && resumed_->scene != sceneIndex_) resumed_.reset();
        // The clean point came in the routines of its frame, after the match loop; the rebuilt match goes on
        // from the routines of its first frame (Start rebuilds it, the loop waits), so that its frames from
        // then on are those that followed the clean point.
        if (resumed_) StartCoroutine(goOnFromCleanPoint(resumed_->point, resumed_->match.flagPlaying));
    }
}

void gameManager::Start() {
    const std::optional<MatchSnapshot> resumed = std::move(resumed_);
    resumed_.reset();
    if (StoredMatchFile* file = storedMatchFile()) {
        if (!resumed) {
            // A new match replaces whatever match was stored: that one counts as nothing, as a match left.
            file->discard();
            const long long played = runtime().settings().GetInt("played_times", 0);
            matchId_ = static_cast<int>(std::min<long long>(played + 1, std::numeric_limits<int>::max()));
        }
    }
    auto& random = runtime().random();
    cardPersonValue = personDeals.first.draw(random);
    cardPersonBotValue = personDeals.first.draw(random);
    if (tutorialGate().scriptsPersonDeals()) {
        cardPersonValue = personDeals.firstMatchPlayerFirst;
        cardPersonBotValue = personDeals.firstMatchBotFirst;
    }
    auto& settings = runtime().settings();
    totalWins = settings.GetInt("total_wins", 0);
    totalLoses = settings.GetInt("total_loses", 0);
    if (auto* config = baseGameConfiguration.get(); config && !resumed) {
        hpV = config->GetConfigurationByStage(0).first;
        publicityV = config->GetConfigurationByStage(0).second;
    }
    if (resumed) rebuild(*resumed);
    if (auto* bar = hp.get()) bar->setValue(hpV);
    if (auto* bar = publicity.get()) bar->setValue(publicityV);
    // The numbers follow their bars (BarReadout); the start values stay as marks on the bars (a resumed
    // match's are the base values of its stage, where it started).
    std::pair<float, float> start{hpV, publicityV};
    if (auto* config = baseGameConfiguration.get(); config && resumed) start = config->GetConfigurationByStage(0);
    for (const auto& [bar, value] : {std::pair{hp, start.first}, std::pair{publicity, start.second}})
        if (auto* b = bar.get())
            if (auto* readout = b->GetComponent<BarReadout>()) readout->markStart(value);
    if (!resumed) StartCoroutine(tablePause(0.5f, 1));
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
