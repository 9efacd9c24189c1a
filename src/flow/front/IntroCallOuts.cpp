/*
 * Lays labels over a cartoon by comparing its frame with a table of starting frames. A label that
 * has appeared stays for the rest of the cartoon. Pictures and table rows share an index, so Load
 * must run before Draw has anything to show.
 */
#include "flow/front/IntroCallOuts.h"

#include "app/Game.h"
#include "platform/Backend.h"

// At frame 110 the first three rows show, their starts being 44, 83 and 104. Places are relative
// to the offsets given to Draw, and later rows are drawn over earlier ones.
const std::array<TIntroCallOuts::TCallOut, TIntroCallOuts::BackgroundChangeCount> TIntroCallOuts::Table = {{
    {"SneezySniffer", 44, 279, 93},
    {"PinkEyes", 83, 463, 143},
    {"ItchyTriggerFinger", 104, 522, 400},
    {"KnobbyKnee", 114, 112, 437},
    {"GoutBout", 184, 154, 521},
    {"BoogieFever", 194, 134, 180},
    {"PottyMouth", 206, 459, 219},
    {"CauliflowerEar", 225, 114, 247},
    {"TennisElbow", 228, 105, 352},
    {"RumpledPimpleskin", 231, 510, 291},
    {"LousySkierSyndrome", 233, 480, 501},
}};

void TIntroCallOuts::Load() {
    for (std::size_t i = 0; i < Table.size(); ++i) {
        CallOutImages[i] = TGameImage::Create(Game.ImagePath + "intro/callouts/" + Table[i].Name + ".png",
                                              plat::IMG_DEFAULT_FLAGS, 0);
        if (CallOutImages[i]) CallOutImages[i]->Precache();
    }
}

void TIntroCallOuts::Kill() {
    for (TGameImagePtr& image : CallOutImages)
        image.reset();
}

// Needs no pictures loaded, as it goes by the table alone.
int TIntroCallOuts::ShownAt(int frame) {
    int n = 0;
    for (const TCallOut& c : Table)
        if (frame >= c.FromFrame) ++n;
    return n;
}

void TIntroCallOuts::Draw(int frame, float x, float y) const {
    if (!plat::hasBackend()) return;
    plat::Renderer& r = plat::backend().renderer();
    for (std::size_t i = 0; i < Table.size(); ++i) {
        const TGameImagePtr& image = CallOutImages[i];
        if (frame >= Table[i].FromFrame && image && image->image)
            r.drawImage(*image->image, float(Table[i].X) + x, float(Table[i].Y) + y);
    }
}
