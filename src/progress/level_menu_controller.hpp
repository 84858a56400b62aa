#pragma once
// The level selection screen ("LEVEL_SELECT_new"): shows the world picked on the main menu, opens
// the levels the player may play, shows each passed level's best result, and starts a level when
// its button is pressed. Everything is rebuilt from the progress store when the screen starts.
//
// Each level n has a lock picture (`lock` + n, shown while the level is closed) and four star
// pictures (`level` + n + `_0star` … `_3star`; `_0star` is an open level without stars). The scene
// may bind them as fields; a level it leaves unbound takes them from its button, the object named
// "level" + n anywhere in the scene, with the children "lock" and "0star" … "3star". The screen
// expects every lock shown and every star hidden at load, except lock1, which starts hidden.

#include <array>
#include <string>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"

namespace zv {
class Object;
class ScrollRect;
class Text;
}  // namespace zv

namespace zorvane {

class LevelMenuController : public zv::Component {
  public:
    /// Level numbers run up to 224; the pictures are kept by number.
    static constexpr int kHighestLevel = 224;

    std::array<zv::Handle<zv::Object>, kHighestLevel + 1> locks;                 ///< `lock` + n
    std::array<std::array<zv::Handle<zv::Object>, 4>, kHighestLevel + 1> stars;  ///< `level` + n + `_Kstar`
    zv::Handle<zv::Text> nStarCount;                                             ///< forest star total
    zv::Handle<zv::Text> dStartCount;                                            ///< desert star total
    zv::Handle<zv::Text> sStarCount;                                             ///< snow star total
    zv::Handle<zv::Object> nWorld;                                               ///< forest panel
    zv::Handle<zv::Object> dWorld;                                               ///< desert panel
    zv::Handle<zv::Object> sWorld;                                               ///< snow panel
    /// The forest panel's list of its last levels, scrolled to the newest passed ones (118, 136).
    zv::Handle<zv::ScrollRect> nWorldScroll;

    // Level buttons: click; a closed level (its lock shown) does nothing more; otherwise the level
    // loads with the overlay.
    void PlayGame();  ///< level 1
    void PlayGame2();
    void PlayGame3();
    void PlayGame4();
    void PlayGame5();
    void loadLevel6();  ///< level 6
    void PlayGame7();
    void PlayGame8();
    void PlayGame9();
    void PlayGame10();
    void PlayGame11();
    void PlayGame12();
    void PlayGame13();
    void PlayGame14();
    void PlayGame15();
    void PlayGame16();
    void PlayGame17();
    void PlayGame18();
    void PlayGame19();
    void PlayGame20();
    void PlayGame21();
    void PlayGame22();
    void PlayGame23();
    void PlayGame24();
    void PlayGame25();
    void PlayGame26();
    void PlayGame27();
    void PlayGame28();
    void PlayGame29();
    void PlayGame30();
    void PlayGame31();
    void PlayGame32();
    void PlayGame33();
    void PlayGame34();
    void PlayGame35();
    void PlayGame36();

    /// Levels 113–150 and 213–224: click; starts the level when the one before it in its block is
    /// passed (113 needs 12, 213 needs 24), read from the store.
    void LoadLevel(int level);
    /// Click; reloads this screen directly.
    void GoBack();
    /// Click; back to the main menu directly, opening on its world panel.
    void GoToMenu();

    /// The lock picture of level n, or null.
    zv::Object* lockOf(int level) const;
    /// Star picture k (0–3) of level n, or null.
    zv::Object* starOf(int level, int k) const;

    void awake() override;   ///< takes the pictures left unbound from the level buttons
    void start() override;   ///< fills the screen from the progress store
    void update() override;  ///< the back key: to the main menu with the overlay

  private:
    void playLevel(int level);
    void fillScreen();
    void openLevel(int level);
};

}  // namespace zorvane
