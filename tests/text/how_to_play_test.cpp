/*
 * Starts a HowToPlay component for one frame under several language overrides and checks the
 * caption it leaves in the Text of the object it points to. A last run leaves that pointer unset
 * and only has to get through the frame.
 */
#include "text/how_to_play.hpp"

#include <gtest/gtest.h>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace {

TEST(HowToPlayCaption, FillsItsTextInThePlayersLanguageWhenItStarts) {
    struct Case {
        const char* language;
        const char* caption;
    };
    // Korean has no caption of its own and gets the English one. The trailing spaces are part of
    // the captions.
    for (Case c : {Case{"en", "How to Play "}, Case{"ja", "遊び方 "}, Case{"ko", "How to Play "}}) {
        zv::setLanguageOverride(c.language);
        zv::Engine engine;
        zv::Object& label = zv::Object::create("howToPlay");
        label.addComponent<zv::RectTransform>();
        auto& text = label.addComponent<zv::Text>();
        // Differs from every expected caption, so a match proves the component wrote the text.
        text.text = "scene text";
        zv::Object::create("tutorial").addComponent<zorvane::HowToPlay>().howToPlay = &label;
        engine.runFrame(1.0f / 60);
        EXPECT_EQ(text.text, c.caption) << c.language;
    }
    zv::clearLanguageOverride();
    // No text element: nothing to fill, nothing breaks.
    zv::Engine engine;
    zv::Object::create("tutorial").addComponent<zorvane::HowToPlay>();
    engine.runFrame(1.0f / 60);
}

}  // namespace
