#include "engine/sdl/canvas_renderer.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

#include <SDL2/SDL_image.h>
#include "engine/core/content_limits.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <glm/gtc/quaternion.hpp>

#include <fstream>
#include <vector>

namespace eng {
namespace {

// A 90 x 160 pixel screen drawn by the software renderer: one pixel is 12 canvas units.
class CanvasRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 90, 160, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        content_ = std::filesystem::temp_directory_path() / ("canvas_renderer_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(content_);
        sprites_ = std::make_unique<SpriteCache>(renderer_, content_);
        texts_ = std::make_unique<TextCache>(renderer_, fonts_);
        drawer_ = std::make_unique<CanvasRenderer>(renderer_, *sprites_, *texts_, metrics_);

        runtime_.registerScene(0, [](Scene&) {});
        runtime_.loadScene(0);
        scene_ = runtime_.activeScene();
        GameObject& cam = scene_->CreateObject("Main Camera");
        cam.tag = "MainCamera";
        camera_ = &cam.AddComponent<Camera>();
        canvas_ = Ref<GameObject>(canvasObject("Canvas", 0));
    }
    void TearDown() override {
        drawer_.reset();
        texts_.reset();
        sprites_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        std::filesystem::remove_all(content_);
    }

    GameObject& canvasObject(const std::string& name, int order) {
        GameObject& o = scene_->CreateObject(name);
        o.AddComponent<RectTransform>();
        o.AddComponent<Canvas>().sortingOrder = order;
        return o;
    }
    // A box centred at `at` (canvas units from the parent's centre).
    Image& box(const std::string& name, Ref<GameObject> parent, glm::vec2 at, glm::vec2 size, Color color) {
        GameObject& o = scene_->CreateObject(name, parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.setSize(size);
        rt.setAnchoredPosition(at);
        auto& image = o.AddComponent<Image>();
        image.color = color;
        return image;
    }
    void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        camera_->screenSize = {90, 160};
        fitCanvases(*scene_, *camera_);
        drawer_->draw(*scene_, *camera_);
    }
    // The pixel at (x, y), counted from the top-left.
    glm::ivec3 pixel(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    void writeSvg(const std::string& name, const std::string& svg) { std::ofstream(content_ / name) << svg; }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::filesystem::path content_;
    Fonts fonts_;
    SdlTextMetrics metrics_{fonts_};
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<CanvasRenderer> drawer_;
    Runtime runtime_{std::make_unique<MemorySettings>(), 1};
    Scene* scene_ = nullptr;
    Camera* camera_ = nullptr;
    Ref<GameObject> canvas_;
};

const glm::ivec3 kRed{255, 0, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhiteRgb{255, 255, 255};

// The size the cache reads off the root element must be the size SDL2_image decodes, whatever the root
// holds; otherwise pictures are fitted to a wrong aspect.
TEST_F(CanvasRendererTest, NaturalSizeOfAPictureIsTheSizeItDecodesAt) {
    const char* roots[] = {
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="20" viewBox="0 0 30 20">)",
        R"(<svg stroke-width="3" xmlns="http://www.w3.org/2000/svg" height="12" width="40">)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="2.5in" height="1in">)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="30.5" height="20.25">)",
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 48">)",
    };
    for (const char* root : roots) {
        SCOPED_TRACE(root);
        const std::string svg = std::string(root) + R"(<rect width="10" height="10" fill="red"/></svg>)";
        writeSvg("sized.svg", svg);
        SpriteCache cache(renderer_, content_);
        auto natural = cache.naturalSize("sized.svg");
        ASSERT_TRUE(natural);
        SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(svg.data(), int(svg.size())), 1);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(*natural, glm::vec2(decoded->w, decoded->h));
        SDL_FreeSurface(decoded);
    }
}

// A picture needed at a new size must not hold up the frame: the size it has stands in, a size passed
// through while scaling is never rasterised, and a size kept for two frames comes from the background thread.
TEST_F(CanvasRendererTest, APictureAtANewSizeShowsTheSizeItHasUntilTheNewOneIsReady) {
    writeSvg("square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                           R"(<rect width="10" height="10" fill="red"/></svg>)");
    SpriteCache cache(renderer_, content_);
    auto sideOf = [](SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return glm::ivec2(w, h);
    };
    EXPECT_EQ(cache.get("square.svg", {20, 20}), nullptr);  // first met: rasterised at the frame's end
    ASSERT_TRUE(cache.rasteriseMissing());
    SDL_Texture* first = cache.get("square.svg", {20, 20});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sideOf(first), SpriteCache::firstSize(glm::ivec2(SpriteCache::sizeClass(20))));
    EXPECT_FALSE(cache.rasteriseMissing());
    cache.endFrame();

    for (int pixels : {60, 90, 120, 150}) {  // scaling up, a new size every frame
        EXPECT_EQ(cache.get("square.svg", {pixels, pixels}), first);
        cache.finishBackgroundWork();
        cache.endFrame();
    }
    EXPECT_EQ(cache.textureCount(), 1u);

    EXPECT_EQ(cache.get("square.svg", {200, 200}), first);
    cache.endFrame();
    EXPECT_EQ(cache.get("square.svg", {200, 200}), first);
    cache.finishBackgroundWork();
    cache.endFrame();
    EXPECT_EQ(sideOf(cache.get("square.svg", {200, 200})), glm::ivec2(SpriteCache::sizeClass(200)));
}

// Pictures the background thread finished are made textures a few a frame, never all on one frame: with no
// time to spare, one a frame, and a picture drawn at a stand-in size before the preloaded ones.
TEST_F(CanvasRendererTest, FinishedPicturesAreTakenInAFewAFrameStandInsFirst) {
    writeSvg("square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                           R"(<rect width="10" height="10" fill="red"/></svg>)");
    const std::vector<std::string> cards = {"card0.svg", "card1.svg", "card2.svg", "card3.svg"};
    for (const std::string& card : cards)
        writeSvg(card, R"(<svg xmlns="http://www.w3.org/2000/svg" width="28" height="22">)"
                       R"(<rect width="28" height="22" fill="blue"/></svg>)");
    SpriteCache cache(renderer_, content_);
    cache.setUploadBudget(0);
    EXPECT_EQ(cache.get("square.svg", {20, 20}), nullptr);
    ASSERT_TRUE(cache.rasteriseMissing());
    SDL_Texture* standIn = cache.get("square.svg", {20, 20});
    cache.endFrame();
    EXPECT_EQ(cache.get("square.svg", {200, 200}), standIn);
    for (const std::string& card : cards) cache.preload(card);
    cache.endFrame();  // the preloads start here
    cache.finishBackgroundWork();
    EXPECT_EQ(cache.get("square.svg", {200, 200}), standIn);  // kept two frames: rasterised in the background
    cache.finishBackgroundWork();

    cache.endFrame();
    EXPECT_EQ(cache.textureCount(), 2u);
    EXPECT_NE(cache.get("square.svg", {200, 200}), standIn);
    for (size_t frame = 1; frame <= cards.size(); ++frame) {
        cache.endFrame();
        EXPECT_EQ(cache.textureCount(), 2u + frame);
    }
}

// A picture named ahead is drawn on the first frame that shows it, rasterising nothing on that frame, and
// is kept however long it waits to be shown.
TEST_F(CanvasRendererTest, APreloadedPictureIsReadyWhenFirstShownAndKeptUntilThen) {
    writeSvg("card.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="280" height="220">)"
                         R"(<rect width="280" height="220" fill="red"/></svg>)");
    SpriteCache cache(renderer_, content_);
    cache.preload("card.svg");
    cache.preload("missing.svg");  // logged once, drawn as nothing
    cache.endFrame();
    cache.endFrame();  // preloading begins once the first frame is out
    cache.finishBackgroundWork();
    for (int frame = 0; frame < 300; ++frame) cache.endFrame();
    SDL_Texture* shown = cache.get("card.svg", {160, 112});
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(cache.rasteriseMissing());
    int w = 0, h = 0;
    SDL_QueryTexture(shown, nullptr, nullptr, &w, &h);
    EXPECT_LE(std::max(w, h), 256);  // a small stand-in until the size it is shown at is ready
    EXPECT_EQ(cache.get("missing.svg", {20, 20}), nullptr);
}

// Needed before its preload is taken in, a picture is still drawn on that frame, and made only once.
TEST_F(CanvasRendererTest, APictureNeededWhileItIsPreloadingIsDrawnThatFrameAndMadeOnce) {
    writeSvg("square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                           R"(<rect width="10" height="10" fill="red"/></svg>)");
    SpriteCache cache(renderer_, content_);
    cache.preload("square.svg");
    cache.endFrame();
    cache.endFrame();  // preloading begins once the first frame is out
    // The background thread may or may not have finished it by now; either way the frame shows it.
    if (!cache.get("square.svg", {10, 10})) {
        EXPECT_TRUE(cache.rasteriseMissing());
        EXPECT_NE(cache.get("square.svg", {10, 10}), nullptr);
    }
    cache.finishBackgroundWork();
    cache.endFrame();
    EXPECT_NE(cache.get("square.svg", {10, 10}), nullptr);
    EXPECT_EQ(cache.textureCount(), 1u);
}

// A text on a scaling card is drawn scaled from the size it has; it is rendered anew only at a size it keeps.
TEST_F(CanvasRendererTest, ATextIsRenderedAnewOnlyAtASizeItKeeps) {
    TextCache cache(renderer_, fonts_);
    const TextCache::Piece at20 = cache.get("Baton", false, 20);
    ASSERT_NE(at20.texture, nullptr);
    cache.endFrame();
    for (int pixels : {24, 28, 32}) {
        const TextCache::Piece passing = cache.get("Baton", false, pixels);
        EXPECT_EQ(passing.texture, at20.texture);
        EXPECT_NEAR(passing.height, at20.height * pixels / 20.0, 1.0);  // drawn at the size asked for
        cache.endFrame();
    }
    cache.get("Baton", false, 40);
    cache.endFrame();
    const TextCache::Piece kept = cache.get("Baton", false, 40);
    EXPECT_NE(kept.texture, at20.texture);
    EXPECT_NE(cache.get("Other", false, 40).texture, kept.texture);  // a new text is rendered at once
}

// A picture or a text left undrawn past the idle limit is dropped, and one drawn again after that is made
// again: neither cache keeps finding what it has dropped.
TEST_F(CanvasRendererTest, WhatIsDroppedForBeingIdleIsMadeAgainWhenDrawn) {
    writeSvg("square.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                           R"(<rect width="10" height="10" fill="red"/></svg>)");
    SpriteCache sprites(renderer_, content_);
    TextCache texts(renderer_, fonts_);
    SpriteCache::Found found;  // kept over the drop, as a drawer keeps it: it must not serve the dropped texture
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(sprites.get("square.svg", {20, 20}, found), nullptr);
        ASSERT_TRUE(sprites.rasteriseMissing());
        EXPECT_NE(sprites.get("square.svg", {20, 20}, found), nullptr);
        EXPECT_EQ(sprites.get("square.svg", {20, 20}, found), sprites.get("square.svg", {20, 20}));
        EXPECT_NE(texts.get("Baton", false, 20).texture, nullptr);
        EXPECT_EQ(sprites.textureCount(), 1u);
        EXPECT_EQ(texts.pieceCount(), 1u);
        for (int frame = 0; frame < 4; ++frame) {
            sprites.endFrame(2);
            texts.endFrame(2);
        }
        EXPECT_EQ(sprites.textureCount(), 0u);
        EXPECT_EQ(texts.pieceCount(), 0u);
    }
}

// Both caches drop an entry on the frame its idle limit runs out, not later, whichever entries were used or
// added meanwhile: X is drawn on frame 0, Y on frames 0 to 5, Z on frame 9, with a limit of 3 frames.
TEST_F(CanvasRendererTest, AnIdleEntryIsDroppedOnTheFrameItsLimitRunsOut) {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                            R"(<rect width="10" height="10" fill="red"/></svg>)";
    for (const char* name : {"x.svg", "y.svg", "z.svg"}) writeSvg(name, svg);
    SpriteCache sprites(renderer_, content_);
    TextCache texts(renderer_, fonts_);
    const size_t expected[] = {2, 2, 2, 1, 1, 1, 1, 1, 0, 1, 1, 1, 0, 0};
    for (int frame = 0; frame < 14; ++frame) {
        SCOPED_TRACE(frame);
        std::vector<std::string> drawn;
        if (frame == 0) drawn.push_back("x");
        if (frame <= 5) drawn.push_back("y");
        if (frame == 9) drawn.push_back("z");
        for (const std::string& name : drawn) {
            sprites.get(name + ".svg", {32, 32});  // a size class it is first rasterised at: one texture each
            texts.get(name, false, 20);
        }
        sprites.rasteriseMissing();
        sprites.endFrame(3);
        texts.endFrame(3);
        EXPECT_EQ(sprites.textureCount(), expected[frame]);
        EXPECT_EQ(texts.pieceCount(), expected[frame]);
    }
}

// Texts named ahead for a copy of a template are rendered on the frames before it is shown, one a frame on
// a budget of nothing, at the size the copy draws them: the frame that shows the copy renders no text,
// however long it came after the idle limit.
TEST_F(CanvasRendererTest, TextsNamedAheadAreRenderedBeforeTheCopyThatShowsThem) {
    GameObject& templ = scene_->CreateTemplate("Card");
    templ.AddComponent<RectTransform>().setSize({600, 900});
    GameObject& labelObject = scene_->CreateObject("Name", Ref<GameObject>(templ));
    labelObject.AddComponent<RectTransform>().setSize({600, 300});
    auto& label = labelObject.AddComponent<Text>();
    label.autoSize = true;
    label.fontSizeMin = 40;
    label.fontSizeMax = 240;
    GameObject& slot = scene_->CreateObject("Slot", canvas_);
    slot.AddComponent<RectTransform>().setSize({600, 900});
    slot.transform().localScale = glm::vec3(0.8f);

    drawer_->setAheadBudget(0);
    drawer_->preload(label, "Baton", false, templ, slot, 0.5f);
    drawer_->preload(label, "Riot", true, templ, slot, 0.5f);
    draw();
    EXPECT_EQ(texts_->pieceCount(), 1u);  // one a frame on no budget
    draw();
    EXPECT_EQ(texts_->pieceCount(), 2u);
    EXPECT_EQ(drawer_->namedAheadCount(), 0u);
    for (int frame = 0; frame < 300; ++frame) draw();

    for (const auto& [shown, bold] : {std::pair{"Baton", false}, {"Riot", true}}) {
        GameObject& copy = scene_->Instantiate(templ, Ref<GameObject>(slot));
        copy.transform().localScale = glm::vec3(0.5f);
        Text* text = copy.transform().child(0)->GetComponent<Text>();
        text->text = shown;
        text->bold = bold;
        draw();
        draw();  // settled at its size
        EXPECT_EQ(drawer_->lastDraws().textured.size(), 1u) << shown;
        copy.SetActive(false);
    }
    EXPECT_EQ(texts_->renderedOnDraws(), 0u);
    EXPECT_EQ(texts_->pieceCount(), 2u);
}

// The next launch reads the rasters the last one kept, and rasterises again what it cannot read.
TEST_F(CanvasRendererTest, KeptRastersServeTheNextLaunch) {
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                               R"(<rect width="10" height="10" fill="red"/></svg>)";
    writeSvg("square.svg", square);
    const auto kept = content_ / "kept";
    auto firstPixelOf = [&](SpriteCache& cache) {
        cache.get("square.svg", {32, 32});
        cache.rasteriseMissing();
        SDL_RenderCopy(renderer_, cache.get("square.svg", {32, 32}), nullptr, nullptr);
        return pixel(45, 80);
    };
    {
        SpriteCache first(renderer_, content_, kept);
        EXPECT_EQ(firstPixelOf(first), kRed);
    }
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(kept), {}), 1) << "kept once its cache has gone";
    const auto file = std::filesystem::directory_iterator(kept)->path();
    SDL_Surface* blue = RasterStore(kept).load(square, {32, 32});
    ASSERT_NE(blue, nullptr);
    SDL_FillRect(blue, nullptr, SDL_MapRGBA(blue->format, 0, 0, 255, 255));
    RasterStore(kept).save(square, {32, 32}, blue);
    SDL_FreeSurface(blue);
    {
        SpriteCache second(renderer_, content_, kept);
        EXPECT_EQ(firstPixelOf(second), kBlue);  // read from the kept file, not rasterised
    }
    std::ofstream(file) << "not a picture";
    SpriteCache third(renderer_, content_, kept);
    EXPECT_EQ(firstPixelOf(third), kRed);
}

// Pictures that must be refused, not waited on: a FIFO, a folder or an oversized file as the source, a size
// beyond the pixel limit; and a FIFO or symlink under a kept picture's name, which is neither read nor
// written through.
TEST_F(CanvasRendererTest, HostilePicturesAreRefusedAndKeptPicturesNeverWaitedOn) {
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                               R"(<rect width="10" height="10" fill="red"/></svg>)";
    struct Source {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
        glm::ivec2 size;
    };
    const Source sources[] = {
        {"FIFO", [](auto& at) { ::mkfifo(at.c_str(), 0644); }, {32, 32}},
        {"folder", [](auto& at) { std::filesystem::create_directories(at); }, {32, 32}},
        {"oversized",
         [](auto& at) {
             std::ofstream(at) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                               << std::string(limits::kPictureBytes, ' ') << "</svg>";
         },
         {32, 32}},
        {"beyond the pixel limit",
         [](auto& at) {
             std::ofstream(at) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1" height="100000">)"
                               << R"(<rect width="1" height="100000" fill="red"/></svg>)";
         },
         {64, 64}},
    };
    for (const Source& c : sources) {
        const auto name = std::string("hostile-") + std::to_string(&c - sources) + ".svg";
        c.plant(content_ / name);
        SpriteCache cache(renderer_, content_);
        EXPECT_EQ(cache.get(name, c.size), nullptr) << c.name;
        cache.rasteriseMissing();
        EXPECT_EQ(cache.get(name, c.size), nullptr) << c.name;
    }

    writeSvg("square.svg", square);
    const auto kept = content_ / "kept";
    {
        SpriteCache first(renderer_, content_, kept);
        first.get("square.svg", {32, 32});
        first.rasteriseMissing();
    }
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(kept), {}), 1);
    const auto file = std::filesystem::directory_iterator(kept)->path();
    const auto victim = content_ / "victim";
    for (int planted = 0; planted < 2; ++planted) {
        std::filesystem::remove(file);
        std::ofstream(victim) << "keep";
        if (planted == 0) ::mkfifo(file.c_str(), 0644);
        else std::filesystem::create_symlink(victim, file);
        SpriteCache cache(renderer_, content_, kept);
        cache.get("square.svg", {32, 32});
        cache.rasteriseMissing();  // would wait on the FIFO, or read and then write through the link
        EXPECT_NE(cache.get("square.svg", {32, 32}), nullptr) << planted;
        cache.finishBackgroundWork();  // the kept copy is written once the texture is made
        std::ifstream in(victim);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep") << planted;
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file))) << planted;
    }
}

// Where no thread can be started (a browser), the first frame goes out before any picture, and the pictures
// arrive on the frames after it, in the order they were met, one a frame when there is no time to spare.
TEST_F(CanvasRendererTest, WithoutThreadsTheFirstFrameGoesOutBeforeThePicturesWhichArriveAFewAFrame) {
    const std::vector<std::string> pictures = {"back.svg", "plate.svg", "icon.svg"};
    for (const std::string& picture : pictures)
        writeSvg(picture, R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                          R"(<rect width="10" height="10" fill="red"/></svg>)");
    SpriteCache cache(renderer_, content_);
    cache.rasteriseOnTheFrame(0);
    auto shown = [&] {
        std::vector<std::string> out;
        for (const std::string& picture : pictures)
            if (cache.get(picture, {20, 20})) out.push_back(picture);
        return out;
    };
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(cache.rasteriseMissing());  // nothing held the first frame
    cache.endFrame();
    EXPECT_TRUE(shown().empty());
    for (size_t frame = 1; frame <= pictures.size(); ++frame) {
        cache.rasteriseMissing();
        cache.endFrame();
        EXPECT_EQ(shown(), std::vector<std::string>(pictures.begin(), pictures.begin() + std::ptrdiff_t(frame)));
    }
}

// Pictures started before the window opens are taken over by the cache made with them: its first frame
// waits for them instead of reading and rasterising them again (here their files are gone by then).
TEST_F(CanvasRendererTest, PicturesStartedAheadAreTakenOverNotMadeAgain) {
    const std::string square = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                               R"(<rect width="10" height="10" fill="red"/></svg>)";
    writeSvg("ahead.svg", square);
    writeSvg("undeclared.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"></svg>)");
    auto ahead = std::make_shared<SpriteCache::Ahead>(content_, std::filesystem::path());
    ahead->start({{"ahead.svg", {40, 40}}, {"ahead.svg", {40, 40}}, {"undeclared.svg", {40, 40}},
                  {"../outside.svg", {40, 40}}, {"nowhere.svg", {40, 40}}});
    std::filesystem::remove(content_ / "ahead.svg");
    SpriteCache cache(renderer_, content_, {}, {}, ahead);
    EXPECT_EQ(cache.get("ahead.svg", {40, 40}), nullptr);
    EXPECT_TRUE(cache.rasteriseMissing());
    SDL_Texture* shown = cache.get("ahead.svg", {40, 40});
    ASSERT_NE(shown, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(shown, nullptr, nullptr, &w, &h);
    EXPECT_EQ(glm::ivec2(w, h), SpriteCache::firstSize(glm::ivec2(SpriteCache::sizeClass(40))));
    EXPECT_EQ(cache.textureCount(), 1u);
    // What was not started ahead is met as ever: read, rasterised, or refused.
    EXPECT_EQ(cache.get("undeclared.svg", {40, 40}), nullptr);
    EXPECT_TRUE(cache.rasteriseMissing());
    EXPECT_NE(cache.get("undeclared.svg", {40, 40}), nullptr);
    EXPECT_EQ(cache.get("../outside.svg", {40, 40}), nullptr);
}

// Pictures within the size limits that take SDL2_image seconds to rasterise: the frame that meets one
// waits a short while and goes out without it, later frames never wait on it, and once it has taken too long
// it is given up with one log line and never asked for again.
TEST_F(CanvasRendererTest, APictureThatTakesTooLongNeverHoldsAFrameAndIsGivenUp) {
    auto repeated = [](int times, const std::string& shape) {
        std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)";
        for (int i = 0; i < times; ++i) svg += shape;
        return svg + "</svg>";
    };
    std::string longStroke = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                             R"(<path fill="none" stroke="red" stroke-width="40" stroke-linejoin="round" )"
                             R"(stroke-linecap="round" d="M0 0)";
    for (int i = 0; i < 8000; ++i) longStroke += " L" + std::to_string(i * 7 % 64) + " " + std::to_string(i * 13 % 64);
    longStroke += R"("/></svg>)";
    const struct {
        const char* name;
        std::string svg;
    } cases[] = {
        {"full-size shapes piled up", repeated(1000, R"(<rect width="64" height="64" fill="red"/>)")},
        {"stroked circles larger than the picture",
         repeated(500, R"(<circle cx="32" cy="32" r="45" fill="red" stroke="blue" stroke-width="9"/>)")},
        {"a long thick stroke with round joins", longStroke},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.svg.size(), limits::kPictureBytes);
        writeSvg("heavy.svg", c.svg);
        log::clearCapture();
        SpriteCache cache(renderer_, content_);
        cache.setWaitLimits(0.1, 0.5);
        const glm::ivec2 size{1024, 1024};
        ASSERT_LE(size.x * size.y, limits::kPicturePixels);
        EXPECT_EQ(cache.get("heavy.svg", size), nullptr);
        cache.rasteriseMissing();
        cache.endFrame();
        // Still on its way: the frames draw without it.
        EXPECT_EQ(cache.get("heavy.svg", size), nullptr);
        auto givenUp = [] {
            int lines = 0;
            for (const auto& line : log::captured())
                lines += line.text.find("'heavy.svg' took more than") != std::string::npos;
            return lines;
        };
        // Only the frame that met it waits for it: the frames after it go on at their own pace (were each to
        // wait 0.1 s, no more than five would end before it is given up).
        int framesBeforeGivenUp = 0;
        for (; framesBeforeGivenUp < 1000 && givenUp() == 0; ++framesBeforeGivenUp) {
            cache.get("heavy.svg", size);
            cache.rasteriseMissing();
            cache.endFrame();
            SDL_Delay(5);
        }
        EXPECT_EQ(givenUp(), 1);
        EXPECT_GT(framesBeforeGivenUp, 10);
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(cache.get("heavy.svg", size), nullptr);
            EXPECT_FALSE(cache.rasteriseMissing());
            cache.endFrame();
        }
        EXPECT_EQ(givenUp(), 1);
        EXPECT_EQ(cache.textureCount(), 0u);
    }  // the cache goes without waiting for the rasteriser it gave up
}

TEST_F(CanvasRendererTest, LaterSiblingsAndHigherCanvasesDrawOnTop) {
    Ref<GameObject> below(canvasObject("Below", -1));
    box("Under everything", below, {0, 0}, {1080, 1920}, {1, 1, 0, 1});
    box("Red", canvas_, {0, 0}, {600, 600}, {1, 0, 0, 1});
    box("Blue", canvas_, {120, 0}, {600, 600}, {0, 0, 1, 1});
    draw();
    EXPECT_EQ(pixel(24, 80), kRed);   // only the red box here
    EXPECT_EQ(pixel(50, 80), kBlue);  // both: the later sibling wins
    EXPECT_EQ(pixel(5, 5), glm::ivec3(255, 255, 0));  // the lower canvas shows where the upper one is empty
}

TEST_F(CanvasRendererTest, SkipsHiddenObjectsAndSwitchedOffGraphicsButNotTheirChildren) {
    Image& hidden = box("Hidden", canvas_, {-240, 0}, {300, 300}, {1, 0, 0, 1});
    box("Child of hidden", Ref<GameObject>(hidden.gameObject()), {0, 0}, {120, 120}, {0, 0, 1, 1});
    hidden.gameObject().SetActive(false);
    Image& off = box("Switched off", canvas_, {240, 0}, {300, 300}, {1, 0, 0, 1});
    box("Child of switched off", Ref<GameObject>(off.gameObject()), {0, 0}, {120, 120}, {0, 0, 1, 1});
    off.setEnabled(false);
    draw();
    EXPECT_EQ(pixel(25, 80), kBlack);
    EXPECT_EQ(pixel(65, 80), kBlue);
    EXPECT_EQ(pixel(65 + 10, 80), kBlack);
}

TEST_F(CanvasRendererTest, InputGroupAlphaMultipliesDownTheTree) {
    Image& outer = box("Outer", canvas_, {0, 0}, {1080, 1920}, {1, 1, 1, 0});
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    Image& half = box("Half", Ref<GameObject>(outer.gameObject()), {0, 480}, {600, 600}, kWhite);
    Image& quarter = box("Quarter", Ref<GameObject>(outer.gameObject()), {0, -480}, {600, 600}, kWhite);
    quarter.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    (void)half;
    draw();
    EXPECT_NEAR(pixel(45, 40).r, 128, 2);
    EXPECT_NEAR(pixel(45, 120).r, 64, 2);
}

// The renderer keeps its walk over the tree from frame to frame: every change, of the tree or of what an
// element shows, must show on the very next frame.
TEST_F(CanvasRendererTest, EachChangeShowsOnTheNextFrame) {
    writeSvg("green.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                          R"(<rect width="10" height="10" fill="#00ff00"/></svg>)");
    writeSvg("red.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                        R"(<rect width="10" height="10" fill="#ff0000"/></svg>)");
    Image& a = box("A", canvas_, {-120, 0}, {600, 600}, {1, 0, 0, 1});  // pixels 10-60 across
    auto& group = a.gameObject().AddComponent<CanvasGroup>();
    Image& b = box("B", canvas_, {120, 0}, {600, 600}, {0, 0, 1, 1});  // pixels 30-80
    Ref<GameObject> bObject(b.gameObject());
    // The right half of B, by anchors: it follows B's size.
    GameObject& half = scene_->CreateObject("B's right half", bObject);
    half.AddComponent<RectTransform>().stretch({300, 0, 0, 0});
    half.AddComponent<Image>().color = {0, 1, 0, 1};
    Ref<GameObject> over(canvasObject("Over", 1));
    box("Over's", over, {0, 600}, {300, 300}, {1, 1, 0, 1});
    box("Under Over's", canvas_, {0, 600}, {300, 300}, {0, 1, 1, 1});
    Ref<GameObject> added;

    const glm::ivec3 kGreen{0, 255, 0}, kYellow{255, 255, 0}, kCyan{0, 255, 255};
    struct Step {
        const char* change;
        std::function<void()> make;
        std::vector<std::pair<glm::ivec2, glm::ivec3>> pixels;
    };
    const std::vector<Step> steps = {
        {"none", [] {}, {{{45, 80}, kBlue}, {{15, 80}, kRed}, {{70, 80}, kGreen}, {{45, 30}, kYellow}}},
        {"a sibling moved last", [&] { a.transform().setAsLastSibling(); }, {{{45, 80}, kRed}}},
        {"hidden", [&] { a.gameObject().SetActive(false); }, {{{45, 80}, kBlue}, {{15, 80}, kBlack}}},
        {"shown again", [&] { a.gameObject().SetActive(true); }, {{{45, 80}, kRed}}},
        {"graphic switched off", [&] { a.setEnabled(false); }, {{{45, 80}, kBlue}, {{15, 80}, kBlack}}},
        {"graphic switched on", [&] { a.setEnabled(true); }, {{{45, 80}, kRed}}},
        {"group faded out", [&] { group.alpha = 0; }, {{{45, 80}, kBlue}, {{15, 80}, kBlack}}},
        {"faded group switched off", [&] { group.setEnabled(false); }, {{{45, 80}, kRed}}},
        {"moved", [&] { a.rectTransform()->setAnchoredPosition({-360, 0}); }, {{{45, 80}, kBlue}, {{15, 80}, kRed}}},
        {"recoloured", [&] { a.color = kWhite; }, {{{15, 80}, kWhiteRgb}}},
        {"picture given", [&] { a.sprite = "green.svg"; }, {{{15, 80}, kGreen}}},
        {"picture changed at the same size", [&] { a.sprite = "red.svg"; }, {{{15, 80}, kRed}}},
        {"picture taken away", [&] { a.sprite.clear(); }, {{{15, 80}, kWhiteRgb}}},
        {"parent resized", [&] { b.rectTransform()->setSize({300, 300}); }, {{{60, 80}, kBlue}, {{70, 80}, kBlack}}},
        {"added", [&] { added = Ref<GameObject>(box("Added", canvas_, {0, -600}, {300, 300}, {1, 1, 0, 1}).gameObject()); },
         {{{45, 130}, kYellow}}},
        {"destroyed", [&] { scene_->Destroy(*added); }, {{{45, 130}, kBlack}}},
        {"canvas put under", [&] { over->GetComponent<Canvas>()->sortingOrder = -1; }, {{{45, 30}, kCyan}}},
        {"reparented", [&] { a.transform().setParent(bObject); }, {{{15, 80}, kWhiteRgb}}},
        {"new parent moved", [&] { b.rectTransform()->setAnchoredPosition({120, 600}); },
         {{{15, 80}, kBlack}, {{15, 30}, kWhiteRgb}}},
        {"new parent hidden", [&] { bObject->SetActive(false); }, {{{15, 80}, kBlack}, {{45, 80}, kBlack}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        draw();
        for (const auto& [at, colour] : step.pixels) EXPECT_EQ(pixel(at.x, at.y), colour) << at.x << ", " << at.y;
    }
}

TEST_F(CanvasRendererTest, CutoutDarkensEverythingButTheWindow) {
    box("Light", canvas_, {0, 0}, {1080, 1920}, kWhite);
    GameObject& window = scene_->CreateObject("Window", canvas_);
    auto& windowRect = window.AddComponent<RectTransform>();
    windowRect.setSize({360, 360});
    windowRect.setAnchoredPosition({0, 0});
    Image& layer = box("Dark layer", canvas_, {0, 0}, {1080, 1920}, {0, 0, 0, 1});
    layer.cutout = Ref<RectTransform>(windowRect);
    draw();
    EXPECT_EQ(pixel(45, 80), kWhiteRgb);  // inside the window
    for (auto [x, y] : {std::pair{45, 10}, {45, 150}, {5, 80}, {85, 80}, {2, 2}}) EXPECT_EQ(pixel(x, y), kBlack) << x << "," << y;
}

// A 40-pixel window at the centre with 10-pixel rounded corners and a 10-pixel rim that fades the layer in.
TEST_F(CanvasRendererTest, ARoundedFeatheredCutoutHasNoHardEdges) {
    box("Light", canvas_, {0, 0}, {1080, 1920}, kWhite);
    GameObject& window = scene_->CreateObject("Window", canvas_);
    auto& windowRect = window.AddComponent<RectTransform>();
    windowRect.setSize({480, 480});
    Image& layer = box("Dark layer", canvas_, {0, 0}, {1080, 1920}, {0, 0, 0, 1});
    layer.cutout = Ref<RectTransform>(windowRect);
    layer.cutoutRadius = 120;
    layer.cutoutFeather = 120;
    draw();
    auto lit = [&](int x, int y) { return pixel(x, y).r; };
    EXPECT_EQ(pixel(45, 80), kWhiteRgb) << "the middle of the window";
    EXPECT_EQ(pixel(45, 61), kWhiteRgb) << "inside the window along a straight edge";
    EXPECT_EQ(pixel(26, 80), kWhiteRgb);
    // The window's own corner lies outside its rounded outline: darkened, though not fully.
    EXPECT_LT(lit(26, 61), 240);
    EXPECT_GT(lit(26, 61), 20);
    // Half way through the rim, above and beside the window, the layer is half on.
    for (auto [x, y] : {std::pair{45, 55}, {20, 80}, {70, 80}, {45, 105}}) {
        EXPECT_GT(lit(x, y), 50) << x << "," << y;
        EXPECT_LT(lit(x, y), 200) << x << "," << y;
    }
    // The light falls off steadily towards the rim's outer edge.
    EXPECT_GT(lit(45, 58), lit(45, 55));
    EXPECT_GT(lit(45, 55), lit(45, 52));
    for (auto [x, y] : {std::pair{45, 48}, {45, 112}, {12, 80}, {78, 80}, {17, 52}, {73, 108}, {2, 2}})
        EXPECT_EQ(pixel(x, y), kBlack) << x << "," << y << " lies beyond the rim";
}

TEST_F(CanvasRendererTest, FillAmountDrawsFromTheLeft) {
    box("Bar", canvas_, {0, 0}, {1080, 240}, {1, 0, 0, 1}).fillAmount = 0.5f;
    draw();
    EXPECT_EQ(pixel(20, 80), kRed);
    EXPECT_EQ(pixel(70, 80), kBlack);
}

TEST_F(CanvasRendererTest, TurnsWithTheTransform) {
    Image& bar = box("Bar", canvas_, {0, 0}, {120, 1200}, {1, 0, 0, 1});
    bar.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    draw();
    EXPECT_EQ(pixel(15, 80), kRed);    // lies across now
    EXPECT_EQ(pixel(45, 40), kBlack);  // no longer up and down
}

TEST_F(CanvasRendererTest, DrawsSvgPicturesTintedAndKeepsTheirAspectWhenAsked) {
    writeSvg("wide.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">)"
                         R"(<rect width="200" height="100" fill="#ffffff"/></svg>)");
    Image& stretched = box("Stretched", canvas_, {0, 480}, {600, 600}, {1, 0, 0, 1});
    stretched.sprite = "wide.svg";
    Image& kept = box("Kept", canvas_, {0, -480}, {600, 600}, {0, 0, 1, 1});
    kept.sprite = "wide.svg";
    kept.preserveAspect = true;
    draw();
    EXPECT_EQ(pixel(45, 40), kRed);
    EXPECT_EQ(pixel(45, 40 - 20), kRed);   // fills its square
    EXPECT_EQ(pixel(45, 120), kBlue);
    EXPECT_EQ(pixel(45, 120 - 20), kBlack);  // a 2:1 picture in a square leaves the top empty
}

TEST_F(CanvasRendererTest, RefusesPicturesOutsideTheContentFolder) {
    log::clearCapture();
    box("Escaping", canvas_, {0, 0}, {600, 600}, kWhite).sprite = "../secret.svg";
    draw();
    draw();
    EXPECT_EQ(pixel(45, 80), kBlack);
    EXPECT_TRUE(log::wasLogged(log::Level::Error,
                               "The picture '../secret.svg' is not a path inside the content folder; it is not drawn"));
}

TEST_F(CanvasRendererTest, DrawsTextInItsRectangle) {
    GameObject& o = scene_->CreateObject("Title", canvas_);
    auto& rt = o.AddComponent<RectTransform>();
    rt.setSize({1080, 480});
    rt.setAnchoredPosition({0, 600});
    auto& text = o.AddComponent<Text>();
    text.text = "1 уровень";
    text.fontSize = 200;
    text.bold = true;
    draw();
    int lit = 0, outside = 0;
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 90; ++x)
            if (pixel(x, y).r > 128) ++(y >= 10 && y < 50 ? lit : outside);
    EXPECT_GT(lit, 20);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace eng
