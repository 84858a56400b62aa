#pragma once
// Scene-file readers that fill a component's def struct by field name (physics module only).

#include <string>

#include "platform/engine/registry.hpp"

namespace zv::physics_detail {

/// Binds field `name` to `member` of the def that `defOf` returns for a component of type T.
template <class T, class Def, class M>
void bindDefField(Fields<T>& f, const std::string& name, Def& (*defOf)(T&), M Def::*member) {
    f.custom(name, [defOf, member](T& c, const Json& j, LoadContext& ctx) {
        FieldCodec<M>::read(j, defOf(c).*member, ctx);
    });
}

}  // namespace zv::physics_detail
