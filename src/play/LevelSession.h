#pragma once
#include <memory>

#include "board/GameGrid.h"
#include "play/PlayBoardHost.h"
#include "play/Player.h"
#include "play/ProjectionMatrix.h"
#include "play/SlowMotion.h"

class ILevelState;
class THUD;
class TResources;

// One level in play and the parts it is made of: the board, the player's level state,
// the heads-up display, slow motion, the zoom and the board's host. The game screen makes
// one as a level loads and drops it as the level is left; the editor keeps one for the
// level it edits. Each part is given the others it works with as it is made, so nothing
// of level play is reached through a global.
class TLevelSession {
  public:
    // The level's sequences come from `level` (the game screen, or `NoLevelState`), its
    // pictures, sounds, fonts and text from `resources`. The session's host becomes the
    // board's host.
    TLevelSession(ILevelState& level, const TResources& resources);
    ~TLevelSession();
    TLevelSession(const TLevelSession&) = delete;
    TLevelSession& operator=(const TLevelSession&) = delete;

    ILevelState& Level;
    // The game's, handed on to the board (through the host), the player and the display.
    const TResources& Resources;
    TGameGrid Grid;
    TPlayer Player;
    TSlowMotion SlowMotionControl;
    // The projection of the 800 by 600 logical screen, zoomed by the mega pill.
    TProjectionMatrix ProjectionMatrix;
    // Made by `CreateHUD` once the level's layout is loaded (it reads what the player owns
    // of the power-ups); null until then.
    std::unique_ptr<THUD> HUD;
    // What the board asks of level play while this session's host is installed.
    TPlayBoardHost Host;

    // Makes this session's host the board's host.
    void InstallBoardHost();
    // A fresh heads-up display, loaded and installed as the player's display.
    void CreateHUD();
    // The display goes and stops being the player's display.
    void DropHUD();
};
