/*
 * Checks readDataFile against real files in a temporary folder: exact bytes for a regular file or
 * a link to one, and a refusal for a missing path, a folder, a pipe or a device. Success comes
 * back as a filled optional, so an empty file still counts as read. A refusal leaves the optional
 * empty and puts the reason in the caller's error string, whose exact wording is compared here.
 */
#include "RuntimeFixture.h"

#include "platform/core/DataFile.h"

#include <sys/stat.h>

#include <fstream>

namespace rl::test {
namespace {

namespace fs = std::filesystem;

TEST(DataFileTest, ReadsEveryByteOfAFileTheSameAsItWasWritten) {
  TempDir dir;
  // The explicit length of 9 keeps the bytes after the embedded zero, which would otherwise end
  // the string at RIFF; with the loop the file holds 200009 bytes.
  std::string bytes("RIFF\0\x01\xff\r\n", 9);
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>(i * 7));  // past one read chunk
  std::ofstream(dir.path() / "blob.bin", std::ios::binary) << bytes;
  std::ofstream(dir.path() / "empty.json", std::ios::binary);

  std::string error;
  std::optional<std::string> read = readDataFile(dir.path() / "blob.bin", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, bytes);
  std::optional<std::string> empty = readDataFile(dir.path() / "empty.json", error);
  ASSERT_TRUE(empty) << error;
  EXPECT_TRUE(empty->empty());
}

// A pipe would block the game on open, a device would be read for ever: both are refused
// before anything is opened.
TEST(DataFileTest, RefusesWhatIsNotARegularFile) {
  TempDir dir;
  fs::create_directory(dir.path() / "levels.json");
  const fs::path pipe = dir.path() / "tips.json";
  // Nothing ever writes to this pipe, so opening it for a blocking read would hang the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const fs::path link = dir.path() / "link.json";
  fs::create_symlink(dir.path() / "levels.json", link);

  struct Case {
    fs::path path;
    const char* error;
  };
  // A link is reported by what it leads to, so the link to a folder gets the folder's message.
  for (const Case& c : {Case{dir.path() / "missing.json", "not found"},
                        Case{dir.path() / "levels.json", "is a folder, not a file"},
                        Case{link, "is a folder, not a file"},
                        Case{pipe, "is a pipe, not a file"},
                        Case{"/dev/zero", "is a device, not a file"}}) {
    std::string error;
    EXPECT_FALSE(readDataFile(c.path, error)) << c.path;
    EXPECT_EQ(error, c.error) << c.path;
  }
}

TEST(DataFileTest, FollowsALinkToARegularFile) {
  TempDir dir;
  std::ofstream(dir.path() / "real.json") << "{}";
  fs::create_symlink(dir.path() / "real.json", dir.path() / "config.json");
  std::string error;
  std::optional<std::string> read = readDataFile(dir.path() / "config.json", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, "{}");
}

}  // namespace
}  // namespace rl::test
