/*
 * Drives the fake review service through its two asynchronous steps: a request yields a ticket,
 * and that ticket is handed to the launch. Both calls return an object that is not yet done, and
 * poll() completes what is pending, so results are read only after a poll.
 */
#include "engine/services/review.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

TEST(FakeReviewService, GivesATicketOnTheNextPollAndLaunchesWithIt) {
    FakeReviewService review;
    auto request = review.RequestReviewFlow();
    EXPECT_FALSE(request->done) << "results arrive between frames, never at once";
    review.poll();
    ASSERT_TRUE(request->done);
    EXPECT_EQ(request->error, "");
    ASSERT_TRUE(request->ticket.has_value());
    EXPECT_FALSE(request->ticket->id.empty());

    auto launch = review.LaunchReviewFlow(*request->ticket);
    EXPECT_FALSE(launch->done);
    review.poll();
    EXPECT_TRUE(launch->done);
    EXPECT_EQ(launch->error, "");
    EXPECT_EQ(review.requests, 1);
    EXPECT_EQ(review.launches, 1);
}

TEST(FakeReviewService, ReportsTheConfiguredErrorsAndRefusesAnEmptyTicket) {
    FakeReviewService review;
    review.requestError = "PlayStoreNotFound";
    review.launchError = "NoError";
    auto request = review.RequestReviewFlow();
    review.poll();
    EXPECT_TRUE(request->done);
    EXPECT_EQ(request->error, "PlayStoreNotFound");
    EXPECT_FALSE(request->ticket.has_value());

    // The failed request gave no ticket, so these are made by hand. An empty id gives
    // InvalidRequest even though launchError is configured.
    auto launch = review.LaunchReviewFlow(ReviewTicket{"t"});
    auto blank = review.LaunchReviewFlow(ReviewTicket{});
    review.poll();
    EXPECT_EQ(launch->error, "NoError");
    EXPECT_EQ(blank->error, "InvalidRequest");
}

}  // namespace
