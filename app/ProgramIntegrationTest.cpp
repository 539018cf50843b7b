#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <sys/wait.h>

#include "testing/TempFolder.h"

namespace {

// Runs a command and answers its exit status and what it wrote (both streams).
int run(const std::string& command, std::string& output)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Program, StartsShowsTheRootScreenAndQuitsCleanlyOffscreen)
{
    qvtest::TempFolder folder("qvtablet");
    const auto snapshot = folder / "window.png";
    // A back office that nothing answers on loopback: the start-up must not need one.
    const std::string command = "QT_QPA_PLATFORM=offscreen QV_BACKOFFICE_ADDRESS=https://127.0.0.1 "
                                "QV_BACKOFFICE_PORT=9 QV_MSE_PORT=0 "
        + std::string(QV_BINARY_DIR) + "/app/qvtablet --quit-after-start --snapshot " + snapshot.string();
    std::string output;
    EXPECT_EQ(run(command, output), 0) << output;
    EXPECT_NE(output.find("quit with status 0"), std::string::npos) << output;
    ASSERT_TRUE(std::filesystem::exists(snapshot)) << output;
    EXPECT_GT(std::filesystem::file_size(snapshot), 0u);
}

TEST(Program, RefusesAServerThatIsNoURL)
{
    std::string output;
    EXPECT_EQ(run(std::string(QV_BINARY_DIR) + "/app/qvtablet --server nonsense", output), 2) << output;
}

}  // namespace
