// The main menu's device services as shipped: the reminder scheduled a day ahead with the
// cancel-and-reschedule rule, the reminder switch, and the share panel with its targets, the rate
// and the privacy links.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "device/notification_system.hpp"
#include "device/share_and_rate.hpp"
#include "device/store_links.hpp"
#include "platform/device/links.hpp"
#include "platform/device/notifications.hpp"
#include "platform/device/share.hpp"
#include "platform/engine/transform.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "progress/flow_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using zorvane::NotificationSystem;
using zorvane::ShareAndRate;

// Runs the main menu against an in-memory notification service and a link opener that only
// records, so due times and opened links can be compared exactly.
class DeviceServicesTest : public flowtest::FlowFixture {
  protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The service's clock starts at a fixed time, so due times do not depend on when the test
        // runs.
        auto s = std::make_unique<zv::MemoryNotificationService>(std::chrono::system_clock::time_point{} +
                                                                 500'000h);
        // Taken before the move hands over ownership; the pointer is good only while this service
        // stays installed.
        service = s.get();
        zv::setNotificationService(std::move(s));
        // A static flag that one test leaves set; without this reset it would carry over into
        // later tests.
        NotificationSystem::disabledForThisRun = false;
        zv::setLinkOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // The opener captures this fixture and the mail composer a local of its test, so both hooks
    // must be gone before those objects are.
    void TearDown() override {
        zv::setNotificationService(nullptr);
        zv::setLinkOpener(nullptr);
        zv::setMailComposer(nullptr);
        zv::setLanguageOverride("");
        FlowFixture::TearDown();
    }
    // The shipped main menu, as a player reaches it.
    void openMenu() {
        // Keeps a scratch scene of the same name from being loaded instead. Removing a file that
        // is already gone is no error, so a test can open the menu repeatedly.
        std::filesystem::remove(flowtest::scratchDir() / "scenes" / "MainMenu.json");
        zv::SceneManager::loadSceneNow("MainMenu");
        frame();
    }
    // Invokes the click handler directly, without pointer input or a frame. A failed assertion
    // here only leaves this helper; the calling test runs on.
    static void press(const char* path) {
        zv::Object* o = zv::findObject(path);
        ASSERT_TRUE(o) << path;
        o->getComponent<zv::Button>()->onClick.invoke();
    }
    static std::string textAt(const char* path) {
        return zv::findObject(path)->getComponent<zv::Text>()->text;
    }
    // The share panel is found below the share object, whether shown or not.
    static zv::Object* sharePanel() {
        // Goes through the parent's transform to reach the panel while it is inactive; gives null
        // if either object is missing.
        zv::Object* ui = zv::findObject("Canvas/ShareUI");
        zv::Transform* t = ui ? ui->transform().find("sharePanel") : nullptr;
        return t ? &t->object() : nullptr;
    }

    zv::MemoryNotificationService* service = nullptr;
    std::vector<std::string> opened;
};

TEST_F(DeviceServicesTest, TwoStartsWithinADayLeaveOneReminderDueADayAfterTheSecond) {
    openMenu();
    ASSERT_EQ(service->pending().size(), 1u);
    const zv::Notification n = service->pending()[0].notification;
    EXPECT_EQ(n.title, "Tazzivo");
    EXPECT_EQ(n.text, "Come on! Lets Face The Challenges");
    EXPECT_EQ(n.smallIcon, "icon_1");
    EXPECT_EQ(n.largeIcon, "icon_2");
    EXPECT_EQ(service->pending()[0].channelId, "example_channel_id");
    ASSERT_EQ(service->channels().size(), 1u);
    EXPECT_EQ(service->channels()[0].name, "Default Channel");
    EXPECT_EQ(service->channels()[0].description, "Generic Notifications");
    EXPECT_EQ(service->channels()[0].importance, zv::NotificationImportance::High);

    service->advance(5h);
    // With the first start at T, its reminder is due at T + 24h. The second start is at T + 5h, so
    // the one reminder left must be due at T + 29h.
    const auto secondStart = service->now();
    openMenu();
    ASSERT_EQ(service->pending().size(), 1u);
    EXPECT_EQ(service->pending()[0].notification.fireTime, secondStart + 24h);
    EXPECT_TRUE(service->delivered().empty());
}

// With the status unknown the earlier reminder is not cancelled, so both starts leave theirs
// pending.
TEST_F(DeviceServicesTest, AServiceThatCannotTellGetsTheNewReminderAdded) {
    service->setStatusKnown(false);
    openMenu();
    service->advance(1h);
    openMenu();
    EXPECT_EQ(service->pending().size(), 2u);
}

TEST_F(DeviceServicesTest, RemindersOffScheduleNothingAndCancelThePendingOnes) {
    openMenu();
    ASSERT_EQ(service->pending().size(), 1u);
    // The switch cancels at once, without another menu start, and is stored for later starts.
    NotificationSystem::setRemindersOn(false);
    EXPECT_TRUE(service->pending().empty());
    // The default of 1 makes a missing entry fail the check, so the 0 must really have been
    // stored.
    EXPECT_EQ(zv::Prefs::getInt("REMINDERS", 1), 0);
    openMenu();
    EXPECT_TRUE(service->pending().empty());

    NotificationSystem::setRemindersOn(true);
    openMenu();
    EXPECT_EQ(service->pending().size(), 1u);
    // Unlike the switch, setting this flag cancels nothing by itself; the reminder still pending
    // goes at the next menu start.
    NotificationSystem::disabledForThisRun = true;  // --no-reminder
    openMenu();
    EXPECT_TRUE(service->pending().empty());
}

TEST_F(DeviceServicesTest, TheShareButtonOpensTheSharePanelAtTheEndOfTheFrame) {
    // French shows which texts are translated: the copy label changes, while the title stays
    // "Share Via".
    zv::setLanguageOverride("fr");
    openMenu();
    zv::Object* panel = sharePanel();
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->activeSelf());
    press("Canvas/UIComponents/share");
    EXPECT_FALSE(panel->activeSelf()) << "the panel waits for the end of the frame";
    frame();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(textAt("Canvas/ShareUI/sharePanel/box/ribbon/shareTitle"), "Share Via");
    EXPECT_EQ(textAt("Canvas/ShareUI/sharePanel/box/copy/label"), "Copier le texte");
    press("Canvas/ShareUI/sharePanel/box/close");
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(DeviceServicesTest, TargetsReceiveTheSubjectAndTheStoreWebLink) {
    openMenu();
    std::vector<std::pair<std::string, std::string>> mails;
    // Returning true reports the mail as handed over; the subject and body are kept for
    // comparison.
    zv::setMailComposer([&](const std::string& s, const std::string& b) {
        mails.emplace_back(s, b);
        return true;
    });
    const std::string web = zorvane::storeWebLink();
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(web.rfind("https://", 0), 0u);
    EXPECT_NE(web.find("/store/apps/details?id="), std::string::npos);

    press("Canvas/UIComponents/share");
    frame();
    press("Canvas/ShareUI/sharePanel/box/email");
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0], std::make_pair(std::string("Zorvane"), web));
    EXPECT_FALSE(sharePanel()->activeSelf());

    // Choosing email closed the panel, so it is opened again, with a frame for it to appear,
    // before the next target is pressed.
    press("Canvas/UIComponents/share");
    frame();
    press("Canvas/ShareUI/sharePanel/box/store");
    // Comparing the whole list also shows that the mail target opened no link.
    ASSERT_EQ(opened, std::vector<std::string>{web});
}

TEST_F(DeviceServicesTest, RateOpensTheWebPageWhereTheStoreAppLinkCannotOpenAndPrivacyItsPage) {
    openMenu();
    auto* share = zv::findObjectOfType<ShareAndRate>();
    ASSERT_TRUE(share);
    EXPECT_EQ(zorvane::storePageLink().rfind("market://details?id=", 0), 0u);
    // The opener records and accepts each link it gets, so a market link passed to it would stand
    // first in the list. The list must hold just the web page and then the privacy page.
    share->RateUs();
    press("Canvas/UIComponents/privacy");
    EXPECT_EQ(opened, (std::vector<std::string>{zorvane::storeWebLink(), zorvane::privacyLink()}));
}

}  // namespace
