// Reading scripted-player files: every bad line is refused with its file and line number.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "cli/input_script.hpp"

namespace zorvane {
namespace {

TEST(InputScript, ReadsDelaysStepsAndTimeOuts) {
    InputScript s = InputScript::parse(
        "# comment\n\n2.5 tap Canvas/UI Components/play  \nkey escape\nwait-scene LEVEL1 12\nwait-scene "
        "MainMenu\nquit\n"
        "pull -1.5,0.25\nwait-result\nwait-result 90\n");
    // Ten lines go in, and the comment and the blank line yield no step. This is an ASSERT because
    // the indexing below would run past the end of a shorter list.
    ASSERT_EQ(s.steps().size(), 8u);
    EXPECT_EQ(s.steps()[0].kind, InputScript::Step::Kind::Tap);
    EXPECT_FLOAT_EQ(s.steps()[0].delay, 2.5f);
    // The two blanks after "play" in the script are dropped, while the one inside the name is
    // kept.
    EXPECT_EQ(s.steps()[0].target, "Canvas/UI Components/play") << "names may hold spaces";
    EXPECT_EQ(s.steps()[0].line, 3);
    EXPECT_EQ(s.steps()[1].kind, InputScript::Step::Kind::Key);
    EXPECT_FLOAT_EQ(s.steps()[2].timeout, 12.0f);
    // No time-out was written for this step, so 30 is the default for wait-scene. The default for
    // wait-result, checked below, is 60.
    EXPECT_FLOAT_EQ(s.steps()[3].timeout, 30.0f);
    EXPECT_EQ(s.steps()[4].kind, InputScript::Step::Kind::Quit);
    // Steps after quit are still parsed, since quit matters only when the script is played.
    EXPECT_EQ(s.steps()[5].kind, InputScript::Step::Kind::Pull);
    EXPECT_FLOAT_EQ(s.steps()[5].dx, -1.5f);
    EXPECT_FLOAT_EQ(s.steps()[5].dy, 0.25f);
    EXPECT_EQ(s.steps()[6].kind, InputScript::Step::Kind::WaitResult);
    EXPECT_FLOAT_EQ(s.steps()[6].timeout, 60.0f);
    EXPECT_FLOAT_EQ(s.steps()[7].timeout, 90.0f);

    InputScript held = InputScript::parse("key left 0.75\npad rb\n");
    ASSERT_EQ(held.steps().size(), 2u);
    EXPECT_EQ(held.steps()[0].target, "left");
    // For key, a number after the name is the hold time and not part of the target. Left out, as
    // for the pad button below, it is 0.
    EXPECT_FLOAT_EQ(held.steps()[0].hold, 0.75f);
    EXPECT_EQ(held.steps()[1].kind, InputScript::Step::Kind::Pad);
    EXPECT_FLOAT_EQ(held.steps()[1].hold, 0.0f);
}

TEST(InputScript, RefusesBadLinesNamingTheLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"jump\n", "s:1: unknown step 'jump'"},
        {"quit\ntap\n", "s:2: tap needs an object path or name"},
        {"key menu\n", "s:1: unknown key 'menu'"},
        {"key left soon\n", "s:1: 'soon' is not a hold time"},
        {"pad select\n", "s:1: unknown pad button 'select'"},
        {"-1 quit\n", "s:1: '-1' is not a delay"},
        {"2.5\n", "s:1: a delay needs a step after it"},
        {"wait-scene\n", "s:1: wait-scene needs a scene name"},
        {"wait-scene LEVEL1 soon\n", "s:1: 'soon' is not a time-out"},
        {"quit now\n", "s:1: quit takes no arguments"},
        {"pull\n", "s:1: pull needs DX,DY"},
        {"pull -3\n", "s:1: pull needs DX,DY"},
        {"pull -3, 1\n", "s:1: pull needs DX,DY"},
        {"pull -3,1,2\n", "s:1: pull needs DX,DY"},
        {"wait-result soon\n", "s:1: 'soon' is not a time-out"},
    };
    for (const Case& c : cases) {
        try {
            InputScript::parse(c.text, "s");
            // Reached only when parse() did not throw. It records the failure and lets the loop go
            // on to the remaining cases, whereas an exception of another type would leave the loop
            // and end the test.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

TEST(InputScript, AMissingFileIsAnError) {
    // Throws the same type as a bad line does, so a caller can handle both with one catch.
    EXPECT_THROW(InputScript::load("/nonexistent/zv_script.txt"), std::runtime_error);
}

}  // namespace
}  // namespace zorvane
