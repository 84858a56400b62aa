#pragma once
// The shatter component of a breakable object (a bottle, a block). `explode()` replaces the object
// by physical fragments cut from its sprite, or, for an object placed directly under the level's
// build-up root with an appearance effect, by a 0.5 s puff of that effect.
//
// The object must also carry a SpriteRenderer, a Rigidbody2D and a PolygonCollider2D or
// BoxCollider2D (see SpriteExploder). Fragments outlive the object: when the object goes, its
// fragment record passes to a hidden keeper object, and every entry of Global::brokenBotList that
// named this component names the keeper instead, so `deleteFragments()` through the list still
// clears them.

#include <string>
#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"
#include "platform/engine/scene.hpp"
#include "targets/sprite_exploder.hpp"

namespace zorvane {

class Explodable : public zv::Component {
  public:
    ShatterType shatterType = ShatterType::Triangle;  ///< fracture pattern
    int extraPoints = 0;                       ///< random points added inside the sprite before breaking
    int subshatterSteps = 0;                   ///< further passes that break every piece again
    std::string fragmentLayer = "Default";     ///< physics layer of every fragment
    std::string sortingLayerName = "Default";  ///< drawing layer of the fragments
    int orderInLayer = 0;                      ///< drawing order of the fragments in that layer
    zv::Prefab smokeEffect;                    ///< the appearance effect that replaces breaking, when set
    std::vector<zv::Handle<zv::Object>> fragments;  ///< the fragments of the last fracture
    std::vector<std::vector<zv::Vec2>> polygons;    ///< their outlines in local units (editor drawing)
    bool allowRuntimeFragmentation = false;         ///< kept for the scenes; the break path ignores it

    /// Breaks the object now: fresh fragments replace it (it is removed at the end of the frame), or
    /// the appearance effect plays and it goes 0.5 s later. Without fragments the object stays.
    void explode();
    /// Removes every fragment of the last fracture that still exists; a second call does nothing.
    void deleteFragments();
    /// Fractures now into `fragments` (or starts the appearance effect), tags them "pig" and tells
    /// the enabled add-ons.
    void generateFragments();
    /// Fractures at once and parks the fragments inactive under this object, keeping their outlines
    /// in `polygons` (add-ons pre-make the pieces of pieces this way).
    void fragmentInEditor();

    void onDestroy() override;

  private:
    void applyFragmentSettings();
    void handOverFragments();

    zv::Handle<Explodable> keeper_;  // holds the fragments once this object is gone
    bool isKeeper_ = false;
};

}  // namespace zorvane
