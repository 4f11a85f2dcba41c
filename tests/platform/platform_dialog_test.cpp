// The yes/no box: a hook answers it, and without one a display-less run answers yes.
#include "platform/platform.h"
#include "tests/platform/platform_test_window.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string seen_title;
std::string seen_text;

int32_t answer_no(const char *title, const char *text)
{
    seen_title = title;
    seen_text = text;
    return PLAT_ANSWER_NO;
}

using PlatformDialog = PlatformWindowTest;

TEST_F(PlatformDialog, HookAnswersAndSeesTheTexts)
{
    plat_message_box_set_hook(answer_no);
    EXPECT_EQ(plat_message_box_yes_no("Quit", "Really quit?"), PLAT_ANSWER_NO);
    EXPECT_EQ(seen_title, "Quit");
    EXPECT_EQ(seen_text, "Really quit?");
    EXPECT_EQ(plat_message_box_yes_no(nullptr, nullptr), PLAT_ANSWER_NO);
    EXPECT_EQ(seen_title, "");
    plat_message_box_set_hook(nullptr);
    // The dummy driver has no screen: the text goes to stderr and the answer is yes.
    EXPECT_EQ(plat_message_box_yes_no("Model", "Row count does not match. Go on?"), PLAT_ANSWER_YES);
}

} // namespace
