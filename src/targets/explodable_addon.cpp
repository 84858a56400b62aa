/*
 * Looks up the neighbouring shatter component at start and supplies an empty fragment handler for
 * add-ons to override.
 */
#include "targets/explodable_addon.hpp"

#include "platform/engine/object.hpp"
#include "targets/explodable.hpp"

namespace zorvane {

void ExplodableAddon::start() {
    explodable = object().getComponent<Explodable>();
}

void ExplodableAddon::OnFragmentsGenerated(std::vector<zv::Handle<zv::Object>>& /*fragments*/) {}

}  // namespace zorvane
