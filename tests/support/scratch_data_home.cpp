// Every test process gets data and config homes of its own, so a test that leaves the data folder to the
// defaults writes into a scratch folder (removed at the end), never into the real home of whoever runs the
// tests. Tests that want other homes set their own; children of a test inherit these.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class ScratchDataHome : public ::testing::Environment {
public:
    ScratchDataHome() {
        root_ = std::filesystem::temp_directory_path() / ("abc-tests-home-" + std::to_string(::getpid()));
        ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    }
    // Made only when tests run (listing them makes nothing to clean up).
    void SetUp() override {
        std::error_code ec;
        std::filesystem::create_directories(root_ / "data", ec);
        std::filesystem::create_directories(root_ / "config", ec);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }

private:
    std::filesystem::path root_;
};

// Before main, so the homes are in place before anything asks for them.
[[maybe_unused]] ::testing::Environment* const registered = ::testing::AddGlobalTestEnvironment(new ScratchDataHome);

}  // namespace
