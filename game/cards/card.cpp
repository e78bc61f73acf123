/*
 * Gives a stat card its record and keeps the numbers on its labels in step with the current event
 * and the boost. A record from the side's catalogue supplies hp, respect and publicity for the
 * card's level; these are copied into the observable shown values, whose handlers write the labels
 * with colour and arrow. A preview moves the shown values and leaves the card's own ones alone,
 * while the final application changes the own ones, once. The manager has to be known before a
 * record is drawn, since it holds the selectors. Each frame the appearance is settled before the
 * motion runs.
 */
#include "game/cards/card.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/match/game_manager.h"
#include "game/onboarding/start_tutorial.h"
#include "game/resolution/event_card.h"
#include "game/rules/event_rules.h"
#include "game/shell/localised_text.h"

#include <spdlog/fmt/fmt.h>

#include <string_view>
#include <utility>

namespace game {

namespace {

void setShown(const eng::Ref<eng::Text>& label, bool shown) {
    if (auto* t = label.get())
        if (t->gameObject().activeSelf() != shown) t->gameObject().SetActive(shown);
}

// Asked every frame: the picture is written only when it changes.
void showSprite(eng::Image& image, const std::string& path) {
    if (image.sprite != path) image.sprite = path;
}

void setText(const eng::Ref<eng::Text>& label, int value) {
    if (auto* t = label.get()) t->text = std::to_string(value);
}

}  // namespace

bool onPlayerTable(const eng::Transform& t) {
    // Asked several times a frame for every card: the length is compared before the letters.
    constexpr std::string_view kPlayerTable = "pointPlayer";
    const eng::GameObject* parent = t.parent().get();
    // A card without a parent counts as not on the table.
    return parent && std::string_view(parent->name) == kPlayerTable;
}

void card::useManager(eng::Ref<game::gameManager> manager) {
    gameManager = manager;
    // The player holds the warden's cards on this side: the catalogues trade places once, and a record
    // chosen before is read from there now.
    if (gameManager && gameManager->sceneIndex() == 2 && !listsForWarden_) {
        std::swap(playerCatalogue, botCatalogue);
        // Both updateCard and Start can call this for the same card; without the flag the second
        // call would swap the catalogues back.
        listsForWarden_ = true;
        if (id_) setRecord(*id_);
    }
}

void card::Start() {
    if (auto managerObject = scene().FindWithTag("manager"))
        useManager(managerObject->GetComponent<game::gameManager>());
    const bool secondSide = gameManager && gameManager->sceneIndex() == 2;
    MainCamera = eng::mainCamera(scene());
    transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // Read after the local rotation is cleared, so it is the world rotation of the card's parent;
    // the motion code turns a released card back to it.
    startRotation = transform().rotation();
    cg = GetComponent<eng::CanvasGroup>();
    subscribeToManager();
    shownHp.Subscribe([this](int v) { OnShownHpChanged(v); });
    shownPublicity.Subscribe([this](int v) { OnShownPublicityChanged(v); });
    shownRespect.Subscribe([this](int v) { OnShownRespectChanged(v); });
    flagEventApplied = false;
    // Runs after the three subscriptions, so the values it sets already reach the handlers. A card
    // that has its record keeps it, and one without draws now.
    if (secondSide) updateCard(std::nullopt, nullptr);
}

void card::subscribeToManager() {
    if (!gameManager || subscribed_) return;
    gameManager->Event_EventCardInstance.subscribe(this, &card::EventCardInTable);
    // Remembered apart from gameManager, which useManager may replace, so that OnDestroy
    // unsubscribes from the same manager that was subscribed to.
    subscribedTo_ = gameManager;
    subscribed_ = true;
}

void card::OnDestroy() {
    if (subscribed_)
        if (auto* m = subscribedTo_.get()) m->Event_EventCardInstance.unsubscribe(this, &card::EventCardInTable);
    subscribed_ = false;
}

void card::Update() {
    // This step reads the scale and parent that the motion left behind on the previous frame.
    appearanceStep();
    motionStep();
}

void card::setRecord(int id) {
    id_ = id;
    const std::vector<cardInfo>* list = sideCatalogue();
    // With 10 records the ids 0 to 9 are valid; any other leaves a null record while id_ stays
    // set, so updateCard will not draw a replacement. The pointer goes straight into the vector,
    // so the catalogue must not be resized while cards refer to it.
    record_ = list && id >= 0 && size_t(id) < list->size() ? &(*list)[size_t(id)] : nullptr;
}

card* gestureCard(const eng::PointerEventData& e) {
    return e.pointerDrag ? e.pointerDrag->GetComponent<card>() : nullptr;
}

// Writes the labels directly as well as the values, so a card filled before its Start has
// subscribed the handlers still shows its numbers. A level other than 1 or 2 changes nothing.
void card::showLevel(const cardInfo& r) {
    auto badge = [this](size_t i) {
        if (i < lvlSprite.size())
            if (auto* b = lvlSprite[i].get()) b->SetActive(true);
    };
    if (level == 1) {
        setText(hpText, r.hp1);
        setText(respectText, r.respect1);
        setText(publicityText, r.publicity1);
        hp = r.hp1;
        respect = r.respect1;
        publicity = r.publicity1;
        badge(0);
    } else if (level == 2) {
        setText(hpText, r.hp2);
        setText(respectText, r.respect2);
        setText(publicityText, r.publicity2);
        hp = r.hp2;
        respect = r.respect2;
        publicity = r.publicity2;
        badge(1);
    }
}

void card::updateCard(std::optional<int> id, eng::Ref<game::gameManager> _gameManager) {
    // Given its manager here, a card dealt on the Warden's side reads its record from that side's
    // catalogue at once, not only from its Start a frame later.
    if (_gameManager && !gameManager) useManager(_gameManager);
    game::gameManager* m = gameManager.get();
    // Leaves before any draw, so a placeholder takes no item from the selectors.
    if (empty) {
        hp = respect = publicity = 0;
        return;
    }
    // An exhausted player selector moves the match to level two. This comes before the draw and
    // before showLevel, so the card being filled is already a level 2 card.
    if (m && m->PlayerSelector.GetCurrentItemCount() == 0) {
        m->startLevelTwo();
        level = 2;
        m->PlayerSelector.Reset();
    }
    if (m && m->BotSelector.GetCurrentItemCount() == 0) m->BotSelector.Reset();

    // A card dealt into the hand shows its hand face from the frame it is dealt in.
    showFace(!type && transform().localScale.x <= 0.7f);
    // Needed although showFace writes this text too: showFace returns early when the face is
    // unchanged, and the level may have just changed.
    showLevelText();
    // All badges go off first because showLevel only switches on the one for the current level.
    for (auto& b : lvlSprite)
        if (auto* o = b.get()) o->SetActive(false);

    auto draw = [&](RandomSelector<int> game::gameManager::*selector) {
        // A card keeps its first record: with an id already set, neither the given id nor the
        // selector is used.
        if (id_) return;
        if (!id && m) id = (m->*selector).SelectRandom(-1);
        if (id) setRecord(*id);
    };

    if (type) {
        if (auto* b = back2.get()) b->SetActive(false);
        if (auto* b = back.get()) b->SetActive(true);
        if (!id_) {
            draw(&game::gameManager::BotSelector);
            const cardInfo* r = record();
            if (auto* s = sprite.get()) s->sprite = r ? r->img : std::string();
        }
        if (auto* b = back.get()) b->SetActive(true);
        const cardInfo* r = record();
        if (auto* t = name.get()) t->text = r ? localisedText(runtime(), r->name) : std::string();
        if (r) showLevel(*r);
        if (auto* b = back2.get()) b->SetActive(false);
    } else {
        draw(&game::gameManager::PlayerSelector);
        const cardInfo* r = record();
        if (auto* t = name.get()) t->text = r ? localisedText(runtime(), r->name) : std::string();
        if (auto* s = sprite.get()) s->sprite = r ? r->img : std::string();
        if (r) showLevel(*r);
    }
    ResetShownValues();
    if (m && m->tutorialGate().previewsEvent() && m->eventCard) ApplyEventToCard(true);
}

// Previews may repeat, since each one starts again from the card's own values. The final
// application alters those values, so the flag lets it happen once and also stops later previews.
void card::ApplyEventToCard(bool previewOnly) {
    if (flagEventApplied) return;
    eventCard* ev = gameManager ? gameManager->eventCard.get() : nullptr;
    if (!ev) {
        // Played with no event on the table, the card is still marked as done, so an event
        // arriving later does not change it.
        if (!previewOnly) flagEventApplied = true;
        return;
    }
    auto icon = [this](size_t i) {
        if (auto* img = respectImage.get())
            if (i < baseParametersIcons.size()) img->sprite = baseParametersIcons[i];
    };
    icon(1);
    const eventInfo* event = ev->record();
    const CardEventChange change = event ? eventChangeOnCard(*event, hp, publicity) : CardEventChange{};
    if (event && event->flag && countsRespectAsHp(event)) icon(2);
    if (previewOnly) {
        SetCardEventBuff(change.publicity, change.hp, change.noRespect);
    } else {
        SetModifiers(change.publicity, change.hp, change.noRespect);
        flagEventApplied = true;
    }
}

void card::EventCardInTable() { ApplyEventToCard(true); }

void card::showOwnValues() {
    if (auto* img = respectImage.get())
        if (!baseParametersIcons.empty()) img->sprite = baseParametersIcons[0];
    ResetShownValues();
    ResetText();
}

void card::SetModifiers(int pubMod, int hpMod, bool noRespect) {
    // The numbers stay as the preview wrote them (with the boost's doubling and their arrows).
    if (pubMod != 0) {
        publicity += pubMod;
        ShowModifier(publicityText, boostColor, false);
    }
    if (hpMod != 0) {
        hp += hpMod;
        ShowModifier(hpText, boostColor, false);
    }
    if (noRespect) {
        // Kept before the zeroing so that the arrow can compare: a respect of 2 is drawn as 0 with
        // a down arrow.
        const int own = respect;
        respect = 0;
        showValue(respectText, 0, own, true);
    }
}

// Computes every shown value afresh, so a second preview does not add to the first. Stats the
// event leaves alone are written through plain, which also clears the colour and bold of an
// earlier preview; ResetText rewrites only the numbers.
void card::SetCardEventBuff(int pubMod, int hpMod, bool noRespect) {
    ResetShownValues();
    ResetText();
    auto plain = [this](const eng::Ref<eng::Text>& label, int value) { showValue(label, value, value, false); };
    if (pubMod != 0)
        SetShownValue("publicity", pubMod);
    else
        plain(publicityText, publicity);
    if (hpMod != 0)
        SetShownValue("hp", hpMod);
    else
        plain(hpText, hp);
    if (noRespect)
        SetShownValue("respect", 0);
    else
        plain(respectText, respect);
    // The boost doubles the value after the event: hp 3 with a change of 2 is shown as 5, then 3 +
    // 2 is added again to give 10. Without the boost 0 is added.
    SetShownValue("hp", isCardHasBoost ? hp + hpMod : 0);
    SetShownValue("publicity", isCardHasBoost ? publicity + pubMod : 0);
    // Respect counted as hp keeps its number; the colour and the respect icon say where it goes.
    if (gameManager && countsRespectAsHp(gameManager->currentEvent()))
        showValue(respectText, shownRespect.Value(), shownRespect.Value(), true);
}

// For hp and publicity the value is added to what is shown, while respect and "all" replace it. An
// unknown name is ignored.
void card::SetShownValue(const std::string& stat, int value) {
    if (stat == "hp") {
        shownHp.Value(shownHp.Value() + value);
    } else if (stat == "publicity") {
        shownPublicity.Value(shownPublicity.Value() + value);
    } else if (stat == "respect") {
        shownRespect.Value(value);
    } else if (stat == "all") {
        shownHp.Value(value);
        shownRespect.Value(value);
        shownPublicity.Value(value);
    }
}

void card::ResetShownValues() {
    shownHp.Value(hp);
    shownRespect.Value(respect);
    shownPublicity.Value(publicity);
}

void card::ResetText() {
    setText(publicityText, publicity);
    setText(hpText, hp);
    setText(respectText, respect);
}

void card::ShowModifier(const eng::Ref<eng::Text>& currentText, eng::Color color, bool invert) {
    if (auto* t = currentText.get()) {
        t->color = color;
        t->bold = !invert;
    }
}

void card::showValue(const eng::Ref<eng::Text>& label, int shown, int own, bool marked) {
    auto* t = label.get();
    if (!t) return;
    // Marked with 5 shown against an own 3 gives the up arrow, 2 against 3 the down arrow; equal
    // numbers get none, even on a boosted card.
    const char* arrow = !marked || shown == own ? "" : shown > own ? "\u25B2" : "\u25BC";
    t->text = std::to_string(shown) + arrow;
    ShowModifier(label, marked ? boostColor : defaultColor, !marked);
}

// A boosted card stays marked even when the shown number equals its own.
void card::OnShownHpChanged(int value) { showValue(hpText, value, hp, value != hp || isCardHasBoost); }

void card::OnShownRespectChanged(int value) {
    showValue(respectText, value, respect, value != respect || isCardHasBoost);
}

void card::OnShownPublicityChanged(int value) {
    showValue(publicityText, value, publicity, value != publicity || isCardHasBoost);
}

void card::botBack() {
    if (auto* b = back.get()) b->SetActive(false);
    if (auto* b = back2.get()) b->SetActive(true);
}

void card::appearanceStep() {
    // Placeholders and cards without a record have nothing to show.
    if (empty) return;
    const cardInfo* r = record();
    if (!r) return;
    const float s = transform().localScale.x;
    if (type) {
        auto parent = transform().parent();
        const bool onBotTable = gameManager && parent && parent == gameManager->targetPointBot;
        if (auto* b = back.get())
            if (b->activeSelf() == onBotTable) b->SetActive(!onBotTable);
    }
    // The limit lies between the hand scales, 0.4 at rest and 0.5 when lifted by a tap, and the
    // 0.8 used on the table and under the finger. A card flying home changes its look as its scale
    // passes 0.7.
    const bool small = s <= 0.7f;
    // The bot's hand is face down: only the player's small cards take the hand face.
    showFace(!type && small);
    if (auto* img = sprite.get()) showSprite(*img, small ? r->imgMin : r->img);
    setShown(name, !small);
}

void showFaceLooks(const std::vector<CardFacePart>& parts, bool hand) {
    for (const auto& part : parts) {
        const CardFacePart::Look& look = hand ? part.hand : part.full;
        // An active state equal to hidden is the wrong one, so SetActive is called only when the
        // part has to change.
        if (auto* o = part.object.get(); o && o->activeSelf() == look.hidden) o->SetActive(!look.hidden);
        if (auto* rt = part.rect.get()) {
            rt->setSize(look.size);
            if (part.moves) rt->setAnchoredPosition(look.pos);
        }
        // An empty image or a text size of 0 leaves the part's current picture or size as it is.
        if (auto* img = part.image.get(); img && !look.image.empty()) showSprite(*img, look.image);
        if (auto* t = part.text.get(); t && look.textSize > 0) t->fontSize = t->fontSizeMax = look.textSize;
    }
}

void card::showFace(bool hand) {
    // Called every frame from appearanceStep, so the parts are laid out again only when the face
    // really changes.
    if (hand == handFace_) return;
    handFace_ = hand;
    showFaceLooks(faceParts, hand);
    showLevelText();
}

std::string card::handLevelKey() const {
    // Finds the part that holds the level label and takes its hand wording; without such a part or
    // key the full face's wording serves both.
    for (const auto& part : faceParts)
        if (part.text == levelText && !part.hand.textKey.empty()) return part.hand.textKey;
    return "card.level";
}

void card::showLevelText() {
    auto* t = levelText.get();
    if (!t) return;
    const std::string key = handFace_ ? handLevelKey() : "card.level";
    t->text = localisedText(runtime(), key, {{"{n}", std::to_string(level)}});
}

}  // namespace game
