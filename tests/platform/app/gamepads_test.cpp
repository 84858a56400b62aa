// Game controllers through SDL's game controller layer, with SDL's virtual joystick as the pad:
// plugging in and out while running, buttons and the stick into the input feed, east as the back key.
#include "platform/app/gamepads.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"

namespace {

class GamepadsTest : public ::testing::Test {
  protected:
    void SetUp() override { zv::InputFeed::clear(); }
    void TearDown() override {
        zv::Gamepads::detachVirtual();
        zv::InputFeed::clear();
    }
    // Lets SDL see the virtual pad's state, then runs one frame of input.
    void frame() {
        pads.poll();
        zv::InputFeed::beginFrame(0);
    }
    zv::Gamepads pads;
};

TEST_F(GamepadsTest, APadPluggedInWhileRunningDrivesTheInputUntilItIsPulledOut) {
    ASSERT_EQ(pads.count(), 0);
    ASSERT_TRUE(zv::Gamepads::attachVirtual());
    frame();
    ASSERT_EQ(pads.count(), 1);

    zv::Gamepads::setVirtualButton(zv::PadButton::South, true);
    zv::Gamepads::setVirtualAxis(zv::PadAxis::LeftX, -0.8f);
    zv::Gamepads::setVirtualAxis(zv::PadAxis::LeftY, 0.1f);  // inside the dead zone
    frame();
    EXPECT_TRUE(zv::Input::getPadButtonDown(zv::PadButton::South));
    EXPECT_NEAR(zv::Input::padAxis(zv::PadAxis::LeftX), -0.8f, 0.01f);
    EXPECT_EQ(zv::Input::padAxis(zv::PadAxis::LeftY), 0.0f);
    EXPECT_TRUE(zv::Input::keysOrPadUsed());
    frame();
    EXPECT_FALSE(zv::Input::getPadButtonDown(zv::PadButton::South));
    EXPECT_TRUE(zv::Input::getPadButton(zv::PadButton::South));

    zv::Gamepads::setVirtualButton(zv::PadButton::East, true);
    zv::Gamepads::setVirtualButton(zv::PadButton::RightTrigger, true);
    frame();
    EXPECT_TRUE(zv::Input::getKeyDown(zv::Key::Escape)) << "east is the back key";
    EXPECT_TRUE(zv::Input::getPadButton(zv::PadButton::RightTrigger));

    // Pulled out with buttons held and the stick aside: nothing stays held.
    zv::Gamepads::detachVirtual();
    frame();
    EXPECT_EQ(pads.count(), 0);
    EXPECT_FALSE(zv::Input::getPadButton(zv::PadButton::South));
    EXPECT_FALSE(zv::Input::getKey(zv::Key::Escape));
    EXPECT_EQ(zv::Input::padAxis(zv::PadAxis::LeftX), 0.0f);
}

}  // namespace
