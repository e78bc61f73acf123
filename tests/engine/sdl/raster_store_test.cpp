/*
 * Saves SDL surfaces to a folder on disk through RasterStore and reads them back, keyed by a
 * picture's text and a requested size. Between calls the tests damage, age, move or replace the
 * files themselves, then compare what is on disk with what load() and keptBytes() report. A second
 * store opened on the same folder stands for a later launch, so whatever it returns has come from
 * disk. Surfaces made by raster() or returned by load() belong to the test, which frees them.
 */
#include "engine/sdl/raster_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <unistd.h>

namespace eng {
namespace {

class RasterStoreTest : public ::testing::Test {
protected:
    // Clears leftovers but does not create the folder. files() throws on a missing folder, so it
    // may be called only once a store or the test has made it. The process id in the name keeps
    // test processes running side by side apart.
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("raster_store_test_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A w x h raster of one colour, with some transparency.
    static SDL_Surface* raster(int w, int h, Uint32 rgba) {
        // RGBA32 has the bytes in the order r, g, b, a on either endianness. The argument is read
        // as 0xRRGGBBAA, so 0x80402080 gives red 128, green 64, blue 32 and alpha 128.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)));
        return s;
    }
    // Packs the first pixel the way raster() takes its colour, so the two values compare directly.
    // Going through the surface's own format allows for a loaded surface with another channel
    // order, but it must have 32 bits per pixel.
    static Uint32 firstPixel(SDL_Surface* s) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(*static_cast<Uint32*>(s->pixels), s->format, &r, &g, &b, &a);
        return Uint32(r) << 24 | Uint32(g) << 16 | Uint32(b) << 8 | a;
    }
    std::vector<std::filesystem::path> files() const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::directory_iterator(folder_)) out.push_back(e.path());
        return out;
    }

    std::filesystem::path folder_;
};

TEST_F(RasterStoreTest, KeepsARasterForItsPictureAndSizeOnly) {
    RasterStore store(folder_);
    SDL_Surface* kept = raster(40, 20, 0x80402080);
    // The size in the key is the one asked for, not the surface's own: a 40 x 20 raster is kept
    // under 40 x 24 and comes back as 40 x 20.
    store.save("<svg>one</svg>", {40, 24}, kept);
    SDL_FreeSurface(kept);

    SDL_Surface* back = RasterStore(folder_).load("<svg>one</svg>", {40, 24});  // the next launch
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 40);
    EXPECT_EQ(back->h, 20);
    EXPECT_EQ(firstPixel(back), 0x80402080u);  // colour and alpha as saved
    SDL_FreeSurface(back);

    EXPECT_EQ(store.load("<svg>two</svg>", {40, 24}), nullptr);  // changed content
    EXPECT_EQ(store.load("<svg>one</svg>", {48, 24}), nullptr);  // another size
}

TEST_F(RasterStoreTest, AnUnreadableFileIsRemovedAndReadsAsNone) {
    RasterStore store(folder_);
    // A launch cut short, a disk that lost the file's end, a file that is not a picture, a picture of
    // another size under the name.
    const std::vector<std::function<void(const std::filesystem::path&)>> breakages = {
        [](auto& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); },
        [](auto& file) { std::filesystem::resize_file(file, 0); },
        [](auto& file) { std::ofstream(file) << std::string(5000, 'x'); },
        [&store](auto&) {
            // The file stays a valid picture here, so only a check of its dimensions against the
            // 32 x 32 of the key can turn it down.
            SDL_Surface* other = raster(8, 8, 0xffffffff);
            store.save("<svg/>", {32, 32}, other);
            SDL_FreeSurface(other);
        },
    };
    for (size_t i = 0; i < breakages.size(); ++i) {
        SCOPED_TRACE(i);
        SDL_Surface* kept = raster(32, 32, 0xff0000ff);
        store.save("<svg/>", {32, 32}, kept);
        SDL_FreeSurface(kept);
        // The name of the file is the store's business, so the breakage takes whichever file is
        // there; that is the right one only while there is exactly one. Each round's load removes
        // the broken file, which leaves the folder empty for the next.
        ASSERT_EQ(files().size(), 1u);
        breakages[i](files().front());
        EXPECT_EQ(store.load("<svg/>", {32, 32}), nullptr);
        EXPECT_TRUE(files().empty());
        EXPECT_EQ(store.keptBytes(), 0u);
    }
}

// Rasters of many sizes, as a long play writes them: the folder never holds more than the budget, not
// even between two writes, and what is left is what was used last.
TEST_F(RasterStoreTest, EveryWriteKeepsTheFolderWithinItsBudget) {
    const std::uintmax_t budget = 40000;
    RasterStore store(folder_, budget);
    std::uintmax_t written = 0;
    for (int i = 0; i < 60; ++i) {
        SDL_Surface* kept = raster(40 + i, 40, 0x10203040u + Uint32(i) * 0x01020300u);
        // Noise the encoder cannot pack, so that each file takes room.
        for (int p = 0; p < kept->w * kept->h; p += 3) static_cast<Uint32*>(kept->pixels)[p] = Uint32(p * 2654435761u);
        // Each picture has its own text and size, so a path absent from this list is the file just
        // written; counting only those keeps older files from being added again.
        const auto before = files();
        store.save("picture " + std::to_string(i), {40 + i, 40}, kept);
        SDL_FreeSurface(kept);
        std::uintmax_t onDisk = 0;
        for (auto& file : files()) {
            onDisk += std::filesystem::file_size(file);
            if (std::find(before.begin(), before.end(), file) == before.end()) written += std::filesystem::file_size(file);
        }
        ASSERT_LE(onDisk, budget) << "after write " << i;
        ASSERT_EQ(store.keptBytes(), onDisk);
    }
    // More than 120000 bytes over 60 writes cannot fit in 40000, so files must have been dropped;
    // without this the budget checks could pass with nothing ever evicted.
    EXPECT_GT(written, 3 * budget) << "the play wrote more than the budget holds";
    SDL_Surface* last = store.load("picture 59", {99, 40});
    EXPECT_NE(last, nullptr);
    SDL_FreeSurface(last);
    EXPECT_EQ(store.load("picture 0", {40, 40}), nullptr);
}

// A symlink in the folder is never read and never written through: a write replaces the link itself.
TEST_F(RasterStoreTest, SymlinksInTheFolderAreNeitherReadNorWrittenThrough) {
    const auto outside = std::filesystem::temp_directory_path() / ("raster_store_outside_" + std::to_string(getpid()));
    SDL_Surface* kept = raster(16, 16, 0xff00ffff);
    RasterStore(folder_).save("<svg/>", {16, 16}, kept);
    const auto file = files().front();
    // The link's target is a valid raster for this very key, so a null from load() can come only
    // from refusing the link, not from bad content.
    std::filesystem::rename(file, outside);
    std::filesystem::create_symlink(outside, file);
    const auto before = std::filesystem::file_size(outside);

    RasterStore store(folder_);
    EXPECT_EQ(store.load("<svg/>", {16, 16}), nullptr) << "the link is not followed";
    SDL_Surface* other = raster(16, 16, 0x00ff00ff);
    store.save("<svg/>", {16, 16}, other);
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(std::filesystem::file_size(outside), before) << "nothing was written through the link";
    SDL_Surface* back = store.load("<svg/>", {16, 16});
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(firstPixel(back), 0x00ff00ffu);
    SDL_FreeSurface(back);
    SDL_FreeSurface(other);
    SDL_FreeSurface(kept);
    std::filesystem::remove(outside);
}

TEST_F(RasterStoreTest, TheOldFolderIsRemovedWithoutFollowingLinks) {
    const auto old = folder_ / "old";
    const auto outside = folder_ / "outside";
    std::filesystem::create_directories(old);
    std::filesystem::create_directories(outside);
    std::ofstream(old / "1-2x2.bmp") << "raster";
    std::ofstream(outside / "keep") << "mine";
    std::filesystem::create_directory_symlink(outside, old / "link");
    RasterStore::removeOldFolder(old);
    EXPECT_FALSE(std::filesystem::exists(old));
    EXPECT_TRUE(std::filesystem::exists(outside / "keep"));
    RasterStore::removeOldFolder(old);  // once gone, nothing happens
}

TEST_F(RasterStoreTest, OutgrowingTheBudgetDropsTheLeastRecentlyUsed) {
    {
        RasterStore store(folder_);
        const auto now = std::filesystem::file_time_type::clock::now();
        int hoursAgo = 3;
        std::set<std::filesystem::path> aged;  // by name: a new file's time may lag the clock's
        for (const char* picture : {"old", "used", "new"}) {
            SDL_Surface* kept = raster(64, 64, 0xffffffff);
            store.save(picture, {64, 64}, kept);
            SDL_FreeSurface(kept);
            // The insert succeeds only for a path not seen before, so each file is dated once:
            // "old" 3 hours back, "used" 2 and "new" 1.
            for (auto& file : files())
                if (aged.insert(file).second) std::filesystem::last_write_time(file, now - std::chrono::hours(hoursAgo));
            --hoursAgo;
        }
        SDL_FreeSurface(store.load("used", {64, 64}));  // reading counts as use
    }
    const auto one = std::filesystem::file_size(files().front());
    // Three equal white rasters give files of one size, so twice that size has room for two. The
    // count is checked before any load, which shows that opening the store already trims the
    // folder.
    RasterStore store(folder_, 2 * one);
    EXPECT_EQ(files().size(), 2u);
    SDL_Surface* old = store.load("old", {64, 64});
    SDL_Surface* used = store.load("used", {64, 64});
    EXPECT_EQ(old, nullptr);
    EXPECT_NE(used, nullptr);
    SDL_FreeSurface(used);
}

TEST_F(RasterStoreTest, WithoutAFolderKeepsNothing) {
    // The braces matter: with parentheses this line would declare a function instead of a store.
    RasterStore store{std::filesystem::path()};
    SDL_Surface* kept = raster(8, 8, 0xffffffff);
    store.save("<svg/>", {8, 8}, kept);
    SDL_FreeSurface(kept);
    EXPECT_EQ(store.load("<svg/>", {8, 8}), nullptr);
    EXPECT_FALSE(store.enabled());
}

}  // namespace
}  // namespace eng
