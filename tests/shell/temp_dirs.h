/*
 * Gives each test that derives from the fixture its own directory tree, makes the work directory
 * current and points the data variable at the other one. SetUp() builds the tree before the test
 * body and TearDown() removes it, so nothing carries over. The current directory and the
 * environment belong to the whole process, so such tests cannot share one process at the same
 * time.
 */
#pragma once
// A fresh data directory ($GYREL_DATA_DIR) and a fresh current directory for each test,
// so that no test reads or writes the player's own files.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TempDirsTest : public ::testing::Test {
protected:
    std::filesystem::path root, data, work;
    // Read when the fixture is constructed, before SetUp() changes the directory.
    std::filesystem::path saved = std::filesystem::current_path();

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("gyrel-") + info->name() + "-" + std::to_string(::getpid());
        for (char& c : name)
            if (c == '/' || c == ' ') c = '_';
        root = std::filesystem::temp_directory_path() / name;
        data = root / "data";
        work = root / "work";
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(work);
        std::filesystem::current_path(work);
        ::setenv("GYREL_DATA_DIR", data.c_str(), 1);
    }
    void TearDown() override {
        // Leaves the tree before deleting it, so the process is not left in a removed directory.
        std::filesystem::current_path(saved);
        std::filesystem::remove_all(root);
    }

    static void writeFile(const std::filesystem::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    static std::string readFile(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};
