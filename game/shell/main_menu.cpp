/*
 * Runs the main menu: the policy gate, music, the stored match, the about page and the ways into
 * other scenes. Awake sets the first view from the settings, and Start then adds the continue
 * button once the launch has read the stored match. Button handlers write their choices back to
 * the same settings, so the next Awake sees them. Mail and site addresses are checked before they
 * reach the browser.
 */
#include "game/shell/main_menu.h"

#include "engine/core/crash_report.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/services/browser.h"
#include "engine/ui/rect_transform.h"
#include "game/match/base_game_configuration.h"
#include "game/match/stored_match.h"
#include "game/shell/localised_text.h"

#include <algorithm>
#include <cctype>

namespace game {

namespace {
void show(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
void playDelayed(const eng::Ref<eng::AudioSource>& source, float seconds) {
    if (source) source->PlayDelayed(seconds);
}
}  // namespace

// Without a configuration the stage counts as 1, which keeps the event locked.
int mainMenu::currentStage() const { return baseGameConfiguration ? baseGameConfiguration->CurrentStage() : 1; }

void mainMenu::Awake() {
    auto& settings = runtime().settings();
    // A missing "policy" counts as not accepted; checkPolicy stores 1 and undoes these three
    // changes.
    if (settings.GetInt("policy", 0) == 0) {
        show(policy, true);
        show(main, false);
        show(introCanvas, false);
    }
    const bool unlocked = currentStage() == 4;
    if (localizeSpriteEventLock) localizeSpriteEventLock->setEnabled(!unlocked);
    if (localizeSpriteEvent) localizeSpriteEvent->setEnabled(unlocked);
    if (settings.GetInt("music_state", 1) == 0) {
        if (musicButton) musicButton->sprite = musicOff;
        // Leaves before the theme is scheduled, so muted music stays silent on entering the menu.
        return;
    }
    playDelayed(menuTheme, 1.0f);
    if (musicButton) musicButton->sprite = musicOn;
}

void mainMenu::Start() {
    // The launch reads the stored match after the menu is built, so the menu looks for it here.
    const StoredMatchFile* file = runtime().get<StoredMatchFile>();
    const bool offered = file && file->stored();
    show(continueButton, offered);
    // With no stored match Play keeps the place the layout gave it.
    if (!offered || !playButton || !continueButton) return;
    // Side by side: "Continue" on the left, "Play" on the right, each in half of Play's own width.
    auto* play = playButton->GetComponent<eng::RectTransform>();
    auto* resume = continueButton->GetComponent<eng::RectTransform>();
    if (!play || !resume) return;
    // Both positions are derived from Play's old one, so it is read before Play moves. With
    // Continue 300 wide and Play at x 0, Play goes to 160 and Continue to -160: 320 apart, one
    // width plus the gap.
    const glm::vec2 at = play->anchoredPosition();
    const glm::vec2 size = resume->sizeDelta;
    const float gap = 20.0f;
    play->setSize({size.x, play->sizeDelta.y});
    play->setAnchoredPosition({at.x + (size.x + gap) / 2.0f, at.y});
    resume->setAnchoredPosition({at.x - (size.x + gap) / 2.0f, at.y});
}

void mainMenu::continueMatch() {
    auto* file = runtime().get<StoredMatchFile>();
    if (!file || !file->stored()) return;
    // The request is made before the scene is asked for, so that it is already in place when that
    // scene loads.
    file->requestContinue();
    runtime().loadScene(file->stored()->scene);
}

void mainMenu::RunAtStartup(eng::Runtime& runtime) {
    auto& settings = runtime.settings();
    settings.Increment("launched_times");  // saturates instead of wrapping
}

void mainMenu::checkPolicy() {
    runtime().settings().SetInt("policy", 1);
    show(policy, false);
    show(main, true);
    show(introCanvas, true);
}

void mainMenu::ShowAbout() {
    if (!about) return;
    // The same call opens and closes the page. Opening hides the gate, and closing brings it back
    // only while the policy is not accepted.
    if (about->activeSelf()) {
        about->SetActive(false);
        if (runtime().settings().GetInt("policy", 0) == 0) show(policy, true);
    } else {
        about->SetActive(true);
        show(policy, false);
        // The report button shows only when there is a report for sendReport to send.
        show(aboutReport, runtime().get<eng::crash::LastReport>() != nullptr);
    }
}

bool isMailAddress(const std::string& address) {
    const size_t at = address.find('@');
    // Exactly one @ with something on both sides: "@b", "a@" and "a@b@c" all fail.
    if (at == 0 || at == std::string::npos || at + 1 >= address.size() || address.find('@', at + 1) != std::string::npos)
        return false;
    // The address goes into the mailto link unencoded, so characters such as ?, & and %, which
    // have a meaning there, must be kept out.
    return std::all_of(address.begin(), address.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '@' || c == '.' || c == '_' || c == '+' || c == '-';
    });
}

std::string reportMailto(const std::string& address, const std::string& subject, const std::string& report) {
    constexpr size_t kBodyBytes = 1500;  // mail clients take addresses of a few kB at most
    const auto encode = [](const std::string& text) {
        std::string out;
        // Unsigned, so that bytes above 127 give digit indexes from 0 to 15. A line feed, byte 10,
        // becomes %0A.
        for (unsigned char c : text) {
            if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
                out += char(c);
            } else {
                static const char* digits = "0123456789ABCDEF";
                out += '%';
                out += digits[c >> 4];
                out += digits[c & 15];
            }
        }
        return out;
    };
    // The limit counts bytes before encoding, which can make each of them three characters long.
    std::string body = report.substr(0, kBodyBytes);
    // A cut through a multi-byte letter would leave a broken one at the end.
    while (!body.empty() && (static_cast<unsigned char>(body.back()) & 0xC0) == 0x80) body.pop_back();
    // The loop removed trailing continuation bytes; this removes the lead byte they belonged to. A
    // cut after the first byte of C3 A9 leaves only C3, which goes here.
    if (!body.empty() && static_cast<unsigned char>(body.back()) >= 0xC0) body.pop_back();
    return "mailto:" + address + "?subject=" + encode(subject) + "&body=" + encode(body);
}

void mainMenu::sendReport() {
    const auto* report = runtime().get<eng::crash::LastReport>();
    if (!report) return;
    if (!isMailAddress(reportAddress)) {
        eng::log::error("The report address \"{}\" is not a mail address; set \"reportAddress\" in content/settings.json.",
                        reportAddress);
        return;
    }
    const std::string subject = localisedText(runtime(), "menu.about.report.subject");
    if (auto* browser = runtime().get<eng::Browser>()) browser->OpenURL(reportMailto(reportAddress, subject, report->text));
}

void mainMenu::play(int num) { runtime().loadScene(num); }

bool isSiteAddress(const std::string& address) {
    // rfind from position 0 can match only at the start, so this is a prefix test. It is
    // case-sensitive.
    return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

void mainMenu::goToSite() {
    if (!isSiteAddress(siteAddress)) {
        eng::log::error("The site address \"{}\" is not an http or https address; set \"siteAddress\" in "
                        "content/settings.json.",
                        siteAddress);
        return;
    }
    if (auto* browser = runtime().get<eng::Browser>()) browser->OpenURL(siteAddress);
}

void mainMenu::PressChefButton() {
    if (currentStage() == 4) {
        runtime().loadScene(2);
        return;
    }
    show(chefBubble, true);
    StartCoroutine(closeChefText());
    pressNumber += 1;
    // Below stage 4 the scene opens once the count reaches 10 and "Education" is not 0. Presses go
    // on counting while that setting is 0.
    if (pressNumber >= 10 && runtime().settings().GetInt("Education", 0) != 0) runtime().loadScene(2);
}

eng::Routine mainMenu::closeChefText() {
    co_await eng::WaitSeconds{4};
    show(chefBubble, false);
}

void mainMenu::ToggleMusic() {
    if (!menuTheme) return;
    // The stored state follows what the source was doing at the press, and Awake reads it next
    // time.
    if (menuTheme->isPlaying()) {
        menuTheme->Stop();
        if (musicButton) musicButton->sprite = musicOff;
        runtime().settings().SetInt("music_state", 0);
    } else {
        menuTheme->PlayDelayed(0.3f);
        if (musicButton) musicButton->sprite = musicOn;
        runtime().settings().SetInt("music_state", 1);
    }
}

void mainMenu::PlaySounds(bool isPlay) {
    // False only skips scheduling; it does not stop sounds already started.
    if (!isPlay) return;
    playDelayed(buttonAbout, 2.0f);
    playDelayed(buttonChef, 1.5f);
    playDelayed(buttonCitizen, 1.0f);
    playDelayed(cardsThrough, 3.0f);
}

}  // namespace game
