#pragma once
// A label that shows one message of the catalogue, named by its getter in the scene file
// ("getShopTitleText"), in the current language, each time it is enabled.

#include <string>

#include "platform/engine/component.hpp"

namespace zorvane {

class LocalizedLabel : public zv::Component {
  public:
    std::string getter;  ///< the catalogue getter whose text the label shows

    void onEnable() override;  ///< puts the text into the Text on the same object
};

}  // namespace zorvane
