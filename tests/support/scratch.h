#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace orb::test {

// A folder of a test's own for the files it makes (scripts, screenshots),
// in the temporary folder under a name no other run shares. It is removed
// when it goes, unless the test has failed by then: it is kept, and every
// failure message of the test says where.
class Scratch {
public:
    explicit Scratch(const std::string& name)
        : dir_(make(name)), trace_(__FILE__, __LINE__, "the files of this test are kept in " + dir_.string()) {}
    ~Scratch() {
        if (::testing::Test::HasFailure()) return;
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // A file in the folder.
    std::string path(const std::string& file) const { return (dir_ / file).string(); }

private:
    static std::filesystem::path make(const std::string& name) {
        std::string dir = (std::filesystem::path(::testing::TempDir()) / (name + "-XXXXXX")).string();
        if (!::mkdtemp(dir.data())) ADD_FAILURE() << "cannot make a folder like " << dir;
        return dir;
    }

    std::filesystem::path dir_;
    ::testing::ScopedTrace trace_;
};

}  // namespace orb::test
