#pragma once
#include <string>

#include "app/GameImage.h"

// A small stand-in for the heads-up display while it is not built: the level's name,
// the score, the gunk and bugs left and, in the timed mode, the time left, drawn on the
// display's own panels in its places (goals top left, name along the top, score top
// right). It goes when the heads-up display comes.
class TLevelReadout {
  public:
    // The panels, when the data set has them; without them only the texts are drawn.
    int Load();
    int Kill();
    int Draw() const;

    std::string LevelName;
    int Timed = 1;

  private:
    TGameImagePtr GoalPanel, ScorePanel, LevelNamePanel, RedLight, GreenLight;
};
