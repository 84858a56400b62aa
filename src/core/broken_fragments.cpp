#include "core/broken_fragments.hpp"

#include "core/global.hpp"
#include "targets/explodable.hpp"

namespace zorvane {

// Entries of earlier levels name components that are gone: their handles read as empty.
void deleteBrokenFragments() {
    for (const zv::Handle<Explodable>& broken : std::vector<zv::Handle<Explodable>>(Global::brokenBotList))
        if (broken) broken->deleteFragments();
}

}  // namespace zorvane
