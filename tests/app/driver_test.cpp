#include "app/driver.h"

#include "engine/core/settings.h"

#include <gtest/gtest.h>

namespace {

TEST(StateValue, ScriptWordsCompareByTheValuesKind) {
    struct Case {
        nlohmann::json value;
        const char* written;
        bool equal;
    };
    for (const Case& c : {Case{20.0, "20", true}, Case{20, "20.0", true}, Case{0.5, "0.50", true},
                          Case{20.0, "2e1", true}, Case{20.0, "20x", false}, Case{3, "three", false},
                          Case{true, "true", true}, Case{false, "true", false}, Case{nullptr, "null", true},
                          Case{nullptr, "0", false}, Case{"ru", "ru", true}, Case{"ru", "\"ru\"", false},
                          Case{nlohmann::json::array(), "[]", true},
                          // A list holds a word when one of its entries is it (`until shown about`).
                          Case{nlohmann::json::array({"main", "about"}), "about", true},
                          Case{nlohmann::json::array({"main", "about"}), "abo", false},
                          Case{nlohmann::json::array(), "main", false},
                          Case{nlohmann::json::array({"main"}), "[\"main\"]", true}}) {
        EXPECT_EQ(app::stateValueEquals(c.value, c.written), c.equal) << c.value << " vs " << c.written;
    }
}

// Two panels with a child of the same name; the first is hidden.
struct Panels : ::testing::Test {
    Panels() : runtime(std::make_unique<eng::MemorySettings>(), 1) {
        runtime.registerScene(0, [](eng::Scene& s) {
            for (const char* name : {"panelA", "panelB"}) {
                auto& panel = s.CreateObject(name);
                auto& button = s.CreateObject("button", eng::Ref<eng::GameObject>(panel));
                s.CreateObject("label", eng::Ref<eng::GameObject>(button));
            }
            s.Find("panelA")->SetActive(false);
        });
        runtime.loadScene(0);
        runtime.frame(1.0f / 60.0f);
    }
    eng::GameObject* find(const std::string& path) { return app::findShown(*runtime.activeScene(), path).get(); }
    eng::Runtime runtime;
};

TEST_F(Panels, APathPicksTheChildOfTheNamedShownObject) {
    auto* b = runtime.activeScene()->Find("panelB").get();
    ASSERT_TRUE(b);
    EXPECT_EQ(find("button"), b->findChild("button").get()) << "the hidden panel's button does not count";
    EXPECT_EQ(find("panelB/button"), b->findChild("button").get());
    EXPECT_EQ(find("panelB/button/label"), b->findChild("label").get());
    for (const char* missing : {"panelA/button", "panelB/nothing", "panelB/", "nothing/button", "panelB//label"})
        EXPECT_EQ(find(missing), nullptr) << missing;
}

}  // namespace
