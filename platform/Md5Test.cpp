/*
 * Checks digests of known inputs, then that hashing a file in pieces agrees with hashing the same
 * bytes at once, and that unreadable paths give no value.
 */
#include "platform/Md5.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

using platform::Md5;
namespace fs = std::filesystem;

TEST(Md5Test, KnownVectors)
{
    // The last input is 80 bytes long, more than one 64-byte MD5 block, so it also covers data
    // that spans blocks.
    const std::pair<std::string, std::string> vectors[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a" },
    };
    for (const auto& [input, digest] : vectors) {
        EXPECT_EQ(Md5::hexDigest(input), digest) << input;
    }
}

TEST(Md5Test, FileDigestIsStreamedAndMatchesTheBytes)
{
    qvtest::TempFolder folder("qvmd5");
    const fs::path root = folder.path();
    std::string contents;
    // 300000 bytes fill four reads of 65536 and leave 37856 for a fifth. Multiplying by 7 runs
    // through all byte values, zero included.
    for (int i = 0; i < 300000; ++i)  // several read buffers long
        contents.push_back(char(i * 7));
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is hashed.
    std::ofstream(root / "Theme.tar", std::ios::binary) << contents;
    std::ofstream(root / "abc", std::ios::binary) << "abc";

    EXPECT_EQ(Md5::hexDigestOfFile(root / "Theme.tar"), Md5::hexDigest(contents));
    EXPECT_EQ(Md5::hexDigestOfFile(root / "abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5::hexDigestOfFile(root / "missing"), std::nullopt);
    // A folder opens without error but cannot be read, which is a different failure from the
    // missing file above.
    EXPECT_EQ(Md5::hexDigestOfFile(root), std::nullopt);
}
