#include "../match_fixture.h"

namespace game {
namespace {

struct Shown {
    std::string text;
    bool boosted;  // boost colour and bold, else default colour and normal
};

struct PreviewCase {
    int event;
    bool eventFlag;
    bool boost;
    int hp, respect, publicity;
    Shown hpLabel, respectLabel, publicityLabel;
};

// What a hand card shows under the round's event, with and without its side's double boost.
const PreviewCase kPreview[] = {
    {2, false, true, 3, 1, 2, {"8\u25B2", true}, {"1", false}, {"4\u25B2", true}},
    {2, false, false, 3, 1, 2, {"4\u25B2", true}, {"1", false}, {"2", false}},
    {0, false, false, -2, 1, 2, {"-1\u25B2", true}, {"1", false}, {"2", false}},
    {0, false, true, -2, 1, 2, {"-2", true}, {"1", false}, {"4\u25B2", true}},  // doubled and changed back
    {1, true, false, 3, 2, 2, {"3", false}, {"0\u25BC", true}, {"2", false}},
    {1, true, true, 3, 2, 2, {"6\u25B2", true}, {"0\u25BC", true}, {"4\u25B2", true}},
    {12, true, false, 3, 1, 2, {"3", false}, {"1", true}, {"2", false}},  // respect goes to hp: its icon says so
    {12, true, true, 3, 1, 2, {"6\u25B2", true}, {"1", true}, {"4\u25B2", true}},
    {2, true, false, 3, 1, 2, {"3", false}, {"1", false}, {"2", false}},  // the flag switches the change off
};

// Puts event `id` of the shipped table on the table, with its flag as given.
void setEvent(gameManager& m, int id, bool flag) {
    m.eventCard->cardId = id;
    m.eventCard->cards.at(static_cast<size_t>(id)).flag = flag;
}

void expectLabel(const eng::Ref<eng::Text>& label, const Shown& shown, const card& c, const char* which, int event) {
    EXPECT_EQ(label->text, shown.text) << which << " under event " << event;
    EXPECT_EQ(label->color, shown.boosted ? c.boostColor : c.defaultColor) << which << " under event " << event;
    EXPECT_EQ(label->bold, shown.boosted) << which << " under event " << event;
}

TEST(CardPreview, ShowsTheEventsChangeAndTheBoostInTheHand) {
    DealtMatch f;
    auto& m = f.manager();
    card& c = f.handCard(1);
    for (const auto& p : kPreview) {
        setEvent(m, p.event, p.eventFlag);
        c.hp = p.hp;
        c.respect = p.respect;
        c.publicity = p.publicity;
        c.IsCardHasBoost(p.boost);
        c.ApplyEventToCard(true);
        expectLabel(c.hpText, p.hpLabel, c, "hp", p.event);
        expectLabel(c.respectText, p.respectLabel, c, "respect", p.event);
        expectLabel(c.publicityText, p.publicityLabel, c, "publicity", p.event);
        // A preview never changes the card's own values.
        EXPECT_EQ(c.hp, p.hp);
        EXPECT_EQ(c.respect, p.respect);
    }
    setEvent(m, 12, true);
    c.ApplyEventToCard(true);
    EXPECT_EQ(c.respectImage->sprite, c.baseParametersIcons[2]);
    setEvent(m, 3, false);
    c.ApplyEventToCard(true);
    EXPECT_EQ(c.respectImage->sprite, c.baseParametersIcons[1]);
}

TEST(CardPreview, PlayingWritesTheChangeOnceAndForAll) {
    DealtMatch f;
    auto& m = f.manager();
    card& c = f.handCard(0);
    setEvent(m, 1, true);
    c.respect = -3;
    c.ApplyEventToCard(false);
    EXPECT_EQ(c.respect, 0);
    EXPECT_EQ(c.respectText->text, "0\u25B2");  // from -3 up to 0
    setEvent(m, 6, false);
    const int publicity = c.publicity;
    c.ApplyEventToCard(false);
    EXPECT_EQ(c.publicity, publicity);

    // With no event card, playing only marks the card: a later event leaves it alone.
    card& d = f.handCard(2);
    auto event = m.eventCard;
    m.eventCard = nullptr;
    const int dPublicity = d.publicity;
    d.ApplyEventToCard(false);
    EXPECT_TRUE(d.flagEventApplied);
    m.eventCard = event;
    d.ApplyEventToCard(false);
    EXPECT_EQ(d.publicity, dPublicity);
}

TEST(StatCard, PlayersSelectorRunningOutRaisesLevelTwoForEitherSide) {
    DealtMatch f;
    auto& m = f.manager();
    while (m.PlayerSelector.GetCurrentItemCount() > 0) m.PlayerSelector.SelectRandom();
    auto& scene = *f.runtime.activeScene();
    auto& botObject = scene.Instantiate(*m.card, m.BotCards[0]);
    auto* bot = botObject.GetComponent<card>();
    bot->type = true;
    bot->level = testState(m).thisLevel;
    bot->updateCard(std::nullopt, eng::Ref<gameManager>(m));
    EXPECT_EQ(testState(m).thisLevel, 2);
    EXPECT_EQ(bot->level, 2);
    EXPECT_FALSE(bot->lvlSprite[0]->activeSelf());
    EXPECT_TRUE(bot->lvlSprite[1]->activeSelf());
    ASSERT_TRUE(bot->id());
    const auto& record = (*bot->botCatalogue)[size_t(*bot->id())];
    EXPECT_EQ(bot->record(), &record) << "held by reference into the catalogue";
    EXPECT_EQ(bot->hp, record.hp2);
    EXPECT_EQ(bot->respect, record.respect2);
    EXPECT_EQ(bot->publicity, record.publicity2);
    EXPECT_EQ(m.PlayerSelector.GetCurrentItemCount(), 15);

    // Every card dealt afterwards comes at level 2.
    f.empty(3, false);
    m.refillHands();
    EXPECT_EQ(f.handCard(3).level, 2);
}

TEST(StatCard, BotSelectorRunningOutOnlyReshuffles) {
    DealtMatch f;
    auto& m = f.manager();
    while (m.BotSelector.GetCurrentItemCount() > 0) m.BotSelector.SelectRandom();
    f.empty(4, true);
    m.refillHands();
    EXPECT_EQ(testState(m).thisLevel, 1);
    EXPECT_EQ(f.handCard(4, true).level, 1);
    EXPECT_EQ(m.BotSelector.GetCurrentItemCount(), 14);
}

TEST(StatCard, KeepsItsIdWhenUpdatedAgainAndBlankCardsDrawNothing) {
    DealtMatch f;
    auto& m = f.manager();
    card& c = f.handCard(5);
    const std::optional<int> id = c.id();
    ASSERT_TRUE(id);
    c.updateCard(*id == 0 ? 1 : 0, eng::Ref<gameManager>(m));
    EXPECT_EQ(c.id(), id);

    auto& blankObject = f.runtime.activeScene()->Instantiate(*m.TempPrefab, m.targetPointBot);
    auto* blank = blankObject.GetComponent<card>();
    const int left = m.BotSelector.GetCurrentItemCount();
    blank->updateCard(std::nullopt, eng::Ref<gameManager>(m));
    EXPECT_FALSE(blank->id());
    EXPECT_EQ(blank->record(), nullptr);
    EXPECT_EQ(blank->hp + blank->respect + blank->publicity, 0);
    EXPECT_EQ(m.BotSelector.GetCurrentItemCount(), left);
    eng::log::clearCapture();
    f.frames(2);  // a blank on the table runs its per-frame steps without a record
    for (const auto& line : eng::log::captured()) EXPECT_NE(line.level, eng::log::Level::Error) << line.text;
}

// Small in the hand (up to seven tenths) the player's card shows its hand face: the small picture, no
// name, the frame with the tall value boxes and the level in short; larger, the full face.
TEST(StatCard, ShowsItsHandFaceUpToScaleSevenTenthsAndTheFullFaceAbove) {
    DealtMatch f;
    f.speak("en");  // each face writes its level text as it shows
    card& c = f.handCard(0);
    ASSERT_TRUE(c.record());
    const auto& record = *c.record();
    eng::GameObject* handFrame = nullptr;
    for (const auto& child : c.transform().children())
        if (child && child->name == "handFrame") handFrame = child.get();
    ASSERT_TRUE(handFrame);
    c.transform().localScale = glm::vec3(0.8f);
    f.frames(1);
    const float fullValueSize = c.hpText->fontSizeMax;
    c.transform().localScale = glm::vec3(0.7f);
    f.frames(1);
    EXPECT_TRUE(c.showsHandFace());
    EXPECT_EQ(c.sprite->sprite, record.imgMin);
    EXPECT_FALSE(c.name->gameObject().activeSelf());
    EXPECT_TRUE(handFrame->activeSelf()) << "the hand face's frame";
    EXPECT_GT(c.hpText->fontSizeMax, fullValueSize);
    EXPECT_EQ(c.levelText->text, "Lv 1");
    c.transform().localScale = glm::vec3(0.8f);
    f.frames(1);
    EXPECT_FALSE(c.showsHandFace());
    EXPECT_EQ(c.sprite->sprite, record.img);
    EXPECT_TRUE(c.name->gameObject().activeSelf());
    EXPECT_FALSE(handFrame->activeSelf());
    EXPECT_FLOAT_EQ(c.hpText->fontSizeMax, fullValueSize);
    EXPECT_EQ(c.levelText->text, "Level 1");
    // The bot's hand lies face down: its cards keep the full face whatever their size.
    card& bot = *f.manager().cardsBot[0]->GetComponent<card>();
    EXPECT_LE(bot.transform().localScale.x, 0.7f);
    EXPECT_FALSE(bot.showsHandFace());
}

// A person card small in the player's hand shows its hand face too: no name, its value large on one tall
// plate; larger (dragged, its enlarged copy) the full face with the name. On its table point, drawn at about
// half its size, a card of either side shows the hand face; the bot's, enlarged by the finger, the full one.
// The bot's face-down hand keeps the full face.
TEST(PersonCard, ShowsItsHandFaceUpToScaleSevenTenthsAndTheFullFaceAbove) {
    DealtMatch f;
    gameManager& m = f.manager();
    ASSERT_TRUE(m.personCard);
    auto& object = f.runtime.activeScene()->Instantiate(*m.personCard, m.Mycards[0]);
    auto& person = *object.GetComponent<personCard>();
    person.cardId = 1;
    object.transform().localScale = glm::vec3(0.8f);
    f.frames(1);
    EXPECT_FALSE(person.showsHandFace());
    const float fullValueSize = person.val->fontSize;
    const std::string fullFrame = object.GetComponent<eng::Image>()->sprite;
    object.transform().localScale = glm::vec3(0.4f);
    f.frames(1);
    EXPECT_TRUE(person.showsHandFace());
    EXPECT_FALSE(person.name->gameObject().activeSelf());
    EXPECT_GT(person.val->fontSize, fullValueSize);
    EXPECT_NE(object.GetComponent<eng::Image>()->sprite, fullFrame) << "the hand face's frame";
    f.platform.touches.down(f.platform.screenOf(object.transform().position()));
    f.frames(1);
    ASSERT_TRUE(person.tmp) << "no enlarged copy";
    const auto& copy = *person.tmp->GetComponent<personCard>();
    EXPECT_FALSE(copy.showsHandFace());
    EXPECT_TRUE(copy.name->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(copy.val->fontSize, fullValueSize);
    f.platform.touches.up();
    f.frames(2);
    object.transform().localScale = glm::vec3(0.8f);
    f.frames(1);
    EXPECT_FALSE(person.showsHandFace());
    EXPECT_TRUE(person.name->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(person.val->fontSize, fullValueSize);
    auto& botObject = f.runtime.activeScene()->Instantiate(*m.personCard, m.BotCards[0]);
    auto& bot = *botObject.GetComponent<personCard>();
    bot.isBot = true;
    bot.cardId = 1;
    botObject.transform().localScale = glm::vec3(0.3f);
    f.frames(1);
    EXPECT_FALSE(bot.showsHandFace()) << "the bot's face-down hand";
    // Played, on its point: the hand face; the finger's zoom shows the full face and takes it back.
    botObject.transform().setParent(m.targetBotPerson);
    bot.showFace(true);
    m.cardPersonBot = &bot;
    ASSERT_TRUE(bot.botPersonCardZoom);
    eng::PointerEventData finger;
    bot.botPersonCardZoom->OnPointerEnter(finger);
    EXPECT_FALSE(bot.showsHandFace()) << "the bot's card enlarged on its point";
    EXPECT_TRUE(bot.name->gameObject().activeSelf());
    bot.botPersonCardZoom->OnPointerExit(finger);
    EXPECT_TRUE(bot.showsHandFace()) << "the bot's card back on its point";
    EXPECT_FALSE(bot.name->gameObject().activeSelf());
}

}  // namespace
}  // namespace game
