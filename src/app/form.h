#pragma once
// The main window object. It owns every platform component under the names the
// game uses for them and one state struct per subsystem, so that all mutable
// game state is reachable from one TForm1 and a test can build a fresh game.
#include "battle/battle_state.h"
#include "bridge/bridge_state.h"
#include "frontend/front_state.h"
#include "platform/application.h"
#include "platform/backend.h"
#include "platform/display.h"
#include "platform/edit_box.h"
#include "platform/image_list.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/timer.h"

#include <functional>
#include <string>

class TForm1 {
public:
    // Creates the components and loads the resources stored with the window
    // (sounds, panel pictures) from the program folder's resources/. Does not
    // run FormCreate: the caller does, so a test can set things up first.
    // Tests of single routines may skip the stored resources.
    explicit TForm1(plat::Backend& backend, bool loadStoredResources = true);
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    plat::Backend& backend;
    plat::DrawSurface Draw;
    plat::Application app;
    plat::Keyboard Input;
    plat::GameTimer Timer;     // the battle tick; runs only while the window is active
    plat::GameTimer menutimer; // the front-end tick
    plat::AudioDevice& DXSound1;
    plat::SoundList DXWaveList1;

    plat::ImageList ImageListZnaky{"ImageListZnaky"};               // code 0
    plat::ImageList ImageListPreviewShips{"ImageListPreviewShips"}; // code 1
    plat::ImageList ImageListPomObr{"ImageListPomObr"};             // code 2
    plat::ImageList ImageListShips{"ImageListShips"};               // code 3
    plat::ImageList ImageListWireframes{"ImageListWireframes"};     // code 4
    plat::ImageList ImageListLogin{"ImageListLogin"};               // code 5
    plat::ImageList ImageListParticles{"ImageListParticles"};       // code 6
    plat::ImageList ImageListPanel{"ImageListPanel"};               // code 7
    plat::ImageList ImageListLoading{"ImageListLoading"};
    plat::ImageList ImageListNebulae{"ImageListNebulae"};
    // The image list of a list code 0..7; raises ErrorKind::ListIndex otherwise.
    plat::ImageList& imageListByCode(int code);

    plat::EditBox UserEdit;
    plat::EditBox PasswordEdit;
    plat::EditBox Edit1;

    plat::RandomGenerator rng;
    int Random(int n) { return rng.next(n); }

    battle::BattleState battle;
    bridge::BridgeState bridge;
    frontend::FrontState front;

    // The few calls that run against the layers: the battle returns to the
    // front end and draws the bridge through these. The top layer sets them
    // when it wires the game (frontend::wiregame), before the first event.
    struct Upcalls {
        std::function<void(TForm1&, int flag)> startfrontend; // after a quit or a failed set-up
        std::function<void(TForm1&)> brackets;
        std::function<void(TForm1&, battle::Tlod&)> reports;
        std::function<void(TForm1&)> panelpictures;
        std::function<void(TForm1&, battle::Tlod&)> drawpanel;
    };
    Upcalls upcalls;

    // Event handlers, defined by the subsystem that owns each.
    void FormCreate();
    void TimerTimer();
    void menutimerTimer();
    void DrawMouseMove(int x, int y);
    void DrawMouseDown(plat::MouseButton button, int x, int y);
    void DrawMouseWheel(int delta);
    void UserEditKeyPress(char32_t& key);
    void PasswordEditKeyPress(char32_t& key);
};
