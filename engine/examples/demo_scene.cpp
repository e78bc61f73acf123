/*
 * Builds a small interactive scene in code and runs it, either in a window until it closes or for
 * a set number of frames before a picture is saved. Components on the scene's objects answer
 * pointer events: they take the screen position through the main camera and then move a card, set
 * a slider or look up a link. runDemo() registers buildDemoScene() with the runtime and loads the
 * scene once the platform is up.
 */
#include "engine/examples/demo_scene.h"

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/headless/headless_platform.h"
#include "engine/sdl/sdl_platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"

#include <fmt/format.h>

namespace eng::demo {
namespace {

// Without a main camera this gives the world's origin instead of failing.
glm::vec3 pointerWorld(Scene& scene, glm::vec2 screen) {
    Camera* camera = mainCamera(scene);
    return camera ? camera->ScreenToWorldPoint({screen, 0}) : glm::vec3(0);
}

// A card that follows the finger; while it is carried the pointer sees through it to the drop zone.
class DemoDraggable : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override {
        if (auto* group = GetComponent<CanvasGroup>()) group->blocksRaycasts = false;
        // Last among its siblings, the card is drawn over the drop zone and everything else on the
        // canvas.
        transform().setAsLastSibling();
    }
    void OnDrag(PointerEventData& e) override {
        glm::vec3 world = pointerWorld(scene(), e.position);
        // The card's own position goes to the finger, with no grab offset kept. Its z stays as it
        // was, so dragging does not change its depth.
        transform().setPosition({world.x, world.y, transform().position().z});
    }
    void OnEndDrag(PointerEventData&) override {
        // Without this the pointer would go on seeing through the card, and it could not be picked
        // up a second time.
        if (auto* group = GetComponent<CanvasGroup>()) group->blocksRaycasts = true;
    }
};

// Turns green when something is dropped on it.
class DemoDropZone : public Component, public IDropHandler {
public:
    void OnDrop(PointerEventData& e) override {
        if (auto* image = GetComponent<Image>()) image->color = {0.30f, 0.69f, 0.31f, 0.8f};
        // A drop may carry no dragged object, so the name is read only when there is one.
        log::info("Dropped {} on the drop zone", e.pointerDrag ? e.pointerDrag->name : std::string("nothing"));
    }
};

// Moves a slider's value with the finger and shows it on a label.
class DemoSliderControl : public Component, public IPointerDownHandler, public IBeginDragHandler, public IDragHandler {
public:
    Ref<Text> label;
    void OnPointerDown(PointerEventData& e) override { follow(e.position); }
    void OnBeginDrag(PointerEventData& e) override { follow(e.position); }
    void OnDrag(PointerEventData& e) override { follow(e.position); }
    // The label is refreshed from the slider each frame, so it also shows values that were not set
    // by the finger, such as the one given when the scene is built. A value of 0.4 reads "Value
    // 0.40".
    void Update() override {
        if (auto* slider = GetComponent<Slider>(); slider && label) label->text = fmt::format("Value {:.2f}", slider->value());
    }

private:
    // Measures the finger in the bar's own space, from its left edge. If the rect runs from -400
    // to 400, a local x of 200 gives t = (200 + 400) / 800 = 0.75, and with a range of 0 to 10 the
    // value 7.5. A finger beyond an end gives a t below 0 or above 1, passed on unchanged; a bar
    // without width counts as 0.
    void follow(glm::vec2 screen) {
        auto* slider = GetComponent<Slider>();
        auto* rt = GetComponent<RectTransform>();
        if (!slider || !rt) return;
        glm::vec3 local = transform().inverseTransformPoint(pointerWorld(scene(), screen));
        Rect r = rt->rect();
        float t = r.size().x > 0 ? (local.x - r.min.x) / r.size().x : 0.0f;
        slider->setValue(slider->minValue + t * (slider->maxValue - slider->minValue));
    }
};

// Reports the link under a tap on its rich text.
class DemoLinkText : public Component, public IPointerClickHandler {
public:
    Ref<Text> status;
    void OnPointerClick(PointerEventData& e) override {
        auto* text = GetComponent<Text>();
        auto* metrics = runtime().get<TextMetrics>();
        Camera* camera = mainCamera(scene());
        if (!text || !metrics || !camera) return;
        std::string link = findLinkAt(*text, e.position, *camera, *metrics);
        // A tap beside the link leaves the status line as it was.
        if (link.empty()) return;
        log::info("The link '{}' was tapped", link);
        if (status) status->text = "Link tapped: " + link;
    }
};

// Adds the RectTransform for every object made here, so callers can fetch it again without a null
// check, as the slider's parts do.
GameObject& element(Scene& scene, const std::string& name, Ref<GameObject> parent, glm::vec2 at, glm::vec2 size) {
    GameObject& o = scene.CreateObject(name, parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.setSize(size);
    rt.setAnchoredPosition(at);
    return o;
}

Text& label(GameObject& o, const std::string& text, float fontSize, Color color) {
    auto& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.fontSizeMax = fontSize;
    t.color = color;
    return t;
}

}  // namespace

std::filesystem::path demoContentDir() { return ENGINE_EXAMPLES_DIR; }

// Order matters here: later children draw on top, so the background comes first and the card last.
// Objects that a component refers to are made before the component is given its reference.
void buildDemoScene(Scene& scene) {
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<Camera>();
    cameraObject.transform().localPosition = {0, 0, -10};

    GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    Ref<GameObject> canvas(canvasObject);

    GameObject& background = scene.CreateObject("Background", canvas);
    background.AddComponent<RectTransform>().stretch();
    auto& backgroundImage = background.AddComponent<Image>();
    backgroundImage.color = {0.11f, 0.15f, 0.22f, 1};
    // It covers the whole canvas and handles no events, so it is kept out of pointer hits.
    backgroundImage.raycastTarget = false;

    Text& title = label(element(scene, "Title", canvas, {0, 760}, {960, 170}), "1 уровень", 120, kWhite);
    title.bold = true;

    auto& picture = element(scene, "Picture", canvas, {0, 380}, {520, 520}).AddComponent<Image>();
    picture.sprite = "demo_picture.svg";
    picture.preserveAspect = true;

    Text& status = label(element(scene, "Status", canvas, {0, -60}, {960, 80}), "Tap the link", 44,
                         {0.8f, 0.8f, 0.8f, 1});
    GameObject& richObject = element(scene, "Rich Text", canvas, {0, 60}, {960, 160});
    Text& rich = label(richObject, "Three bars, <b>one</b> duel: <color=#FFD54F>rich</color> text with "
                                   "<link=\"about\"><color=#4FC3F7>a link</color></link>.",
                       56, kWhite);
    // The text has to be hit by the pointer for taps to reach the link component on the same
    // object.
    rich.raycastTarget = true;
    richObject.AddComponent<DemoLinkText>().status = Ref<Text>(status);

    Text& value = label(element(scene, "Slider Value", canvas, {0, -170}, {600, 70}), "", 44, kWhite);
    GameObject& sliderObject = element(scene, "Slider", canvas, {0, -260}, {800, 50});
    auto& track = sliderObject.AddComponent<Image>();
    track.color = {0.35f, 0.38f, 0.45f, 1};
    // The slider moves the fill's right anchor and the handle's anchors; both span the bar's height.
    GameObject& fill = element(scene, "Fill", Ref<GameObject>(sliderObject), {0, 0}, {0, 0});
    // Both anchors start at the left edge, so the fill has no width until the slider moves the
    // right one.
    fill.GetComponent<RectTransform>()->setAnchors({0, 0}, {0, 1});
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.color = {1.0f, 0.6f, 0.15f, 1};
    fillImage.raycastTarget = false;
    GameObject& handle = element(scene, "Handle", Ref<GameObject>(sliderObject), {0, 0}, {0, 0});
    handle.GetComponent<RectTransform>()->setAnchors({0, 0}, {0, 1});
    handle.GetComponent<RectTransform>()->sizeDelta = {56, 30};
    handle.AddComponent<Image>().color = kWhite;
    auto& slider = sliderObject.AddComponent<Slider>();
    slider.fillRect = Ref<RectTransform>(fill.GetComponent<RectTransform>());
    slider.handleRect = Ref<RectTransform>(handle.GetComponent<RectTransform>());
    // Set after both parts are assigned, so the slider already knows them when it gets its value.
    slider.setValue(0.4f);
    sliderObject.AddComponent<DemoSliderControl>().label = Ref<Text>(value);

    GameObject& zone = element(scene, "Drop Zone", canvas, {230, -620}, {320, 440});
    zone.AddComponent<Image>().color = {1, 1, 1, 0.25f};
    zone.AddComponent<DemoDropZone>();
    label(element(scene, "Drop Label", Ref<GameObject>(zone), {0, 0}, {300, 80}), "Drop here", 44, kWhite);

    GameObject& card = element(scene, "Card", canvas, {-230, -620}, {260, 380});
    card.AddComponent<Image>().color = {0.85f, 0.25f, 0.3f, 1};
    // DemoDraggable switches this group; without it the carried card would stay in the pointer's
    // way and the zone below would miss the drop.
    card.AddComponent<CanvasGroup>();
    card.AddComponent<DemoDraggable>();
    label(element(scene, "Card Label", Ref<GameObject>(card), {0, 0}, {240, 80}), "Drag me", 44, kWhite);
}

int runDemo(const DemoOptions& options) {
    // Declared before the platform, which refers to it, and so destroyed after it.
    Runtime runtime(std::make_unique<MemorySettings>(), 1);
    runtime.registerScene(0, buildDemoScene);
    SdlOptions sdl;
    sdl.title = "Engine demo";
    sdl.contentDir = options.contentDir.empty() ? demoContentDir() : options.contentDir;
    sdl.dataDir = std::filesystem::temp_directory_path();
    sdl.analyticsFile = "engine_demo_analytics.jsonl";
    SdlPlatform platform(runtime, sdl);
    if (!platform.ok()) return kNoVideo;
    // Loaded only now, so the platform is in place before the scene is built.
    runtime.loadScene(0);
    if (!options.screenshot) {
        platform.run();
        return kOk;
    }
    // A fixed step makes the picture independent of the machine's speed: the default 10 frames
    // come to about 0.17 seconds.
    for (int i = 0; i < options.frames; ++i) platform.frame(1.0f / 60.0f);
    return platform.screenshot(*options.screenshot) ? kOk : kFailed;
}

}  // namespace eng::demo
