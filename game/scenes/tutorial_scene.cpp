#include "game/scenes/tutorial_scene.h"

#include "engine/anim/animation.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/match/game_manager.h"
#include "game/onboarding/find_person_card_for_mask.h"
#include "game/onboarding/guided_replay.h"
#include "game/onboarding/mask_setter.h"
#include "game/onboarding/ripple_animation.h"
#include "game/onboarding/start_tutorial.h"
#include "game/onboarding/tutorial_focus.h"
#include "game/onboarding/unmasked_image.h"

#include <map>
#include <memory>
#include <string>

namespace game {

namespace {

// The glow each highlight lights up, by the panel that shows at the same time.
const std::map<int, const char*> kGlowOfPanel = {{1, "glow0"}, {7, "glow1"}, {3, "glow2"}};

// The lit window's rounded corners and the soft rim around it, in canvas units: with the focus's margin of
// 24 the framed element's corners stay lit, and no hard edge crosses what lies around it.
constexpr float kWindowRadius = 48.0f;
constexpr float kWindowFeather = 36.0f;

// The dark layer keeps the look the layout gives it and is drawn everywhere but inside the mask.
eng::Ref<UnmaskedImage> makeUnmasked(eng::Scene& scene, eng::GameObject& o) {
    eng::Color color{0.0f, 0.0f, 0.0f, 0.7f};
    std::string sprite;
    bool raycast = false;
    if (auto* plain = o.GetComponent<eng::Image>()) {
        color = plain->color;
        sprite = plain->sprite;
        raycast = plain->raycastTarget;
        scene.Destroy(*plain);
    }
    auto& layer = o.AddComponent<UnmaskedImage>();
    layer.color = color;
    layer.sprite = sprite;
    layer.raycastTarget = raycast;
    layer.cutoutRadius = kWindowRadius;
    layer.cutoutFeather = kWindowFeather;
    return eng::Ref<UnmaskedImage>(layer);
}

eng::ClipRef loopedClip(const char* name, float duration, eng::AnimationTrack track) {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = name;
    clip->duration = duration;
    clip->loop = true;
    clip->tracks.push_back(std::move(track));
    return clip;
}

// Plays `clip` whenever `object` shows.
void playWhileShown(const eng::Ref<eng::GameObject>& object, eng::ClipRef clip) {
    if (!object) return;
    auto& animation = object->AddComponent<eng::Animation>();
    animation.defaultClip = clip->name;
    animation.playAutomatically = true;
    animation.addClip(std::move(clip));
}

// The arrow's picture bobs towards the person card.
eng::ClipRef arrowBobClip() {
    eng::AnimationTrack t{eng::AnimationTrack::Property::Position, "picture", {0.0f, 0.35f, 0.7f},
                          {glm::vec4(0.0f), glm::vec4(0.0f, -28.0f, 0.0f, 0.0f), glm::vec4(0.0f)}};
    return loopedClip("arrow_bob", 0.7f, std::move(t));
}

// The level-2 hint's ring breathes.
eng::ClipRef hintPulseClip() {
    eng::AnimationTrack t{eng::AnimationTrack::Property::Scale, "", {0.0f, 0.5f, 1.0f},
                          {glm::vec4(1.0f), glm::vec4(1.25f, 1.25f, 1.0f, 1.0f), glm::vec4(1.0f)}};
    return loopedClip("hint_pulse", 1.0f, std::move(t));
}

}  // namespace

void buildTutorial(eng::Scene& scene, const GameContent& content, const BuiltLayout& built, gameManager& m,
                   StartTutorial& t) {
    for (int i = 0; i < 10; ++i) t.TutorialPanels.push_back(built["tutorialPanel" + std::to_string(i)]);
    t.Canvas1Ray = eng::Ref<eng::Canvas>(built.get<eng::Canvas>("matchCanvas"));
    // The guided tutorial begins at its first step; other matches count the bot's plays from 0, which makes
    // their first event card the quiet event 11.
    t.startAt(guidedMatchDue(scene.runtime()) ? content.match.firstMatch.tutorialStartStep : 0);
    for (const char* g : {"glow0", "glow1", "glow2"}) t.glowImages.push_back(eng::Ref<eng::Image>(built.get<eng::Image>(g)));
    t.cardOutParentTransform = built["cardOut"];
    t.cardBaseParentTransform = built["playerHand"];
    t.TutorialPanel4_1 = built["tutorialPanel4_1"];
    t.GameManager = eng::Ref<gameManager>(m);
    t.Panel7Hover = built["panel7Hover"];

    auto& ripple = t.gameObject().AddComponent<RippleAnimation>();
    // A glow rests at the colour the layout gives it, and the pulse ends there.
    if (auto* glow = built.get<eng::Image>("glow0")) ripple.hideColor = glow->color;
    t.rippleAnimation = eng::Ref<RippleAnimation>(ripple);

    const eng::Ref<eng::GameObject> maskObject = built["tutorialMask"];
    makeUnmasked(scene, *built["tutorialDark"]);
    const eng::Ref<MaskSetter> mask(maskObject->AddComponent<MaskSetter>());
    for (int i = 0; i < 10; ++i) {
        const std::string name = "tutorialPanel" + std::to_string(i);
        const LayoutNode* node = content.matchLayout.find(name);
        if (!node || node->focus.empty()) continue;
        auto& focus = built[name]->AddComponent<TutorialFocus>();
        focus.mask = mask;
        for (const auto& f : node->focus) focus.framed.emplace_back(built.get<eng::RectTransform>(f));
        if (auto g = kGlowOfPanel.find(i); g != kGlowOfPanel.end())
            focus.glow = eng::Ref<eng::RectTransform>(built.get<eng::RectTransform>(g->second));
    }

    auto& pointer = built["tutorialPanel5"]->AddComponent<FindPersonCardForMask>();
    pointer.animatedArrow = built["personArrow"];
    pointer.GameManager = eng::Ref<gameManager>(m);
    pointer.startTutorial = eng::Ref<StartTutorial>(t);
    playWhileShown(pointer.animatedArrow, arrowBobClip());
    playWhileShown(t.Panel7Hover, hintPulseClip());
}

}  // namespace game
