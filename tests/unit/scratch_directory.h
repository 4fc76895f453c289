// An empty working directory of its own for a test that writes files (the
// evaltest log): made and entered on construction, left and removed after.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace zel::testing_support {

class ScratchDirectory {
  public:
    // Enters a new directory /tmp/<prefix>-XXXXXX.
    explicit ScratchDirectory(const std::string &prefix) {
        char buffer[4096];
        EXPECT_NE(getcwd(buffer, sizeof buffer), nullptr);
        previous_ = buffer;
        std::string pattern = "/tmp/" + prefix + "-XXXXXX";
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
        EXPECT_EQ(chdir(path_.c_str()), 0);
    }
    // Removes the file the test left, goes back and removes the directory.
    ~ScratchDirectory() {
        if (!leftFile_.empty()) std::remove(leftFile_.c_str());
        EXPECT_EQ(chdir(previous_.c_str()), 0);
        rmdir(path_.c_str());
    }
    ScratchDirectory(const ScratchDirectory &) = delete;
    ScratchDirectory &operator=(const ScratchDirectory &) = delete;

    // The one file the test writes here, removed with the directory.
    void leaves(const std::string &fileName) { leftFile_ = fileName; }
    const std::string &path() const { return path_; }

  private:
    std::string previous_;
    std::string path_;
    std::string leftFile_;
};

} // namespace zel::testing_support
