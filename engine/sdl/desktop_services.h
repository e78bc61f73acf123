#pragma once
#include "engine/services/browser.h"
#include "engine/services/review.h"

#include <SDL2/SDL.h>

#include <vector>

namespace eng {

// Opens addresses in the system's browser through SDL (never through a shell); the address has passed
// the http/https/mailto check by then.
class SdlBrowser : public Browser {
protected:
    bool launch(const std::string& url) override;
};

// The review flow on a desktop, where there is no app store: the request always yields a ticket; the
// launch shows a small dialog of our own in the texts the game gave (an invitation, then one to five
// stars) and completes with what the player did: "" (no error) once they picked a rating,
// "PlayerClosedDialog" when they closed it or chose later, "ReviewDialogUnavailable" when no dialog can be
// shown (no display, no texts).
class DesktopReviewService : public ReviewService {
public:
    explicit DesktopReviewService(SDL_Window* parent) : parent_(parent) {}
    ReviewOperationRef RequestReviewFlow() override;
    ReviewOperationRef LaunchReviewFlow(const ReviewTicket& ticket) override;
    void poll() override;

private:
    struct Pending {
        ReviewOperationRef op;
        bool launch;
        bool validTicket;
    };
    void showDialog(ReviewOperation& op);
    SDL_Window* parent_;
    std::vector<Pending> pending_;
    int tickets_ = 0;
};

}  // namespace eng
