#pragma once
// The scripted ad network for tests and the command line: per format, a queue of outcomes that
// loads take in turn. One outcome a line; '#' starts a comment. Times are seconds of real time
// from the load or from the show (frames of 1/60 s headless, so runs are deterministic).
//
//   init 0.5                        the network reports itself started after 0.5 s (default: at once)
//   init never                      it never does
//   FORMAT fill [T] [SHOW…]         the next load of FORMAT fills after T s (default 0)
//   FORMAT no-fill [T]              it fails with no fill after T s
//   FORMAT silent                   it never answers
//   SHOW: fail-show | close T | reward T | close T reward T2
//     fail-show      showing it fails
//     close T        the player closes it T s after it opened
//     reward T       it pays out T s after it opened (rewarded formats)
//   Without SHOW: "reward 1 close 1" for rewarded formats, "close 1" for the others.
//
// FORMAT: banner interstitial rewarded rewarded-interstitial app-open. A load finds its format's
// queue empty: it fails with no fill at once.

#include <memory>
#include <string>

#include "platform/ads/ad_backend.hpp"

namespace zv {

struct AdScriptModel;

/// Reads a script; throws std::invalid_argument naming the line of the first bad outcome.
std::shared_ptr<const AdScriptModel> parseAdNetworkScript(const std::string& text,
                                                          const std::string& sourceName);
/// A backend that plays `model` from its start.
std::unique_ptr<AdBackend> makeScriptBackend(std::shared_ptr<const AdScriptModel> model);

}  // namespace zv
