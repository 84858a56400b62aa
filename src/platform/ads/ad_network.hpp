#pragma once
// The ad network: the backend chosen at start, the state of every advertisement unit, and the
// queue of its answers. Answers are delivered in phase 1 of the frame (after the input poll), on
// the main thread, never from inside another callback; an answer for an object that is gone, or for
// a load that a newer one replaced, is dropped.
//
// While a full-screen advertisement is up it has the input (game code sees no pointer or key) and
// game time stands still, as when the window loses the focus.
//
// Unit identifiers are "zorvane/FORMAT/PLACEMENT" (FORMAT: banner, interstitial, rewarded,
// rewarded-interstitial, app-open; PLACEMENT: letters, digits and '-'); the test identifier of a
// format is "zorvane/FORMAT/test". Any other identifier, the empty one included, fails to load
// with an error that names it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/ad_backend.hpp"
#include "platform/ads/ad_types.hpp"
#include "platform/ads/ad_unit.hpp"
#include "platform/engine/engine.hpp"

namespace zv {

class AdNetwork : public EngineSystem {
  public:
    /// The current engine's network (created on first use with the selected backend).
    static AdNetwork& get();

    // ---- Backend choice ----
    /// Selects the backend for engines started from now on: "house", "none" or "script:FILE".
    /// Throws std::invalid_argument with a message for the player when the choice is unknown or the
    /// script cannot be read or parsed.
    static void selectBackend(const std::string& choice);
    /// Selects the script backend with a script given as text (tests); throws as selectBackend.
    static void selectScript(const std::string& text, const std::string& sourceName = "script");
    /// The selected backend's name ("none" until one is selected).
    static std::string selectedBackend();

    // ---- Units ----
    /// The test identifier of a format ("zorvane/interstitial/test").
    static std::string testUnitId(AdFormat format);
    /// True when `unitId` is a unit of `format` on this network.
    static bool knowsUnit(AdFormat format, const std::string& unitId);

    // ---- Operations (ad objects and game code) ----
    /// Starts the network; `done` receives the adapter states at the start of a later frame.
    void initialize(std::function<void(const AdapterStatusMap&)> done);
    /// Starts a load of `unit` (a fresh, empty request). `keepAlive`: the network holds the unit
    /// until the load has answered (a load whose object is handed over in its completion).
    void load(const std::shared_ptr<AdUnit>& unit, bool keepAlive = false);
    /// Shows a loaded full-screen unit; an unloaded one answers FailedToShow.
    void show(const std::shared_ptr<AdUnit>& unit);
    /// The banner views that are loaded and shown, oldest first.
    std::vector<std::shared_ptr<AdUnit>> visibleBanners() const;
    /// The full-screen unit on screen, or null.
    std::shared_ptr<AdUnit> showing() const { return showing_.lock(); }

    // ---- Answers (backends) ----
    /// Queues the answer to the current load of `unit`, `afterSeconds` of real time from now.
    void answerLoad(const std::shared_ptr<AdUnit>& unit, bool filled, float afterSeconds = 0);
    /// Queues `event` for `unit`, `afterSeconds` of real time from now.
    void post(const std::shared_ptr<AdUnit>& unit, AdEvent event, float afterSeconds = 0,
              const std::string& error = {});
    /// Runs `fn` at the delivery point, `afterSeconds` of real time from now.
    void after(float afterSeconds, std::function<void()> fn);

    AdNetwork();
    ~AdNetwork() override;
    void deliverEvents() override;

  private:
    struct Timer {
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };
    void deliver(const std::weak_ptr<AdUnit>& unit, std::uint64_t ticket, AdEvent event,
                 const std::string& error);

    std::unique_ptr<AdBackend> backend_;
    std::vector<Timer> timers_;
    std::uint64_t nextOrder_ = 0;
    std::vector<std::weak_ptr<AdUnit>> units_;
    std::vector<std::shared_ptr<AdUnit>> requestOwned_;
    std::weak_ptr<AdUnit> showing_;
};

}  // namespace zv
