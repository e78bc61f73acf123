/*
 * Checks the write and copy rules of an observable value: a write stores the value first and then
 * calls the subscribers in the order they joined, even if the value is unchanged, while a copy
 * starts without them.
 */
#include "game/match/observable_value.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(ObservableValue, EveryWriteNotifiesSubscribersInOrderWithTheNewValue) {
    ObservableValue<int> v;
    EXPECT_EQ(v.Value(), 0);
    v.Value(5);  // nobody listens yet
    EXPECT_EQ(v.Value(), 5);
    std::vector<std::string> calls;
    v.Subscribe([&](int x) { calls.push_back("a" + std::to_string(x) + "/" + std::to_string(v.Value())); });
    v.Subscribe([&](int x) { calls.push_back("b" + std::to_string(x)); });
    v.Value(5);
    // From 5 to -3 the order shows: the first subscriber reads v.Value() inside its call and
    // already gets -3.
    v.Value(-3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a5/5", "b5", "a-3/-3", "b-3"}));
    EXPECT_EQ(v.ToString(), "-3");
}

TEST(ObservableValue, CopyKeepsTheValueButNotTheSubscribers) {
    ObservableValue<int> v;
    int calls = 0;
    v.Subscribe([&](int) { ++calls; });
    v.Value(2);
    ObservableValue<int> copy = v;
    copy.Value(9);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(copy.Value(), 9);
}

}  // namespace
}  // namespace game
