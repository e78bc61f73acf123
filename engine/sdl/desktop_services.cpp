/*
 * Opens addresses through SDL and runs the review flow as queued operations. Requests and launches
 * only add an entry and return at once; poll() later fills in the ticket or the error and marks
 * the operation done. The caller has to keep polling, on a thread that may be held up, because a
 * launch shows its message boxes inside poll().
 */
#include "engine/sdl/desktop_services.h"

#include "engine/core/log.h"
#include "engine/core/stall_watchdog.h"

#include <algorithm>
#include <string>

namespace eng {

bool SdlBrowser::launch(const std::string& url) {
    // Zero means SDL handed the address over, not that a page was loaded.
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
    // A ticket is judged only by its id being non-empty, and the verdict is kept until poll()
    // reports it.
    pending_.push_back({op, true, !ticket.id.empty()});
    return op;
}

void DesktopReviewService::poll() {
    // Operations started by a completion complete on the next poll.
    auto due = std::move(pending_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly. The loop walks
    // the local `due`, which additions to pending_ cannot disturb.
    pending_.clear();
    for (auto& p : due) {
        if (!p.launch)
            p.op->ticket = ReviewTicket{"desktop-review-" + std::to_string(++tickets_)};
        else if (!p.validTicket)
            p.op->error = "InvalidRequest";
        else
            showDialog(*p.op);
        // Set last, after the ticket or error is in place, and on failures too, so that no
        // operation is left waiting.
        p.op->done = true;
    }
}

namespace {

// Shows a message box and gives the id of the button picked, 0 when it was closed, -1 when none can be shown.
int ask(SDL_Window* parent, const std::string& title, const std::string& text,
        const std::vector<SDL_MessageBoxButtonData>& buttons) {
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, parent, title.c_str(), text.c_str(), int(buttons.size()),
                                 buttons.data(), nullptr};
    int picked = -1;
    const stall::WaitingForPlayer waiting;  // the box holds the main thread until the player answers
    if (SDL_ShowMessageBox(&box, &picked) != 0) {
        log::warning("Cannot show the review dialog: {}", SDL_GetError());
        return -1;
    }
    // SDL reports -1 when the box is closed without a button. Raising that to 0 makes closing
    // equal to the button with id 0 and leaves -1 to mean only that no box could be shown.
    return std::max(picked, 0);
}

}  // namespace

void DesktopReviewService::showDialog(ReviewOperation& op) {
    if (texts.title.empty() || texts.rate.empty() || texts.later.empty()) {
        log::warning("The review dialog has no texts to show; the game gives them before it asks");
        op.error = "ReviewDialogUnavailable";
        return;
    }
    // First the invitation (Later / Rate), then the rating as one to five stars; 0 is "Later" or closing.
    int picked = ask(parent_, texts.title, texts.text,
                     {{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, texts.later.c_str()},
                      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, texts.rate.c_str()}});
    if (picked == 1) {
        // The buttons keep bare pointers to their labels, so the strings must outlive the message
        // box; static storage ensures that.
        static const std::string stars[] = {"\u2605", "\u2605\u2605", "\u2605\u2605\u2605",
                                            "\u2605\u2605\u2605\u2605", "\u2605\u2605\u2605\u2605\u2605"};
        std::vector<SDL_MessageBoxButtonData> buttons{{SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, texts.later.c_str()}};
        // The button id is the rating itself: n = 3 shows stars[2], three stars, and comes back as
        // 3.
        for (int n = 1; n <= 5; ++n) 
            buttons.push_back({n == 5 ? Uint32(SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT) : 0u, n, stars[n - 1].c_str()});
        picked = ask(parent_, texts.rate, texts.title, buttons);
    }
    // `picked` now holds the answer of the last box shown, so these checks serve both the
    // invitation and the star dialog.
    if (picked < 0) {
        op.error = "ReviewDialogUnavailable";
        return;
    }
    if (picked == 0) {
        log::info("The player closed the review dialog without rating");
        op.error = "PlayerClosedDialog";
        return;
    }
    // The rating goes to the log alone; the operation learns of success by its error being left
    // untouched.
    log::info("The player rated the game {} of 5 in the review dialog", picked);
}

}  // namespace eng
