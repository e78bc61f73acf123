#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// The app store's in-app review flow: an asynchronous request yields a ticket or an error code; an
// asynchronous launch with the ticket yields an error code. Results arrive on the main thread between
// frames (a routine waits for them).
struct ReviewTicket {
    std::string id;
};

struct ReviewOperation {
    bool done = false;
    std::string error;  // "" for none, else a named code such as "NoError", "PlayStoreNotFound"
    std::optional<ReviewTicket> ticket;
};
using ReviewOperationRef = std::shared_ptr<ReviewOperation>;

// What a review dialog of our own says, in the player's language (a store's flow shows its own).
struct ReviewTexts {
    std::string title;  // "Enjoying Three Bars?"
    std::string text;   // the invitation under it
    std::string rate;   // the button that goes on to the rating
    std::string later;  // the button that closes the dialog
};

class ReviewService {
public:
    virtual ~ReviewService() = default;
    // Set by the game before a launch.
    ReviewTexts texts;
    virtual ReviewOperationRef RequestReviewFlow() = 0;
    virtual ReviewOperationRef LaunchReviewFlow(const ReviewTicket& ticket) = 0;
    // Called once per frame by the runtime so pending operations can complete.
    virtual void poll() {}
};

// A scripted double: completes each operation on the next poll with the configured outcome.
class FakeReviewService : public ReviewService {
public:
    std::string requestError;  // "" gives a ticket
    std::string launchError;
    int requests = 0;
    int launches = 0;
    ReviewOperationRef RequestReviewFlow() override;
    ReviewOperationRef LaunchReviewFlow(const ReviewTicket& ticket) override;
    void poll() override;

private:
    std::vector<std::pair<ReviewOperationRef, std::function<void(ReviewOperation&)>>> pending_;
};

}  // namespace eng
