#pragma once
// A live engine with a root canvas, and a short way to add rectangles below it.

#include <gtest/gtest.h>

#include "platform/engine/camera.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace uitest {

struct Place {
    zv::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    zv::Vec2 position, size{100, 100};
};

class UiFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        zv::Screen::setSize(1920, 1080);
        zv::InputFeed::clear();
        canvasObject = &zv::Object::create("Canvas");
        canvas = &canvasObject->addComponent<zv::Canvas>();
    }
    void TearDown() override {
        zv::InputFeed::clear();
        zv::Screen::setSize(1920, 1080);
    }

    /// A new UI object with a rectangle (under the canvas when `parent` is null).
    zv::Object& element(const std::string& name, const Place& p, zv::Object* parent = nullptr) {
        zv::Object& o = zv::Object::create(name, parent ? parent : canvasObject);
        auto& rt = o.addComponent<zv::RectTransform>();
        rt.anchorMin = p.anchorMin;
        rt.anchorMax = p.anchorMax;
        rt.pivot = p.pivot;
        rt.sizeDelta = p.size;
        rt.setAnchoredPosition(p.position);
        return o;
    }
    void frame() { engine.runFrame(1.0f / 60.0f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    zv::Engine engine;
    zv::Object* canvasObject = nullptr;
    zv::Canvas* canvas = nullptr;
};

}  // namespace uitest
