// The "none" network: it starts with its adapter not ready and fills nothing, so every failure path
// of the game runs and a game plays through without a single advertisement.

#include "platform/ads/ad_backend.hpp"
#include "platform/ads/ad_network.hpp"

namespace zv {

namespace {

class NoneBackend : public AdBackend {
  public:
    const char* name() const override { return "none"; }
    void initialize(AdNetwork& net, std::function<void(const AdapterStatusMap&)> done) override {
        net.after(0, [done] { done({{"house", 0}}); });
    }
    void load(AdNetwork& net, const std::shared_ptr<AdUnit>& unit) override { net.answerLoad(unit, false); }
    void show(AdNetwork& net, const std::shared_ptr<AdUnit>& unit) override {
        net.post(unit, AdEvent::FailedToShow, 0, "nothing to show");
    }
};

}  // namespace

std::unique_ptr<AdBackend> makeNoneBackend() {
    return std::make_unique<NoneBackend>();
}

}  // namespace zv
