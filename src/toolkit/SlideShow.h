#pragma once
// A slide show: slides one after the other, each through its own effects, with
// optional black bars above and below (a letter box). Once the last slide has ended
// the show is finished and stays on it.
#include <vector>

#include "toolkit/Slide.h"

class TSlideShow {
  public:
    std::vector<TSlidePtr> Slides;
    int CurrentSlide = 0;
    int LetterBoxHeight = 0; // of the picture between the bars; 0 no bars
    int Finished = 0;

    static std::unique_ptr<TSlideShow> Create();
    TSlidePtr AddSlide(const std::string& file, int flags, int centred, TTransitionEffectPtr in,
                       TTransitionEffectPtr hold, TTransitionEffectPtr out, const std::string& name = "");
    void Kill();
    TSlidePtr GetCurrentSlide() const;
    void PreCache();
    // 0, 1 in the tick the show finishes, 2 in the tick the next slide begins.
    int Manage();
    // False once finished (or empty): nothing drawn.
    bool Draw();
};
