/*
 * Finds bindable operations by component type name in one map shared by all registrations.
 */
#include "platform/ui/method_registry.hpp"

namespace zv {

bool MethodSet::accepts(MethodArg arg) const {
    switch (arg) {
        case MethodArg::None:
            return static_cast<bool>(none);
        case MethodArg::Int:
            return static_cast<bool>(withInt);
        case MethodArg::String:
            return static_cast<bool>(withString);
    }
    return false;
}

std::map<std::string, MethodRegistry::Type>& MethodRegistry::types() {
    // Built on first use, so ZV_METHODS initialisers in other source files can't reach it before
    // it is constructed.
    static std::map<std::string, Type> t;
    return t;
}

const MethodRegistry::Type* MethodRegistry::find(const std::string& name) {
    auto& t = types();
    auto it = t.find(name);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace zv
