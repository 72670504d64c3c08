#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

// An empty folder of its own for the running test, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix)
        : path(std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + TestName()))
    {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    // A replaced publication may still be being removed beside the test's
    // own removal: what either leaves, the next round takes.
    ~ScratchFolder()
    {
        std::error_code error;
        for (int round = 0; round < 600 && std::filesystem::exists(path, error); ++round) {
            std::filesystem::remove_all(path, error);
            if (error)
                ::usleep(50'000);
        }
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path path;

private:
    // A parameterised test is named "Test/Case": one folder, not two.
    static std::string TestName()
    {
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        return name;
    }
};
