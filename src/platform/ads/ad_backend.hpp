#pragma once
// The contract every ad backend meets. The network checks unit identifiers, keeps each unit's
// state and delivers events; a backend only decides what answers come and when, through the
// network's answer calls, which queue them for the start of a later frame.

#include <functional>
#include <memory>

#include "platform/ads/ad_types.hpp"
#include "platform/ads/ad_unit.hpp"

namespace zv {

class AdNetwork;

class AdBackend {
  public:
    virtual ~AdBackend() = default;
    /// "house", "none" or "script".
    virtual const char* name() const = 0;
    /// Starts the network; must answer `done` once (through AdNetwork::post or a timer), or never.
    virtual void initialize(AdNetwork& net, std::function<void(const AdapterStatusMap&)> done) = 0;
    /// A load of a known unit began: answer with AdNetwork::answerLoad, now or later, or never.
    virtual void load(AdNetwork& net, const std::shared_ptr<AdUnit>& unit) = 0;
    /// A loaded full-screen unit is to be shown: answer with Opening, then EarnedReward (rewarded
    /// formats, when watched to the end) and Closed; or FailedToShow.
    virtual void show(AdNetwork& net, const std::shared_ptr<AdUnit>& unit) = 0;
    /// Once a frame, before events are delivered (drawing, the player's clicks on an advertisement).
    virtual void frame(AdNetwork& /*net*/) {}
};

/// Every load fails at once with no fill; the network reports its adapter not ready.
std::unique_ptr<AdBackend> makeNoneBackend();
/// Zorvane's own creatives, drawn over every canvas (house_backend.cpp).
std::unique_ptr<AdBackend> makeHouseBackend();

}  // namespace zv
