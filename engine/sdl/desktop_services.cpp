#include "engine/sdl/desktop_services.h"

#include "engine/core/log.h"

namespace eng {

bool SdlBrowser::launch(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    log::error("Cannot open {} in the system's browser: {}", url, SDL_GetError());
    return false;
}

ReviewOperationRef DesktopReviewService::RequestReviewFlow() {
    auto op = std::make_shared<ReviewOperation>();
    pending_.push_back({op, false, true});
    return op;
}

ReviewOperationRef DesktopReviewService::LaunchReviewFlow(const ReviewTicket& ticket) {
    auto op = std::make_shared<ReviewOperation>();
    pending_.push_back({op, true, !ticket.id.empty()});
    return op;
}

void DesktopReviewService::poll() {
    // Operations started by a completion complete on the next poll.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& p : due) {
        if (!p.launch)
            p.op->ticket = ReviewTicket{"desktop-review-" + std::to_string(++tickets_)};
        else if (!p.validTicket)
            p.op->error = "InvalidRequest";
        else
            showDialog(*p.op);
        p.op->done = true;
    }
}

void DesktopReviewService::showDialog(ReviewOperation& op) {
    // Button ids are the rating; 0 is "Not now" (also what Escape gives).
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Not now"},
        {0, 1, "1"},
        {0, 2, "2"},
        {0, 3, "3"},
        {0, 4, "4"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 5, "5"},
    };
    SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, parent_, "Rate Three Bars",
                           "Enjoying the game? Pick a rating from 1 to 5 stars.", SDL_arraysize(buttons), buttons,
                           nullptr};
    int picked = -1;
    if (SDL_ShowMessageBox(&box, &picked) != 0) {
        log::warning("Cannot show the review dialog: {}", SDL_GetError());
        op.error = "ReviewDialogUnavailable";
        return;
    }
    if (picked <= 0) {
        log::info("The player closed the review dialog without rating");
        op.error = "PlayerClosedDialog";
        return;
    }
    log::info("The player rated the game {} of 5 in the review dialog", picked);
}

}  // namespace eng
