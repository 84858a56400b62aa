/*
 * Sets up the text and its draw order once, then lets the shared fade clock drive the mesh's alpha
 * each frame.
 */
#include "targets/render_text.hpp"

#include "core/global.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/mesh_drawable.hpp"
#include "targets/world_text.hpp"
#include "text/water_warning.hpp"

namespace zorvane {

void RenderText::start() {
    // Levels 25, 27 and 28 put the warning in the player's language; elsewhere the scene text stays.
    if (auto warning = waterWarningText(Global::currentLevel))
        if (auto* text = object().getComponent<WorldText>()) text->setText(*warning);
    if (auto* mesh = object().getComponent<zv::MeshDrawable>()) {
        mesh->sortingLayerName = "Foreground";
        mesh->sortingOrder = 50;
    }
    // Sets only the start time, because `restartFade` would also overwrite the duration bound from
    // the scene.
    startTime = zv::Time::time();
}

void RenderText::update() {
    if (auto alpha = stepFade())
        if (auto* mesh = object().getComponent<zv::MeshDrawable>()) mesh->color.a = *alpha;
}

ZV_COMPONENT(RenderText, f) {
    // `fadeTime` belongs to the base class, so the cast turns it into a member pointer of
    // RenderText for the registry.
    f.field("fadeTime", static_cast<int RenderText::*>(&LinearFade::fadeTime));
}

}  // namespace zorvane
