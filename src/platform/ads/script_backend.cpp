/*
 * Turns a written script into queues of advertisement outcomes, one per format, and plays them
 * back as a backend. parseAdNetworkScript() checks the text and builds the model;
 * makeScriptBackend() wraps it in a ScriptBackend, which uses up its own copy of the queues. A
 * load takes the front outcome of its format and, unless that is silent, files it under the unit,
 * where the unit's next show picks it up and posts its events. No timer runs here: the delays are
 * handed to the AdNetwork.
 */
#include "platform/ads/script_backend.hpp"

#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/ads/ad_network.hpp"

namespace zv {

struct AdScriptModel {
    struct Outcome {
        enum class Load { Fill, NoFill, Silent } load = Load::NoFill;
        float loadAfter = 0;
        bool failShow = false;
        float rewardAt = -1;  // < 0: no reward
        float closeAt = 1;
        int line = 0;
    };
    float initAfter = 0;  // < 0: never
    std::array<std::vector<Outcome>, 5> queues;
};

namespace {

// The order must match AdFormat's values: the parser files outcomes by index in this table, while
// load() picks the queue by the enum's own value.
constexpr std::array<AdFormat, 5> kFormats = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                                              AdFormat::RewardedInterstitial, AdFormat::AppOpen};

bool rewarded(AdFormat f) {
    return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
}

class ScriptBackend : public AdBackend {
  public:
    // The queues are copied because load() pops them; the shared model stays as parsed, so another
    // backend made from it starts at the first outcome again.
    explicit ScriptBackend(std::shared_ptr<const AdScriptModel> model) : model_(std::move(model)) {
        for (size_t i = 0; i < kFormats.size(); ++i)
            queues_[i] =
                std::deque<AdScriptModel::Outcome>(model_->queues[i].begin(), model_->queues[i].end());
    }
    const char* name() const override { return "script"; }
    void initialize(AdNetwork& net, std::function<void(const AdapterStatusMap&)> done) override {
        // With "init never" the delay is -1 and `done` is dropped uncalled, so the network keeps
        // waiting for its start.
        if (model_->initAfter >= 0) net.after(model_->initAfter, [done] { done({{"script", 1}}); });
    }
    void load(AdNetwork& net, const std::shared_ptr<AdUnit>& unit) override {
        auto& queue = queues_[static_cast<size_t>(unit->format)];
        if (queue.empty()) return net.answerLoad(unit, false);
        AdScriptModel::Outcome o = queue.front();
        queue.pop_front();
        // A silent outcome is used up all the same: the load after it gets the next one in the
        // queue.
        if (o.load == AdScriptModel::Outcome::Load::Silent) return;
        shows_[unit] = o;
        net.answerLoad(unit, o.load == AdScriptModel::Outcome::Load::Fill, o.loadAfter);
    }
    void show(AdNetwork& net, const std::shared_ptr<AdUnit>& unit) override {
        auto it = shows_.find(unit);
        // A unit with no filed outcome gets the defaults: it opens, then closes after 1 s with no
        // reward. The entry is erased once read, so one load's outcome serves one show.
        AdScriptModel::Outcome o = it != shows_.end() ? it->second : AdScriptModel::Outcome{};
        if (it != shows_.end()) shows_.erase(it);
        if (o.failShow)
            return net.post(unit, AdEvent::FailedToShow, 0, "the scripted advertisement failed to show");
        // Both delays count from this call, not from each other: "reward 2 close 5" pays at 2 s
        // and closes at 5 s.
        net.post(unit, AdEvent::Opening);
        if (o.rewardAt >= 0) net.post(unit, AdEvent::EarnedReward, o.rewardAt);
        net.post(unit, AdEvent::Closed, o.closeAt);
        if (unit->format == AdFormat::RewardedInterstitial) net.post(unit, AdEvent::Paid, o.closeAt);
    }

  private:
    std::shared_ptr<const AdScriptModel> model_;
    std::array<std::deque<AdScriptModel::Outcome>, 5> queues_;
    // Weak keys leave the unit's lifetime to its holders; owner_less orders them by ownership,
    // which stays stable after a unit has expired.
    std::map<std::weak_ptr<AdUnit>, AdScriptModel::Outcome, std::owner_less<>>
        shows_;  // the outcome of each filled load, for its show
};

// Takes one word as a time from 0 to 3600 s. The whole word must be a number, so "2s" fails, and
// negatives fail too, which keeps -1 free to mean "never" or "no reward". On failure `out` may
// already hold the rejected number.
bool readSeconds(std::istringstream& words, float& out) {
    std::string w;
    if (!(words >> w)) return false;
    try {
        size_t used = 0;
        out = std::stof(w, &used);
        return used == w.size() && std::isfinite(out) && out >= 0 && out <= 3600;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

std::shared_ptr<const AdScriptModel> parseAdNetworkScript(const std::string& text,
                                                          const std::string& sourceName) {
    auto model = std::make_shared<AdScriptModel>();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        auto bad = [&](const std::string& why) {
            return std::invalid_argument(sourceName + ":" + std::to_string(number) + ": " + why);
        };
        // The comment is cut before the line is split, so it may follow an outcome; a line left
        // blank is skipped but still counted for error messages.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string first;
        if (!(words >> first)) continue;
        if (first == "init") {
            std::string w;
            if (!(words >> w)) throw bad("init takes a delay in seconds or 'never'");
            std::istringstream num(w);
            if (w == "never")
                model->initAfter = -1;
            else if (!readSeconds(num, model->initAfter))
                throw bad("init takes a delay in seconds or 'never'");
            if (words >> w) throw bad("init takes one value");
            continue;
        }
        int format = -1;
        for (size_t i = 0; i < kFormats.size(); ++i)
            if (first == adFormatName(kFormats[i])) format = static_cast<int>(i);
        if (format < 0)
            throw bad("unknown format '" + first +
                      "' (init, banner, interstitial, rewarded, rewarded-interstitial, app-open)");
        AdScriptModel::Outcome o;
        o.line = number;
        if (rewarded(kFormats[static_cast<size_t>(format)])) o.rewardAt = 1;
        std::string load;
        if (!(words >> load)) throw bad(first + " needs an outcome: fill, no-fill or silent");
        if (load == "silent") {
            o.load = AdScriptModel::Outcome::Load::Silent;
        } else if (load == "fill" || load == "no-fill") {
            o.load =
                load == "fill" ? AdScriptModel::Outcome::Load::Fill : AdScriptModel::Outcome::Load::NoFill;
            std::streampos mark = words.tellg();
            std::string peek;
            // The time is optional, so the next word is tried as one and put back if it isn't: in
            // "fill close 3" the word "close" fails here and the loop below reads it again.
            if (words >> peek) {
                std::istringstream num(peek);
                if (!readSeconds(num, o.loadAfter)) {
                    words.clear();
                    words.seekg(mark);
                }
            }
        } else {
            throw bad("unknown outcome '" + load + "' (fill, no-fill or silent)");
        }
        bool showGiven = false, closeGiven = false;
        std::string w;
        while (words >> w) {
            if (o.load != AdScriptModel::Outcome::Load::Fill)
                throw bad("only a fill can say how its showing goes");
            // The first show word cancels the default reward, so "rewarded fill close 3" closes
            // unpaid while a bare "rewarded fill" pays at 1 s. Doing it once only keeps the reward
            // in "reward 2 close 5" when "close" is read.
            if (!showGiven && rewarded(kFormats[static_cast<size_t>(format)])) o.rewardAt = -1;
            showGiven = true;
            if (w == "fail-show") {
                o.failShow = true;
            } else if (w == "close") {
                if (!readSeconds(words, o.closeAt)) throw bad("close needs seconds");
                closeGiven = true;
            } else if (w == "reward") {
                if (!readSeconds(words, o.rewardAt)) throw bad("reward needs seconds");
            } else {
                throw bad("unknown show outcome '" + w + "' (fail-show, close T, reward T)");
            }
        }
        if (showGiven && !o.failShow && !closeGiven) {
            if (o.rewardAt < 0) throw bad("say when the player closes it: close T");
            o.closeAt = o.rewardAt;  // closed as the reward comes, as a watched video is
        }
        model->queues[static_cast<size_t>(format)].push_back(o);
    }
    return model;
}

std::unique_ptr<AdBackend> makeScriptBackend(std::shared_ptr<const AdScriptModel> model) {
    return std::make_unique<ScriptBackend>(std::move(model));
}

}  // namespace zv
