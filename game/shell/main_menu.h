#pragma once
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/localized.h"

#include <string>

namespace eng {
class Runtime;
}

namespace game {

class BaseGameConfiguration;

// The menu scene's controller: the policy gate, the about panel, match start, music, the chef button.
class mainMenu : public eng::Component {
public:
    eng::Ref<eng::GameObject> policy;
    eng::Ref<eng::GameObject> main;
    eng::Ref<eng::GameObject> introCanvas;
    eng::Ref<eng::GameObject> about;
    eng::Ref<eng::GameObject> chefBubble;
    eng::Ref<eng::AudioSource> buttonAbout, buttonChef, buttonCitizen, cardsThrough;
    eng::Ref<eng::AudioSource> menuTheme;
    std::string musicOn, musicOff;  // pictures of the music button
    eng::Ref<eng::Image> musicButton;
    // The chef button's looks: unlocked and locked.
    eng::Ref<eng::LocalizedImage> localizeSpriteEvent, localizeSpriteEventLock;
    eng::Ref<BaseGameConfiguration> baseGameConfiguration;
    std::string siteAddress;  // opened by goToSite; http or https only
    eng::Ref<eng::GameObject> aboutReport;  // in the about panel, shown when the last run left an error report
    std::string reportAddress;              // where sendReport addresses the mail
    int pressNumber = 0;
    // "Continue" shows beside "Play" while a stored match can be continued.
    eng::Ref<eng::GameObject> playButton, continueButton;

    void Awake() override;
    void Start() override;

    // Counts the application's launches; runs once per launch.
    static void RunAtStartup(eng::Runtime& runtime);

    void checkPolicy();
    void ShowAbout();
    void play(int num);
    // Rebuilds the stored match in its own scene.
    void continueMatch();
    void goToSite();
    // Opens a mail to reportAddress carrying the last run's error report, for the player to send or not.
    void sendReport();
    void PressChefButton();
    void ToggleMusic();
    void PlaySounds(bool isPlay);

    eng::Routine closeChefText();

private:
    int currentStage() const;
};

// True for a site address the menu may open: http or https.
bool isSiteAddress(const std::string& address);
// True for a plain mail address: one @ between names of letters, digits and . _ + -.
bool isMailAddress(const std::string& address);
// The mailto address of an error report: only a subject and a body (the report, cut to what a mail
// address can carry), each percent-encoded.
std::string reportMailto(const std::string& address, const std::string& subject, const std::string& report);

}  // namespace game
