#pragma once
// The finale after the last disease is cured: Nib jumps for joy on a hill with the
// doctor and a bunch of balloons while the outro plays, a dark mask flies in and an
// iris closes on Nib's face; the screen stays black until the player presses OK, Esc or
// a mouse button, then fades out with the music to the title.
#include <memory>

#include "app/GameImage.h"
#include "flow/front/IntroAnim.h"
#include "toolkit/Animation.h"
#include "ui/WidgetScreen.h"

class TMenu;
class TResources;

class TGameFinishedScreen : public TWidgetScreen {
  public:
    // The timeline after the fade-in, in ms.
    static constexpr int kSceneMs = 6417, kMaskInMs = 583, kMaskRestMs = 833, kIrisMs = 833;
    static constexpr int kFadeInMs = 900; // three default fades
    // The point the iris closes on.
    static constexpr float kIrisX = 486.0f, kIrisY = 149.0f;

    explicit TGameFinishedScreen(const TResources& resources) : Resources(resources) {
        name = "game finished";
    }
    const TResources& Resources;

    std::unique_ptr<TIntroAnim> Anim1, Anim2, Anim3;
    TAnimationPtr CircleAnim1, CircleAnim2, CircleAnim3, CircleAnim4;
    // Once the iris has closed, the closing words fade in over the black (in ms).
    static constexpr int kEndWordsMs = 1200;
    TAnimationPtr EndWords;
    TGameImagePtr Mask;
    TMenu* Menu = nullptr;

    void Load() override;
    void Start() override;
    void PostFadeIn() override;
    void Draw() override;
    void Kill() override;

    // One tick with the given input (Logic captures it from the framework).
    void Manage(TInputSnapshot& input) override;
    // Fades out with the music to the title.
    void Close();
    // The title, as the installed play progress names it.
    TScreen* TitleScreen() const;
    // The iris has closed: nothing of the scene shows any more.
    bool Closed() const { return CircleAnim4 && CircleAnim4->Finished == 1; }

  private:
    void DrawIris();
    void DrawEndWords();
    bool Leaving = false;
};
