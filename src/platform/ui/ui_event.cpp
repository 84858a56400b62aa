/*
 * Turns a JSON array of calls into bound functions and runs them on demand. Reading checks each
 * entry against MethodRegistry and stores a closure with its argument already fixed, so invoking
 * needs no lookup by name. The target is resolved apart from that, in a callback handed to the
 * load context, so a binding has its call before it has its target. Invoking runs the bindings in
 * array order, then the listeners.
 */
#include "platform/ui/ui_event.hpp"

namespace zv {

void UiEvent::invoke() {
    // Copies: a call may change this event (a scene load destroys the button).
    auto bindings = bindings_;
    auto listeners = listeners_;
    // The handle is asked again right before each call, so a target destroyed by an earlier call
    // of the same run is skipped.
    for (auto& b : bindings)
        if (Component* c = b.target.get()) b.call(*c);
    // Listeners added or removed during the run count from the next invoke, since this walks the
    // copy.
    for (auto& fn : listeners) fn();
}

namespace {
// Errors name the call they are in; the words are put together only when one is raised.
[[noreturn]] void failCall(LoadContext& c, std::size_t index, const std::string& message) {
    const std::string text = "call " + std::to_string(index) + ": " + message;
    c.fail(text);
    throw LoadError(text);  // fail() throws; this only tells the compiler
}
}  // namespace

void FieldCodec<UiEvent>::read(const Json& j, UiEvent& v, LoadContext& c) {
    if (!j.is_array()) c.fail("expected an array of calls, found " + excerpt(j));
    v.bindings_.clear();
    // One slot per entry, made before the loop, so that the deferred callbacks can reach theirs by
    // index.
    v.bindings_.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& e = j[i];
        if (!e.is_object())
            failCall(c, i, "expected {\"target\", \"component\", \"method\"}, found " + excerpt(e));
        // Without this check a misspelt "arg" would pass as a call without an argument.
        for (auto& [k, val] : e.items())
            if (k != "target" && k != "component" && k != "method" && k != "arg")
                failCall(c, i, "unknown key '" + k + "'");
        auto text = [&](const char* k) -> const std::string& {
            auto it = e.find(k);
            if (it == e.end() || !it->is_string())
                failCall(c, i, std::string("expected a string \"") + k + "\"");
            return it->get_ref<const std::string&>();
        };
        const std::string& target = text("target");
        const std::string& type = text("component");
        const std::string& method = text("method");
        const MethodRegistry::Type* t = MethodRegistry::find(type);
        if (!t) failCall(c, i, "component type '" + type + "' has no callable operations");
        auto m = t->methods.find(method);
        if (m == t->methods.end())
            failCall(c, i, "component '" + type + "' has no operation '" + method + "'");
        const MethodSet& set = m->second;
        UiEvent::Binding& b = v.bindings_[i];
        b.method = type + "." + method;
        auto arg = e.find("arg");
        // The JSON type of "arg" picks the variant and nothing is converted: no "arg" takes
        // `none`, 5 takes `withInt`, "5" takes `withString`.
        if (arg == e.end()) {
            if (!set.accepts(MethodArg::None))
                failCall(c, i, "operation '" + method + "' of '" + type + "' needs an argument");
            b.call = set.none;
        } else if (arg->is_number_integer()) {
            if (!set.accepts(MethodArg::Int))
                failCall(c, i, "operation '" + method + "' of '" + type + "' takes no integer");
            int value = readNumber<int>(*arg, c);
            auto fn = set.withInt;
            b.call = [fn, value](Component& comp) { fn(comp, value); };
        } else if (arg->is_string()) {
            if (!set.accepts(MethodArg::String))
                failCall(c, i, "operation '" + method + "' of '" + type + "' takes no string");
            std::string value = arg->get<std::string>();
            auto fn = set.withString;
            b.call = [fn, value](Component& comp) { fn(comp, value); };
        } else {
            failCall(c, i, "expected an integer or a string \"arg\", found " + excerpt(*arg));
        }
        // `target` is copied because it refers into the JSON, but `v` and `c` are held by
        // reference: both must still be alive, and `v` in the same place, when the callback runs.
        c.defer(target, [&v, i, t, target, &c](Object* o) {
            Component* comp = t->find(*o);
            if (!comp) failCall(c, i, "object '" + target + "' has no component '" + t->name + "'");
            v.bindings_[i].target = Handle<Component>(comp);
        });
    }
}

}  // namespace zv
