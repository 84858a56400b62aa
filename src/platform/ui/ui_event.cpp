#include "platform/ui/ui_event.hpp"

namespace zv {

void UiEvent::invoke() {
    // Copies: a call may change this event (a scene load destroys the button).
    auto bindings = bindings_;
    auto listeners = listeners_;
    for (auto& b : bindings)
        if (Component* c = b.target.get()) b.call(*c);
    for (auto& fn : listeners) fn();
}

void FieldCodec<UiEvent>::read(const Json& j, UiEvent& v, LoadContext& c) {
    if (!j.is_array()) c.fail("expected an array of calls, found " + excerpt(j));
    v.bindings_.clear();
    v.bindings_.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        const std::string at = "call " + std::to_string(i) + ": ";
        if (!e.is_object())
            c.fail(at + "expected {\"target\", \"component\", \"method\"}, found " + excerpt(e));
        for (auto& [k, val] : e.items())
            if (k != "target" && k != "component" && k != "method" && k != "arg")
                c.fail(at + "unknown key '" + k + "'");
        for (const char* k : {"target", "component", "method"})
            if (!e.contains(k) || !e[k].is_string()) c.fail(at + "expected a string \"" + k + "\"");
        const std::string target = e["target"].get<std::string>();
        const std::string type = e["component"].get<std::string>();
        const std::string method = e["method"].get<std::string>();
        const MethodRegistry::Type* t = MethodRegistry::find(type);
        if (!t) c.fail(at + "component type '" + type + "' has no callable operations");
        auto m = t->methods.find(method);
        if (m == t->methods.end()) c.fail(at + "component '" + type + "' has no operation '" + method + "'");
        const MethodSet& set = m->second;
        UiEvent::Binding& b = v.bindings_[i];
        b.method = type + "." + method;
        if (!e.contains("arg")) {
            if (!set.accepts(MethodArg::None))
                c.fail(at + "operation '" + method + "' of '" + type + "' needs an argument");
            b.call = set.none;
        } else if (e["arg"].is_number_integer()) {
            if (!set.accepts(MethodArg::Int))
                c.fail(at + "operation '" + method + "' of '" + type + "' takes no integer");
            int arg = readNumber<int>(e["arg"], c);
            auto fn = set.withInt;
            b.call = [fn, arg](Component& comp) { fn(comp, arg); };
        } else if (e["arg"].is_string()) {
            if (!set.accepts(MethodArg::String))
                c.fail(at + "operation '" + method + "' of '" + type + "' takes no string");
            std::string arg = e["arg"].get<std::string>();
            auto fn = set.withString;
            b.call = [fn, arg](Component& comp) { fn(comp, arg); };
        } else {
            c.fail(at + "expected an integer or a string \"arg\", found " + excerpt(e["arg"]));
        }
        auto find = t->find;
        c.defer(target, [&v, i, find, target, type, at, &c](Object* o) {
            Component* comp = find(*o);
            if (!comp) c.fail(at + "object '" + target + "' has no component '" + type + "'");
            v.bindings_[i].target = Handle<Component>(comp);
        });
    }
}

}  // namespace zv
