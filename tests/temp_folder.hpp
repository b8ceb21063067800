// A fresh folder of its own under the test temporary folder (TEST_TMPDIR, else TMPDIR, else /tmp),
// removed with everything in it when the object goes. The name is made unique by mkdtemp, so two
// runs on one machine, or the cases of one file run side by side, never meet in the same folder.
// Depends on nothing but the standard library and GoogleTest.
#pragma once

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

#include <gtest/gtest.h>

namespace esc::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "escape") {
        std::string pattern = (std::filesystem::path(::testing::TempDir()) / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "cannot create " + pattern);
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;  // a test that already removed it, or part of it, is no fault
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace esc::test
