/*
 * Runs the built tablet program as a child process and judges it from outside, by its exit status,
 * its printed output and the snapshot it writes. run() is the shared step; the tests differ in the
 * arguments and environment they put in the command line, which a shell interprets.
 */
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
    // Appends to `output`, so a caller that reuses the string clears it first. Reading to the end
    // before pclose() keeps the child from blocking on a full pipe.
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, n);
    const int status = pclose(pipe);
    // When there is no normal exit status the answer is -1, which matches neither the 0 nor the 2
    // the tests expect.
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
    // Fatal, because file_size() throws when the file is missing.
    ASSERT_TRUE(std::filesystem::exists(snapshot)) << output;
    EXPECT_GT(std::filesystem::file_size(snapshot), 0u);
}

TEST(Program, StartsTheDemoOperatorOnlyWhenNoBackOfficeIsConfigured)
{
    qvtest::TempFolder folder("qvtablet-demo");
    const std::string program = std::string(QV_BINARY_DIR) + "/app/qvtablet --quit-after-start";
    // Settings and documents of the run in the test's folder; no back office in the environment.
    const std::string environment = "env -u QV_BACKOFFICE_ADDRESS -u QV_BACKOFFICE_PORT QT_QPA_PLATFORM=offscreen HOME="
        + folder.path().string() + " XDG_CONFIG_HOME=" + folder.path().string() + " XDG_DATA_HOME="
        + folder.path().string() + " ";
    // Stops before the port, so the match holds whichever port the operator gets.
    const std::string demoLine = "demo operator on https://127.0.0.1:";

    std::string output;
    EXPECT_EQ(run(environment + program, output), 0) << output;
    EXPECT_NE(output.find(demoLine), std::string::npos) << output;
    EXPECT_NE(output.find("account subscriber"), std::string::npos) << output;

    // Configures the back office once by argument and once by environment; either must keep the
    // demo operator away. `environment` ends in assignments for env, so further ones can follow
    // before the program.
    for (const std::string& configured : { environment + program + " --server https://127.0.0.1:9",
             environment + "QV_BACKOFFICE_ADDRESS=https://127.0.0.1 QV_BACKOFFICE_PORT=9 " + program }) {
        output.clear();
        EXPECT_EQ(run(configured, output), 0) << output;
        EXPECT_EQ(output.find("demo operator"), std::string::npos) << configured << "\n" << output;
    }
}

TEST(Program, RefusesAServerThatIsNoURL)
{
    std::string output;
    EXPECT_EQ(run(std::string(QV_BINARY_DIR) + "/app/qvtablet --server nonsense", output), 2) << output;
}

}  // namespace
