#pragma once
// A list of calls run when something happens (a button's click): bindings read from the scene file
// ("onClick": [{"target": "Canvas/Menu", "component": "MainMenuController", "method": "PlayGame",
// "arg": "N"}]) and listeners added by code. A binding whose target has been destroyed is skipped.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/registry.hpp"
#include "platform/ui/method_registry.hpp"

namespace zv {

class UiEvent {
  public:
    /// A call bound in a scene file.
    struct Binding {
        Handle<Component> target;              ///< the component the operation runs on
        std::function<void(Component&)> call;  ///< the operation with its argument bound
        std::string method;                    ///< "MainMenuController.PlayGame", for diagnostics
    };

    /// Adds a call made by code; runs after the scene's bindings, in the order added.
    void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    /// Drops the calls added by code (the scene's bindings stay).
    void removeAllListeners() { listeners_.clear(); }
    /// Runs every binding whose target still exists, then every listener.
    void invoke();
    /// The number of bindings read from the scene file.
    int persistentCount() const { return static_cast<int>(bindings_.size()); }
    const std::vector<Binding>& bindings() const { return bindings_; }

  private:
    friend struct FieldCodec<UiEvent>;
    std::vector<Binding> bindings_;
    std::vector<std::function<void()>> listeners_;
};

/// An event field: an array of {"target": PATH, "component": TYPE, "method": NAME[, "arg": INT|STRING]}.
/// An unknown type or method, an argument the method does not take, or a target without that
/// component is a load error.
template <>
struct FieldCodec<UiEvent> {
    static void read(const Json& j, UiEvent& v, LoadContext& c);
};

}  // namespace zv
