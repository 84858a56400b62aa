// The house network: Zorvane's own advertisements, served from the game's files with no network
// traffic and no tracking. Placeholder until its creatives are drawn: every load fills.

#include "platform/ads/ad_backend.hpp"
#include "platform/ads/ad_network.hpp"

namespace zv {

namespace {

class HouseBackend : public AdBackend {
  public:
    const char* name() const override { return "house"; }
    void initialize(AdNetwork& net, std::function<void(const AdapterStatusMap&)> done) override {
        net.after(0.1f, [done] { done({{"house", 1}}); });
    }
    void load(AdNetwork& net, const std::shared_ptr<AdUnit>& unit) override {
        net.answerLoad(unit, true, 0.5f);
    }
    void show(AdNetwork& net, const std::shared_ptr<AdUnit>& unit) override {
        net.post(unit, AdEvent::Opening);
        if (unit->format == AdFormat::Rewarded || unit->format == AdFormat::RewardedInterstitial)
            net.post(unit, AdEvent::EarnedReward, 3);
        net.post(unit, AdEvent::Closed, 3);
    }
};

}  // namespace

std::unique_ptr<AdBackend> makeHouseBackend() {
    return std::make_unique<HouseBackend>();
}

}  // namespace zv
