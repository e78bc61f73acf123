// The bot's turn: it ranks its hand by the net effect on the bars, picks inside its difficulty window and
// puts the card on its table point (a person card goes to its person point with a blank in its place).
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/services/analytics.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/resolution/move_towards.h"
#include "game/onboarding/start_tutorial.h"
#include "game/rules/bot_ranking.h"
#include "game/resolution/match_reports.h"
#include "game/shell/audio.h"

#include <algorithm>
#include <exception>

namespace game {

namespace {

eng::Ref<eng::GameObject> handSlot(const std::vector<eng::Ref<eng::GameObject>>& hand, int slot) {
    return slot >= 0 && slot < static_cast<int>(hand.size()) ? hand[static_cast<size_t>(slot)]
                                                              : eng::Ref<eng::GameObject>{};
}

}  // namespace

eng::Routine gameManager::botPlay() {
    flagPlaying = false;
    botChoosing_ = true;
    for (int i = 0; i < 10; ++i) {
        co_await eng::WaitSeconds{0.1};
        flagPlaying = false;
    }
    botChoosing_ = false;
    const int s = botChooseCard();
    tmpBotPlay = handSlot(cardsBot, s);
    if (!tmpBotPlay) {
        // Nothing to play in that slot: give the loop back, the refill deals and the bot tries again.
        eng::log::warning("Bot playing: hand slot {} is empty; the turn is retried after the refill", s);
        flagPlaying = true;
        co_return;
    }
    game::card* stat = tmpBotPlay->GetComponent<game::card>();
    game::personCard* person = stat ? nullptr : tmpBotPlay->GetComponent<game::personCard>();
    cardBot = stat;
    isBotPlayedPerson = false;

    if (person) {
        isBotPlayedPerson = true;
        if (cardPersonBot) scene().Destroy(cardPersonBot->gameObject());
        cardPersonBot = person;
        tmpBotPlay->transform().setParent(targetBotPerson);
        person->showFace(true);
        if (TempPrefab && targetPointBot) {
            eng::GameObject& blank = scene().Instantiate(*TempPrefab, targetPointBot->transform().position(),
                                                         targetPointBot->transform().rotation(), targetPointBot);
            // The blank stands for no card: a bot card with no record, so nothing reads or draws an id for it.
            if (auto* c = blank.GetComponent<game::card>()) {
                c->type = true;
                c->empty = true;
            }
            if (s >= 0 && s < static_cast<int>(cardsBot.size())) cardsBot[static_cast<size_t>(s)] = &blank;
        }
    } else {
        tmpBotPlay->transform().setParent(targetPointBot);
    }

    tmpBotPlay->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    StartCoroutine(setPosition(tmpBotPlay));
    StartCoroutine(scaleOnTheWay(tmpBotPlay, 0.8f));
    StartCoroutine(botCardActive(tmpBotPlay));
    if (stat) stat->ApplyEventToCard(false);

    flagPlaying = true;
    StartCoroutine(showBotText());
    if (Audio* a = audio()) Audio::play(a->botTurnSound);
    if (stat && stat->id())
        if (auto* analytics = runtime().get<eng::Analytics>()) analytics->report("Bot played", botPlayedReport(*stat->id()));
}

int gameManager::botChooseCard() {
    const int scene = sceneIndex();
    std::vector<CandidateRow> rows(6);
    for (int i = 0; i < 6; ++i) {
        CandidateRow& row = rows[static_cast<size_t>(i)];
        row.slot = i;
        const eng::Ref<eng::GameObject> object = handSlot(cardsBot, i);
        if (!object) continue;
        if (const game::card* c = object->GetComponent<game::card>()) {
            row.hp = c->hp;
            row.respect = c->respect;
            row.publicity = c->publicity;
        } else if (const game::personCard* p = object->GetComponent<game::personCard>()) {
            const int V = scene == 2 ? botPersonPlayPriorityValue : -botPersonPlayPriorityValue;
            switch (p->cardId) {
                case 0: row.hp = V; break;
                case 1: row.publicity = V; break;
                case 2: row.respect = V; break;
                default: continue;
            }
            valueOfPersonInBotHand[static_cast<size_t>(p->cardId)] = i;
        }
    }
    const eventInfo* event = currentEvent();
    const bool boosted = x2Bot && x2Bot->activeSelf();
    for (CandidateRow& row : rows)
        if (std::find(valueOfPersonInBotHand.begin(), valueOfPersonInBotHand.end(), row.slot) ==
            valueOfPersonInBotHand.end())
            estimateEventAndBoost(row, event, boosted);

    const std::vector<CandidateRow> ranked = rankCandidates(rows, scene);
    const int level = botDifficulty.level(totalWins, totalLoses);
    if (auto scripted = tutorialGate().scriptedBotSlot(cardInScene)) return *scripted;
    const int s = pickRankedSlot(ranked, botDifficulty.window(level), runtime().random());
    const auto named = std::find(valueOfPersonInBotHand.begin(), valueOfPersonInBotHand.end(), s);
    if (named != valueOfPersonInBotHand.end()) *named = -1;
    return s;
}

eng::Routine gameManager::scaleTo(eng::Ref<eng::GameObject> target, float to) {
    const glm::vec3 goal(to);
    while (target) {
        try {
            eng::Transform& t = target->transform();
            if (eng::nearlyEqual(t.localScale, goal)) break;
            t.localScale = moveTowards(t.localScale, goal, speedEnlargeCard * clock().deltaTime);
        } catch (const std::exception&) {
        }
        co_await eng::NextFrame{};
    }
}

// The share of the way still to go is the share of the change still to make: the card grows as it nears the
// table, so its edges move straight from where they were in the hand to where they will be on the table and
// never reach over the bars above the hand (growing at its own pace, it was full size half way).
eng::Routine gameManager::scaleOnTheWay(eng::Ref<eng::GameObject> target, float to) {
    if (!target) co_return;
    const glm::vec3 goal(to), start = target->transform().localScale;
    auto wayLeft = [&target] {
        const auto parent = target->transform().parent();
        return parent ? glm::length(parent->transform().position() - target->transform().position()) : 0.0f;
    };
    const float way = wayLeft();
    while (target) {
        const float share = way > 0.0f ? std::min(1.0f, wayLeft() / way) : 0.0f;
        target->transform().localScale = goal + (start - goal) * share;
        if (share == 0.0f) break;
        co_await eng::NextFrame{};
    }
}

eng::Routine gameManager::botCardActive(eng::Ref<eng::GameObject> tmp) {
    co_await eng::WaitSeconds{0.01};
    if (tmp)
        if (auto* c = tmp->GetComponent<game::card>()) c->botBack();
    if (Tutorial) Tutorial->onBotPlayed();
    if (cardPersonBot) cardPersonBot->ActivatePersonCardBack(false);
}

void gameManager::startBotAnswerInTutorial() {
    flag = true;
    if (!flagPlaying) return;
    flagPlaying = false;
    eng::log::info("Bot playing: {}", Tutorial ? Tutorial->step() : 0);
    StartCoroutine(botPlay());
    if (!hasChild(targetPointPlayer)) flag = !flag;
}

}  // namespace game
