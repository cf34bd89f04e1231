// Every test has a data home of its own ($XDG_DATA_HOME): the games it runs,
// and the score files it reaches through the game's own code, keep their
// scores there, apart from every other test's (those running at the same
// time included) and from the player's own. A test that means games to
// share a file makes that file itself. The folder is removed when the test
// has passed, and kept when it has failed, with a line that says where.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace orb::test {
namespace {

class DataHome : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo& test) override {
        std::string name = std::string(test.test_suite_name()) + "." + test.name();
        for (char& c : name)
            if (c == '/') c = '_';
        std::string dir = (std::filesystem::path(::testing::TempDir()) / ("orb_data_" + name + "-XXXXXX")).string();
        if (!::mkdtemp(dir.data())) {
            std::cerr << "cannot make a data home like " << dir << "\n";
            std::abort();
        }
        dir_ = dir;
        ::setenv("XDG_DATA_HOME", dir_.c_str(), 1);
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        if (test.result()->Failed()) {
            std::cerr << "the data home of this test is kept in " << dir_ << "\n";
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string dir_;
};

const bool kRegistered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DataHome);
    return true;
}();

}  // namespace
}  // namespace orb::test
