// Links the game may hand to the system, and the replaceable opener.
#include <gtest/gtest.h>

#include "platform/device/links.hpp"
#include "platform/engine/log.hpp"

namespace {

// Checks which link texts isOpenableLink accepts, and that openLink passes accepted ones alone to
// a replaceable opener.
TEST(Links, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    // A web scheme isn't enough: an empty host, a space or a line break also rejects the link.
    const Case cases[] = {
        {"https://play.example/store/apps/details?id=game", true},
        {"http://example.org/privacy", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https:///nohost", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"", false},
        {"/usr/bin/xterm", false},
    };
    for (const Case& c : cases) EXPECT_EQ(zv::isOpenableLink(c.url), c.ok) << c.url;
}

TEST(Links, TheReplacementOpenerSeesAcceptedLinksOnly) {
    std::vector<std::string> opened;
    // The opener captures a local by reference, so it must be removed before the test returns.
    // Logging is quiet just around the calls, one of which is refused.
    zv::setLinkOpener([&](const std::string& u) { opened.push_back(u); return true; });
    zv::Log::setQuiet(true);
    EXPECT_TRUE(zv::openLink("https://example.org/rate"));
    EXPECT_FALSE(zv::openLink("file:///tmp/x"));
    zv::Log::setQuiet(false);
    zv::setLinkOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/rate"}));
}

}  // namespace
