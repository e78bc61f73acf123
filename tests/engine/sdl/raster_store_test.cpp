#include "engine/sdl/raster_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <unistd.h>

namespace eng {
namespace {

class RasterStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("raster_store_test_" + std::to_string(getpid()));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // A w x h raster of one colour, with some transparency.
    static SDL_Surface* raster(int w, int h, Uint32 rgba) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)));
        return s;
    }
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
        [](auto& file) {
            SDL_Surface* other = raster(8, 8, 0xffffffff);
            SDL_SaveBMP(other, file.string().c_str());
            SDL_FreeSurface(other);
        },
    };
    for (size_t i = 0; i < breakages.size(); ++i) {
        SCOPED_TRACE(i);
        SDL_Surface* kept = raster(32, 32, 0xff0000ff);
        store.save("<svg/>", {32, 32}, kept);
        SDL_FreeSurface(kept);
        ASSERT_EQ(files().size(), 1u);
        breakages[i](files().front());
        EXPECT_EQ(store.load("<svg/>", {32, 32}), nullptr);
        EXPECT_TRUE(files().empty());
    }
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
            for (auto& file : files())
                if (aged.insert(file).second) std::filesystem::last_write_time(file, now - std::chrono::hours(hoursAgo));
            --hoursAgo;
        }
        SDL_FreeSurface(store.load("used", {64, 64}));  // reading counts as use
    }
    const auto one = std::filesystem::file_size(files().front());
    RasterStore store(folder_, 2 * one);
    EXPECT_EQ(files().size(), 2u);
    SDL_Surface* old = store.load("old", {64, 64});
    SDL_Surface* used = store.load("used", {64, 64});
    EXPECT_EQ(old, nullptr);
    EXPECT_NE(used, nullptr);
    SDL_FreeSurface(used);
}

TEST_F(RasterStoreTest, WithoutAFolderKeepsNothing) {
    RasterStore store{std::filesystem::path()};
    SDL_Surface* kept = raster(8, 8, 0xffffffff);
    store.save("<svg/>", {8, 8}, kept);
    SDL_FreeSurface(kept);
    EXPECT_EQ(store.load("<svg/>", {8, 8}), nullptr);
    EXPECT_FALSE(store.enabled());
}

}  // namespace
}  // namespace eng
