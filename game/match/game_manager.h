#pragma once
// The match manager: the state of a running match, its set-up and start, and the per-frame match loop.
// Its other operations are defined next to the rules they carry (resolution/, cards/, shell/).
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/services/review.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/rules/turn_phase.h"
#include "game/match/catalogue_records.h"
#include "game/match/match_snapshot.h"
#include "game/match/match_state.h"
#include "game/match/person_deals.h"
#include "game/match/random_selector.h"
#include "game/onboarding/tutorial_gate.h"
#include "game/rules/bot_difficulty.h"

#include <array>
#include <optional>
#include <vector>

namespace game {

class StartTutorial;
class BaseGameConfiguration;
class FaceSpriteChanger;
class Audio;
class card;
class personCard;
class eventCard;
struct MatchResult;

// The manager keeps the match state (match_state.h) as a private base: its own operations use the fields
// by name, everything else reads them through state() and changes them through the named operations below.
class gameManager : public eng::Component, private MatchState {
public:
    gameManager() = default;
    gameManager(const gameManager& other) = default;

    // A hand card's scale in its slot, on either side.
    static constexpr float kPlayerHandScale = 0.4f;
    static constexpr float kBotHandScale = 0.3f;

    // --- References supplied by the scene ---
    eng::Ref<StartTutorial> Tutorial;
    std::vector<int> educationCardPlayerSorting;  // the player's first 16 stat ids of the first match
    std::vector<int> educationCardBotSorting;
    std::vector<int> educationEventCardSorting;
    eng::Ref<eng::Slider> hp;
    eng::Ref<eng::Slider> publicity;
    eng::Ref<eng::Slider> respect;   // respect of 0 and above
    eng::Ref<eng::Slider> respect2;  // the size of a negative respect
    eng::Ref<eng::GameObject> respectHandle;
    eng::Ref<eng::Text> publicityText;
    eng::Ref<eng::Text> hpText;
    eng::Ref<eng::GameObject> table;
    eng::Ref<eng::GameObject> x2My;  // shown while the player holds the double boost
    eng::Ref<eng::GameObject> x2Bot;
    eng::Ref<eng::GameObject> card;  // templates
    eng::Ref<eng::GameObject> eventPrefab;
    eng::Ref<eng::GameObject> personCard;
    eng::Ref<eng::GameObject> cardInstPointMy;  // deal points
    eng::Ref<eng::GameObject> cardInstPointBot;
    std::array<eng::Ref<eng::GameObject>, 6> Mycards;  // hand slots
    std::array<eng::Ref<eng::GameObject>, 6> BotCards;
    eng::Ref<eng::GameObject> targetPointPlayer;  // table points: a side has played while its point has a child
    eng::Ref<eng::GameObject> targetPointBot;
    eng::Ref<eng::GameObject> targetEvent;
    eng::Ref<eng::GameObject> targetPerson;
    eng::Ref<eng::GameObject> targetBotPerson;
    eng::Ref<eng::GameObject> eventSpawn;
    eng::Ref<eng::GameObject> resultImg;
    eng::Ref<eng::GameObject> resWin;
    eng::Ref<eng::Text> resultReason;    // which bar ended the match
    eng::Ref<eng::Text> resultProgress;  // how far the Warden's side is from opening, while it is locked
    eng::Ref<eng::GameObject> resLose;
    eng::Ref<eng::GameObject> panelExit;
    eng::Ref<eng::GameObject> panelHelp;
    eng::Ref<eng::GameObject> audioContainer;
    eng::Ref<eng::GameObject> TempPrefab;  // the bot's blank table card when it plays a person card
    eng::Ref<FaceSpriteChanger> faceSpriteChanger;
    eng::Ref<BaseGameConfiguration> baseGameConfiguration;
    eng::Ref<eng::Text> botText;
    eng::Ref<eng::Text> playerText;
    eng::Ref<eng::GameObject> botTextG;
    eng::Ref<eng::GameObject> playerTextG;

    // --- Tuning ---
    float speedCards = 15;  // world units per second
    float speedIcons = 1;
    float speedSliders = 2;
    float speedEnlargeCard = 9;

    // --- Table state ---
    eng::Ref<game::card> cardMy;
    eng::Ref<game::card> cardBot;
    eng::Ref<game::personCard> cardPersonMy;
    eng::Ref<game::personCard> cardPersonBot;
    eng::Ref<game::eventCard> eventCard;
    std::vector<eng::Ref<eng::GameObject>> cardsPlayer;  // entry i: the card in hand slot i
    std::vector<eng::Ref<eng::GameObject>> cardsBot;
    eng::Ref<game::personCard> tutorialPersonCard;
    eng::Ref<eng::GameObject> tmp;

    // --- Catalogue access and selectors ---
    RandomSelector<int> PlayerSelector;
    RandomSelector<int> BotSelector;
    RandomSelector<int> PlayerPersonSelector;
    RandomSelector<int> BotPersonSelector;

    // --- Bot working state ---
    eng::Ref<eng::GameObject> tmpBotPlay;

    // --- Tap to play ---
    eng::Ref<game::card> tapLifted;  // the hand card lifted by a tap, waiting for a tap on the table

    // --- Rule values from the content ---
    BotDifficulty botDifficulty;
    PersonDeals personDeals;

    // --- Review prompt ---
    eng::ReviewService* _reviewManager = nullptr;  // a runtime service, not a scene object
    std::optional<eng::ReviewTicket> _playReviewInfo;

    // --- The match state and its named operations ---
    const MatchState& state() const { return *this; }
    // The match loop waits (a panel, a tutorial step, a routine holds it) or goes on.
    void holdLoop() { flagPlaying = false; }
    void releaseLoop() { flagPlaying = true; }
    // The guided match's first round has been started by the tutorial.
    void markFirstRoundPlayed() { step7flag = true; }
    // The player's stat deck ran out: cards from now on are dealt at level 2.
    void startLevelTwo() { thisLevel = 2; }
    // The shared event deck (state().EventCardsList): started from the event table by the first event card,
    // refilled from it once every event was drawn, an event marked drawn when it is dealt.
    void openEventDeck(const std::vector<eventInfo>& table);
    void refillEventDeck(const std::vector<eventInfo>& table) { EventCardsList = table; }
    void takeFromEventDeck(int id);

    // --- The stored match (stored_match.h) ---
    // The match as it stands, for a clean point: the table must be empty.
    MatchSnapshot snapshot(MatchSnapshot::Point point);
    // The id this match's result is counted under (0 for a match that is not stored: the guided one).
    int matchId() const { return matchId_; }

    // --- Scene identity ---
    int sceneIndex() const { return sceneIndex_; }

    // --- Notifications ---
    eng::Event<> Event_EventCardInstance;
    eng::Event<bool> Event_PlayerCardX2Parameters;
    eng::Event<bool> Event_BotCardX2Parameters;

    // --- Lifecycle: set-up, start of the match, the match loop ---
    void Awake() override;
    void Start() override;
    void Update() override;

    // --- Dealing and refill ---
    eng::Routine InstantiateCardsInStart();
    eng::Routine InstantiateEvent();
    eng::Routine setPosition(eng::Ref<eng::GameObject> target);
    // One refill pass over both hands followed by the event decision.
    void refillHands();
    // The refill pass of tutorial step 10.
    void refillHandsTutorial();

    // --- Turn flow ---
    eng::Routine tablePause(float sleep, int step = 0);
    eng::Routine showPlayerText();
    eng::Routine closePlayerText();
    eng::Routine showBotText();
    eng::Routine closeBotText();

    // --- Match shell and review prompt ---
    void restart();
    void Exit();
    void ShowPanelExit();
    void ShowPanelHelp();
    void ClosePanel1();
    void ClosePanel3();
    void ClosePanel4();
    // The player's person card was let go off the table and goes home: the player hears and feels it,
    // and in the guided match its panel shakes.
    void personDragMissed();
    void ClosePanel6();
    eng::Routine TryInappReview();
    // Stores the match's result in its one write and reports "Endgame" (at once, or after the test-only delay).
    void StoreResult(const MatchResult& result);
    eng::Routine StoreResultAfter(float seconds, MatchResult result);
    eng::Routine ReviewAndroidRequestInfo();

    // --- Round resolution ---
    eng::Routine resolveRound();
    eng::Routine goToSlider(eng::Ref<eng::GameObject> target, eng::Ref<eng::GameObject> parent);
    eng::Routine goToSliderBot(eng::Ref<eng::GameObject> target, eng::Ref<eng::GameObject> parent);
    eng::Routine sliderAnimate();
    eng::Routine animateSlider(eng::Ref<eng::Slider> slider, int val, int modifier);
    eng::Routine animateRespectWithdraw(eng::Ref<eng::Slider> respectSlider);

    // --- End of match ---
    void CheckEndgame();
    // The result panel's reason (which bar ended the match) and, while the Warden is locked, the progress.
    void showResultDetails(bool healthEnded);

    // --- Bot ---
    eng::Routine botPlay();
    int botChooseCard();
    eng::Routine botCardActive(eng::Ref<eng::GameObject> tmp);
    eng::Routine scaleTo(eng::Ref<eng::GameObject> target, float to);
    // Scales the object to `to` in step with its flight to its parent (setPosition, started before).
    eng::Routine scaleOnTheWay(eng::Ref<eng::GameObject> target, float to);
    void startBotAnswerInTutorial();

    // --- Event effects ---
    void examinationSubject();
    void destroySubject();
    eng::Routine drop2cards();
    eng::Routine dismissPerson();

    // --- Faces and hand ---
    void UpdateFaces();
    void goToStartAll();

    // --- Helpers shared by the rules ---
    Audio* audio() const;
    // True when the table point has at least one live child.
    static bool hasChild(const eng::Ref<eng::GameObject>& point);
    // Whose move it is now, as the turn cue says it.
    TurnPhase turnPhase() const;
    // The event id of the live event card, or none.
    std::optional<int> currentEventId() const;
    // The live event card's row of the event table, or null.
    const eventInfo* currentEvent() const;
    // What the tutorial allows now (everything when the scene has none).
    TutorialGate tutorialGate() const;

private:
    friend struct ManagerTestAccess;  // tests put a match into a given state
    int sceneIndex_ = 0;
    bool roundResolving_ = false;  // from a round's start until its resolution gives play back
    bool botChoosing_ = false;     // the bot's moment of thought before it lays its card
    int matchId_ = 0;
    int cleanPoints_ = 0;  // clean points stored in this match
    bool storesMatch_ = false;  // not the guided match, which starts over
    std::optional<MatchSnapshot> resumed_;  // the stored match "Continue" asked for, until Start builds it

    // The stored match's file, when this match is one to store (not the guided match, nor a test's scene).
    class StoredMatchFile* storedMatchFile() const;
    void storeCleanPoint(MatchSnapshot::Point point);
    // Builds the match of a clean point in place of the initial deal.
    void rebuild(const MatchSnapshot& m);
    eng::Routine goOnFromCleanPoint(MatchSnapshot::Point point, bool playing);
    eng::Ref<eng::GameObject> placeHandCard(const eng::Ref<eng::GameObject>& templ, bool bot, size_t slot);

    eng::Ref<eng::GameObject> createHandCard(const eng::Ref<eng::GameObject>& templ, bool bot, size_t slot,
                                             bool append);
    eng::Ref<game::card> dealStatCard(bool bot, size_t slot, bool append, std::optional<int> id);
    eng::Ref<game::personCard> dealPersonCard(bool bot, size_t slot, int id);
    std::optional<int> scriptedOrDrawnId(bool bot, bool initialDeal) const;
    // Adds the round on the table to the bars and starts their animations.
    void applyRoundToBars();
    void tryStartRound();
};

}  // namespace game
