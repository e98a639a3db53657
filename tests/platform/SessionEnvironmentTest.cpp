// What the program takes from its session: whether a bus can be reached without launching one,
// and which directory may stand in as the runtime directory.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/SessionEnvironment.h"

namespace {

namespace fs = std::filesystem;

class SessionEnvironmentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "starwarp-session-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mRoot = pattern;
  }
  void TearDown() override { fs::remove_all(mRoot); }

  std::string Directory(const char* name, mode_t mode) const {
    const fs::path path = mRoot / name;
    fs::create_directory(path);
    chmod(path.c_str(), mode);
    return path.string();
  }

  // A listening socket's file, as a bus daemon leaves it.
  void Socket(const std::string& path) const {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(fd);
  }

  fs::path mRoot;
};

TEST_F(SessionEnvironmentTest, PrivateDirectoryIsOwnDirectoryWithModeSevenHundredOnly) {
  EXPECT_TRUE(IsPrivateDirectory(Directory("private", 0700)));
  EXPECT_FALSE(IsPrivateDirectory(Directory("readable", 0750)));
  EXPECT_FALSE(IsPrivateDirectory(Directory("unwritable", 0500)));
  // A link to a private directory is not one: Qt refuses it, and would fall back to /tmp.
  fs::create_directory_symlink(mRoot / "private", mRoot / "link");
  EXPECT_FALSE(IsPrivateDirectory((mRoot / "link").string()));
  std::ofstream(mRoot / "file").put('x');
  chmod((mRoot / "file").c_str(), 0700);
  EXPECT_FALSE(IsPrivateDirectory((mRoot / "file").string()));
  EXPECT_FALSE(IsPrivateDirectory((mRoot / "missing").string()));
  EXPECT_FALSE(IsPrivateDirectory(""));
}

TEST_F(SessionEnvironmentTest, BusIsNamedAddressOrSocketInRuntimeDirectory) {
  const std::string runtime = Directory("runtime", 0700);
  EXPECT_TRUE(HasSessionBus("unix:path=/run/user/1000/bus", ""));
  EXPECT_FALSE(HasSessionBus(nullptr, ""));
  EXPECT_FALSE(HasSessionBus("", runtime));
  std::ofstream(runtime + "/bus").put('x');
  EXPECT_FALSE(HasSessionBus(nullptr, runtime)) << "a plain file is no bus";
  fs::remove(runtime + "/bus");
  Socket(runtime + "/bus");
  EXPECT_TRUE(HasSessionBus(nullptr, runtime));
  EXPECT_TRUE(HasSessionBus("", runtime));
}

TEST_F(SessionEnvironmentTest, FallbackPrefersOwnRunDirectoryThenPrivateHome) {
  const std::string run = Directory("run", 0755);
  const std::string home = Directory("home", 0700);
  const std::string own = run + "/" + std::to_string(geteuid());
  EXPECT_EQ(FallbackRuntimeDirectory(run, home), home);
  fs::create_directory(own);
  chmod(own.c_str(), 0700);
  EXPECT_EQ(FallbackRuntimeDirectory(run, home), own);
  chmod(own.c_str(), 0755);
  chmod(home.c_str(), 0755);
  EXPECT_EQ(FallbackRuntimeDirectory(run, home), "");
  // Nothing was changed on the way: Qt would have set the modes right, a write of its own.
  struct stat info {};
  ASSERT_EQ(stat(home.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0755u);
}

}  // namespace
