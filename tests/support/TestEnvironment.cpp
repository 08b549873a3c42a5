#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace QuilvanixTest {

namespace {

class SingletonResetListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {}
    void OnTestEnd(const ::testing::TestInfo&) override {}
};

} // namespace

void InstallTestEnvironment()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new SingletonResetListener);
}

} // namespace QuilvanixTest
