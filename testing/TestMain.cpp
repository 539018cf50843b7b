// The main function of every test executable: each run gets fresh, private folders for the
// documents, caches and settings directories, so no test reads or writes the user's own files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "qvtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    const fs::path root = pattern;
    for (const char* var : { "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME" }) {
        fs::path dir = root / var;
        fs::create_directories(dir);
        setenv(var, dir.c_str(), 1);
    }
    setenv("QV_KEYCHAIN_BACKEND", "memory", 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);

    testing::InitGoogleTest(&argc, argv);
    int status = RUN_ALL_TESTS();
    std::error_code ignored;
    fs::remove_all(root, ignored);
    return status;
}
