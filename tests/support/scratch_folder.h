#pragma once
// Folders for tests that attack the game's files: a fresh one under the temporary folder, and a small
// tmpfs for the disk-full cases, so that no test can ever fill the machine's real disk.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

namespace testing_support {

// The whole of a file, as bytes ("" when it cannot be read).
inline std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A fresh empty folder named after the running test, removed afterwards.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        path = std::filesystem::temp_directory_path() / ("threebars-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A tmpfs of `bytes` mounted on a fresh folder; `mounted` is false (with `why`) where the machine does not
// allow it, and the test then skips. Unmounted when done.
struct SmallDisk {
    ScratchFolder folder;
    bool mounted = false;
    std::string why;
    explicit SmallDisk(size_t bytes) {
        const std::string options = "size=" + std::to_string(bytes);
        mounted = ::mount("tmpfs", folder.path.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
        if (!mounted) why = std::string("a small tmpfs cannot be mounted here (") + std::strerror(errno) + ")";
    }
    ~SmallDisk() {
        if (mounted) ::umount2(folder.path.c_str(), MNT_DETACH);
    }
    const std::filesystem::path& path() const { return folder.path; }
};

}  // namespace testing_support

// Skips the test, saying why, where no small disk can be mounted.
#define SKIP_WITHOUT_SMALL_DISK(disk) \
    if (!(disk).mounted) GTEST_SKIP() << (disk).why << "; the disk-full case is skipped"
