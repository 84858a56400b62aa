#pragma once
// Sharing the game and opening its pages. The share button opens the game's share panel, titled
// "Share Via", at the end of the frame it was pressed in; its targets are those a desktop has: the
// clipboard, the mail composer and the store's web page. Each hands on `subject` and `body` as
// plain text. Rate opens the store app's page where the system can open it, else the store's web
// page; privacy opens the privacy-policy page. Only web addresses ever reach the system.

#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/routine.hpp"

namespace zv {
class Object;
class Text;
}  // namespace zv

namespace zorvane {

class ShareAndRate : public zv::Component {
  public:
    std::string subject = "Zorvane";  ///< the share subject: the game's title
    std::string body;                 ///< the share text; empty in the scene means the store web link

    zv::Handle<zv::Object> sharePanel;  ///< the share panel, hidden until the share button is pressed
    zv::Handle<zv::Text> shareTitle;    ///< its title ("Share Via")
    zv::Handle<zv::Text> copyLabel;     ///< label of the clipboard target
    zv::Handle<zv::Text> emailLabel;    ///< label of the e-mail target
    zv::Handle<zv::Text> storeLabel;    ///< label of the store page target
    zv::Handle<zv::Text> statusLine;    ///< says "copied" for a moment after a copy (optional)

    // Buttons
    void OnAndroidTextSharingClick();  ///< opens the share panel at the end of this frame
    void RateUs();                     ///< opens the game's store page
    void showPrivacy();                ///< opens the privacy-policy page
    void shareByCopy();                ///< puts subject and body on the clipboard
    void shareByEmail();               ///< opens the mail composer with subject and body
    void shareByStorePage();           ///< opens the store's web page of the game
    void closeShare();                 ///< hides the share panel

    /// The text a target receives: the subject, then the body on its own line.
    std::string sharedText() const;

    void awake() override;  ///< fills in the body and the panel's labels

  private:
    zv::Routine shareRoutine();
};

}  // namespace zorvane
