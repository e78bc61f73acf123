/*
 * Gives a running test its own directory under the system's temporary folder, named after the
 * suite and the test.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// A fresh folder for one test, removed afterwards.
struct TempDir {
    TempDir() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("threebars-services-" + std::string(info->test_suite_name()) + "-" + info->name());
        // Clears what a run that ended before its destructor may have left behind.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};
