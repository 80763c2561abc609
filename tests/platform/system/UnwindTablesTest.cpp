#include "platform/system/Module.h"

#include <gtest/gtest.h>

namespace sys {
namespace {

bool loadedLibraryCatches()
{
    return Module::load(THROWING_LIBRARY).value().find<bool (*)()>("catchesItsOwnException")();
}

TEST(UnwindTables, ADllCatchesItsExceptionsAlsoInAHostThatHasTheSharedRuntimeLoaded)
{
    EXPECT_TRUE(loadedLibraryCatches());

    const auto threads = Module::load(SHARED_THREAD_LIBRARY);
    const auto runtime = Module::load(SHARED_RUNTIME);
    ASSERT_TRUE(threads && runtime);
    EXPECT_TRUE(loadedLibraryCatches());
    EXPECT_TRUE(loadedLibraryCatches()) << "after it was unloaded once";
}

} // namespace
} // namespace sys
