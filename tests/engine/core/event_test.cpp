/*
 * Checks that an Event calls its subscribers in the order they came, and that they may add and
 * remove one another while it is being raised.
 */
#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Listener {
    std::vector<int>* seen;
    int id;
    // Puts listener and value in one number: listener 2 hearing 1 records 201.
    void on(int v) { seen->push_back(id * 100 + v); }
};

TEST(Event, RaisesInOrderAndUnsubscribesBySameTargetAndOperation) {
    std::vector<int> seen;
    Listener a{&seen, 1}, b{&seen, 2};
    eng::Event<int> e;
    e.raise(5);  // nobody listens: nothing happens
    e.subscribe(&a, &Listener::on);
    e.subscribe(&b, &Listener::on);
    e.raise(1);
    e.unsubscribe(&a, &Listener::on);
    e.raise(2);
    EXPECT_EQ(seen, (std::vector<int>{101, 201, 202}));
}

TEST(Event, ChangesDuringARaiseAreSafe) {
    eng::Event<> e;
    std::vector<int> calls;
    // Declared ahead of the first subscriber, which captures it by reference, and filled in before
    // the first raise.
    uint64_t second = 0;
    e.subscribe([&] {
        calls.push_back(1);
        e.unsubscribe(second);               // removed during the raise: not called
        e.subscribe([&] { calls.push_back(3); });  // added during the raise: from the next raise on
    });
    second = e.subscribe([&] { calls.push_back(2); });
    e.raise();
    EXPECT_EQ(calls, (std::vector<int>{1}));
    calls.clear();
    // Calls the 3 added by the first raise; the one added during this raise waits again.
    e.raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 3}));
}

}  // namespace
