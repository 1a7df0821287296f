/*
 * One ScriptedUi serves as the current ui for the whole run. A listener resets campaign state and
 * scripted answers before each test, and afterwards fails any test that left the wait cursor on.
 */
#include "support/test_main.h"

#include <gtest/gtest.h>

#include "core/campaign_state.h"
#include "core/shell.h"
#include "support/scripted_ui.h"

namespace {
ScriptedUi *g_scripted = nullptr;

class FreshState : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override {
        reset_state();
        g_scripted->clear();
    }
    void OnTestEnd(const ::testing::TestInfo &info) override {
        if (g_scripted->wait_depth() != 0) ADD_FAILURE() << info.name() << " left the wait cursor on";
        // Clearing the shell keeps a RecordingShell from one test from remaining current in the
        // next.
        shell::set_current(nullptr);
    }
};
}  // namespace

ScriptedUi &scripted_ui() { return *g_scripted; }

int run_all_tests(int argc, char **argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // It lives on this function's stack, so scripted_ui() is valid only while RUN_ALL_TESTS runs.
    ScriptedUi scripted;
    g_scripted = &scripted;
    ui::set_current(&scripted);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
    return RUN_ALL_TESTS();
}
