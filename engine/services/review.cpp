/*
 * Acts out a review flow with preset outcomes: each call queues an unfinished operation with a
 * function that fills in its result, and poll runs the queue in order. The error texts are read at
 * poll time, so they can still be changed after the call, while the ticket's number and validity
 * are fixed during it. The queued functions hold this, so the service must outlive them.
 */
#include "engine/services/review.h"

namespace eng {

ReviewOperationRef FakeReviewService::RequestReviewFlow() {
    ++requests;
    auto op = std::make_shared<ReviewOperation>();
    pending_.emplace_back(op, [this, n = requests](ReviewOperation& o) {
        o.error = requestError;
        if (requestError.empty()) o.ticket = ReviewTicket{"ticket-" + std::to_string(n)};
    });
    return op;
}

ReviewOperationRef FakeReviewService::LaunchReviewFlow(const ReviewTicket& ticket) {
    ++launches;
    auto op = std::make_shared<ReviewOperation>();
    bool valid = !ticket.id.empty();
    pending_.emplace_back(op, [this, valid](ReviewOperation& o) { o.error = valid ? launchError : "InvalidRequest"; });
    return op;
}

void FakeReviewService::poll() {
    // Operations started by a completion complete on the next poll.
    auto due = std::move(pending_);
    pending_.clear();
    for (auto& [op, complete] : due) {
        complete(*op);
        op->done = true;
    }
}

}  // namespace eng
