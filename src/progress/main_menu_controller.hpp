#pragma once
// The main menu ("MainMenu"): the main buttons, the sound switch, the exit confirmation, and the
// world panel with its three world cards (star totals, locks). An open world goes on to the level
// selection screen; a locked one shows a popup saying how many stars open it. Leaving the world
// panel through its back button may ask the player to rate the game once level 24 is passed.
//
// The labels are filled from the localized texts when the menu starts; the star totals and the
// world thresholds come from the progress rules (progress_rules.hpp) and are read afresh each time.

#include <functional>
#include <memory>
#include <string>

#include "device/store_links.hpp"
#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/routine.hpp"

namespace zv {
class Object;
class Text;
struct AsyncLoad;
}  // namespace zv

namespace zorvane {

class MainMenuController : public zv::Component {
  public:
    zv::Handle<zv::Object> sound;          ///< shown while sound is on
    zv::Handle<zv::Object> mute;           ///< shown while sound is off
    zv::Handle<zv::Object> UIComponents;   ///< the main buttons
    zv::Handle<zv::Object> ExitPanel;      ///< exit confirmation
    zv::Handle<zv::Object> WorldPanel;     ///< the three world cards
    zv::Handle<zv::Object> rateUsPopup;    ///< rate prompt
    zv::Handle<zv::Text> nStarCount;       ///< forest total on its card
    zv::Handle<zv::Text> dStartCount;      ///< desert total on its card
    zv::Handle<zv::Text> sStarCount;       ///< snow total on its card
    zv::Handle<zv::Object> desertStars;    ///< the desert card's total, shown once the desert is open
    zv::Handle<zv::Object> snowStars;      ///< the snow card's total, shown once the snow world is open
    zv::Handle<zv::Object> desertLock;     ///< lock on the desert card, hidden once it is open
    zv::Handle<zv::Object> snowLock;       ///< lock on the snow card, hidden once it is open
    zv::Handle<zv::Object> lockPopup;      ///< popup for a locked desert world
    zv::Handle<zv::Object> snowLockPopup;  ///< popup for a locked snow world
    zv::Handle<zv::Text> natureWorldTopText, natureWorldBottomText;  ///< forest card title lines
    zv::Handle<zv::Text> desertWorldTopText, desertWorldBottomText;  ///< desert card title lines
    zv::Handle<zv::Text> snowyWorldTopText, snowyWorldBottomText;    ///< snow card title lines
    zv::Handle<zv::Text> exitPanelText;                              ///< exit panel title
    zv::Handle<zv::Text> areYouSurePanelText;                        ///< exit panel question
    zv::Handle<zv::Text> rateUsText;                                 ///< rate prompt title
    zv::Handle<zv::Text> rateUsDescriptionText;                      ///< rate prompt body
    zv::Handle<zv::Text> okayButtonText;                             ///< rate prompt accept label
    zv::Handle<zv::Text> laterButtonText;                            ///< rate prompt postpone label
    zv::Handle<zv::Text> worldLockedText;                            ///< desert lock popup title
    zv::Handle<zv::Text> worldLockedDescriptionText;                 ///< world-locked body (optional)
    zv::Handle<zv::Text> desLockTxt;                                 ///< desert lock popup body
    zv::Handle<zv::Text> snowLockTxt;                                ///< snow lock popup body
    zv::Handle<zv::Text> snowLockTitleText;                          ///< snow lock popup title (optional)
    /// The game's page in the app store, opened by the rate prompt (the deployment's store web page).
    std::string storePageLink = storeWebLink();

    // Shared with the ad service's exit component: an exit request not yet served, and what to switch.
    static inline bool isExitClicked = false;
    static inline zv::Handle<zv::Object> UIComponents2;
    static inline zv::Handle<zv::Object> ExitPanel2;

    /// How a link is opened (the program sets it; empty: links cannot be opened here). May throw.
    static inline std::function<void(const std::string&)> openLink;
    /// How the application closes (the program sets it; empty: `quit` only logs).
    static inline std::function<void()> quitApplication;

    // Buttons
    /// Picks world "N", "D" or "S": an open world goes to the level selection screen, a locked one
    /// shows its lock popup. `Global::world` takes the code either way.
    void PlayGame(const std::string& world);
    void unlockPoupOkClick();    ///< hides both lock popups
    void showWorldSelection();   ///< click; opens the world panel 0.5 s later
    void showWorldSelection2();  ///< hides the main buttons and shows the world panel
    void hideWorldSelection();   ///< click; the rate prompt, or back to the main buttons
    void rateNow();              ///< click; opens the store page, remembers the answer, hides the prompt
    void rateLater();            ///< click; back to the main buttons
    void showExitPanel();        ///< click; asks for the exit panel
    void hideExitPanel();        ///< click; back to the main buttons
    void quit();                 ///< click; closes the application
    void Sound();                ///< click (if sound was on); turns sound on
    void Mute();                 ///< click (if sound was on); turns sound off
    /// Fills every label in the current language (the start routine does, and the settings panel
    /// again when the player picks another language).
    void fillTexts();

    /// Shows the exit panel for a pending exit request and clears it; does nothing without one.
    static void serveExitRequest();

    /// The background load of the level selection screen started by an open world, or null.
    const std::shared_ptr<zv::AsyncLoad>& pendingLoad() const { return pendingLoad_; }

    void start() override;   ///< runs the start routine
    void update() override;  ///< the back key, and serving an exit request made in an earlier frame

  private:
    zv::Routine menuStartRoutine();
    void requestExit();
    void showMainButtons();

    std::shared_ptr<zv::AsyncLoad> pendingLoad_;
    int exitRequestFrame_ = -1;
};

}  // namespace zorvane
