/*
 * Checks which picture entry belongs to a bar value, a side and a scene, asking about one bar at a
 * time with -1 in place of the other.
 */
#include "game/resolution/face_sprite_changer.h"

#include <gtest/gtest.h>

namespace {

struct FaceCase {
    int scene, hp, publicity, henchman, chief;
};

TEST(FaceBands, HenchmanByHpChiefByPublicity) {
    // Hp 5 still gives entry 0 and hp 6 gives 1, while publicity steps up one point earlier, at 5.
    // Scene 2 adds 4, so hp 16 there gives 3 + 4 = 7.
    const FaceCase cases[] = {
        {1, 5, 5, 0, 1},  {2, 16, 4, 7, 4},  {1, 20, 20, 3, 3}, {2, 0, 0, 4, 4},
        {1, 6, 4, 1, 0},  {1, 10, 9, 1, 1},  {1, 11, 10, 2, 2}, {1, 15, 14, 2, 2},
        {1, 16, 15, 3, 3},
    };
    for (const FaceCase& c : cases) {
        EXPECT_EQ(game::actualFaceEntry(c.hp, -1, c.scene), c.henchman) << "hp " << c.hp;
        EXPECT_EQ(game::actualFaceEntry(-1, c.publicity, c.scene), c.chief) << "publicity " << c.publicity;
    }
    EXPECT_EQ(game::actualFaceEntry(21, -1, 1), std::nullopt);
    EXPECT_EQ(game::actualFaceEntry(-1, 21, 1), std::nullopt);
    EXPECT_EQ(game::actualFaceEntry(-1, -1, 1), std::nullopt);
}

TEST(FaceBands, GladPictureBySideAndScene) {
    EXPECT_EQ(game::gladFaceEntry(false, 1), 0);
    EXPECT_EQ(game::gladFaceEntry(true, 2), 1);
    EXPECT_EQ(game::gladFaceEntry(true, 1), 2);
    EXPECT_EQ(game::gladFaceEntry(false, 2), 3);
}

}  // namespace
