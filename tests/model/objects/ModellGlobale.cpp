// The guard that the test program holds around each of its tests.
#include "ModellGlobale.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Writing a record clears its class's header switch, reading a file sets the file's version
// and pollutant count: each test starts from the state the program started with, in
// whatever order the tests run.
class JederTestFuerSich : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { globale_ = std::make_unique<ModellGlobale>(); }
    void OnTestEnd(const ::testing::TestInfo&) override { globale_.reset(); }
    std::unique_ptr<ModellGlobale> globale_;
};

const bool kJederTestFuerSich = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new JederTestFuerSich);
    return true;
}();

} // namespace
