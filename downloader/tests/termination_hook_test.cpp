#include "termination_hook.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace morvelin {
namespace {

void Restore() {
    std::fputs("restored\n", stderr);
}

// Each case ends a process of its own; the action must have run exactly once.
TEST(TerminationHookDeathTest, RunsOnceOnStdTerminate) {
    EXPECT_DEATH(
        {
            TerminationHook hook(Restore);
            std::terminate();
        },
        "^restored\n");
}

TEST(TerminationHookDeathTest, RunsOnceOnExit) {
    EXPECT_EXIT(
        {
            TerminationHook hook(Restore);
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), ::testing::Eq("restored\n"));
}

TEST(TerminationHookDeathTest, RunsOnceWhenItGoesOutOfScope) {
    EXPECT_EXIT(
        {
            { TerminationHook hook(Restore); }
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::Eq("restored\n"));
}

} // namespace
} // namespace morvelin
