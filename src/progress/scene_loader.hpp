#pragma once
// The loading overlay: one long-lived loader that spins the selected ball skin while a level or
// menu scene loads. The new scene is shown at once; the overlay appears 0.2 s after the request,
// its ball spins, travels to `rectTransform` and shrinks, and the overlay hides itself at 1.5 s.
//
// Screens change scene through `SceneLoader::LoadAScene(name)`; it works without a loader too
// (the scene then just loads). A scene that does not exist, or cannot be built, never blanks the
// screen: the engine keeps the current scene and the overlay hides again.

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"

namespace zv {
class Image;
class Canvas;
class RectTransform;
class Object;
}  // namespace zv

namespace zorvane {

class SceneLoader : public zv::Component {
  public:
    zv::Handle<zv::Image> loaderImage;            ///< the spinning ball picture (may be absent)
    zv::Handle<zv::Canvas> thisCanvas;            ///< the overlay canvas, disabled while idle
    zv::Handle<zv::RectTransform> rectTransform;  ///< the point the ball flies to
    zv::Handle<zv::RectTransform> ballRect;       ///< the ball's own rectangle

    /// The live loader (empty before the first one is created).
    static inline zv::Handle<SceneLoader> Instance;

    /// Shows the overlay animation (when a loader with its image exists) and loads `name` directly.
    static void LoadAScene(const std::string& name);

    /// Turns the overlay on (the animation's shake calls it when done).
    void EnableCanvas();
    /// Turns the overlay off and puts the ball's rotation back (the shrink calls it when done).
    void HideLoaderImage();

    /// True while the overlay canvas is on.
    bool isOverlayShown() const;

    void awake() override;      ///< becomes the instance (a later copy removes itself) and survives loads
    void onEnable() override;   ///< aims the ball at the level's waiting place
    void onDestroy() override;  ///< gives up the instance

  private:
    void startOverlay();
    void placeTargetAtBallWait();

    zv::Vec3 ballStart_{};  // where the ball sets off from on each load (its place in the file)
};

}  // namespace zorvane
