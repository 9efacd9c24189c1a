#pragma once
// A modal panel over a screen: a coloured box (or a picture) with a drop shadow and a
// highlight on its top and left edges, a caption, an optional header picture, second
// text and two pictures, and a menu of buttons. It can slide in from an edge and out
// again, fade, and dim the screen behind it. The owner configures it, calls Start,
// then Manage every tick (the close result once, in the tick it ends) and Draw every
// frame, and finally Kill. While it is open the framework's Esc is off; it is given
// back however the dialog ends.
#include <memory>
#include <string>

#include "app/Color.h"
#include "app/GameImage.h"
#include "app/GameSound.h"
#include "app/Shadow.h"
#include "platform/Audio.h"
#include "toolkit/Animation.h"
#include "toolkit/Sprite.h"
#include "ui/KeyHold.h"
#include "ui/Label.h"
#include "ui/Menu.h"

class TInputSnapshot;
class TResources;

// A box on the screen, edges in logical pixels; empty when right <= left or bottom <= top.
struct TDialogBox {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool Empty() const { return right <= left || bottom <= top; }
    bool Intersects(const TDialogBox& o) const {
        return !Empty() && !o.Empty() && left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Inside(const TDialogBox& o) const {
        return left >= o.left && right <= o.right && top >= o.top && bottom <= o.bottom;
    }
};

// Where a dialog comes from and goes to.
constexpr int SLIDE_NONE = 0, SLIDE_TOP = 1, SLIDE_RIGHT = 2, SLIDE_BOTTOM = 3, SLIDE_LEFT = 4,
              SLIDE_RANDOM = 5;

class TDialog {
  public:
    // The button captions and their font come from the resources, which outlive the dialog.
    explicit TDialog(const TResources& resources) : Resources(resources) {}
    TDialog(const TDialog&) = delete;
    TDialog& operator=(const TDialog&) = delete;
    virtual ~TDialog();

    const TResources& Resources;

    std::unique_ptr<TLabel> Caption;
    TGameImagePtr Background; // drawn instead of the box, and gives the size
    bool Active = false;
    bool Disabled = false; // the buttons are not managed
    TShadowPtr Shadow;
    bool DrawHighlight = true;
    int w = 0, h = 0;
    int x = 0, y = 0;
    int Border = 20;
    TColorPtr DialogColor;
    std::unique_ptr<TMenu> Menu;
    bool MenuShow = true;
    bool Centre = true;
    bool FixedWidth = false; // w is given and the caption wraps to fit
    int WordWrapWidth = 0;
    bool ReenableEscapeKey = true; // the game's Esc setting is given back when the dialog ends
    bool OldIgnoreEscapeKey = false;
    int CaptionOX = 0, CaptionOY = 0; // both 0: placed automatically
    int CaptionOffsetX = 0, CaptionOffsetY = 0;
    bool CaptionCentreVert = false;
    int MenuOX = 0, MenuOY = 0; // both 0: placed automatically
    TSpritePtr Header;
    std::string Ext = ".png";
    std::unique_ptr<TLabel> TextHeader;
    TGameImagePtr Picture, Picture2;
    int PictureX = 0, PictureY = 0, Picture2X = 0, Picture2Y = 0;
    float PictureScale = 1.0f, Picture2Scale = 1.0f;
    float PictureAngle = 0.0f, Picture2Angle = 0.0f;
    TShadowPtr PictureShadow, Picture2Shadow;
    TAnimationPtr TransitionIn, TransitionOut;
    int Transitioning = 0; // 0 none, 1 coming in, 2 going out
    float DimBackground = 0.0f;
    bool FadeDialog = false;
    int CloseResultTemp = 0;
    int CloseResult = 0; // 1 OK or yes, -1 cancel or no
    // The voice of the activation sound, faded out with the dialog; 0 for none.
    plat::VoiceId FadeChannel = 0;
    int Slide = SLIDE_NONE;
    int SlideSine = 0;
    int SlideExtra = 0;
    float OffsetX = 0.0f, OffsetY = 0.0f;
    float Alpha = 1.0f;
    TGameSoundPtr ActivateSound, SlideInSound, SlideOutSound;

    void Init(const std::string& caption, TGameImagePtr background, int w, int h, int x, int y);
    virtual void Start();
    void SetupCaption(std::shared_ptr<TImageFont> imageFont, TColorPtr color, TShadowPtr shadow,
                      std::shared_ptr<TBitmapFont> bitmapFont);
    void SetupTextHeader(const std::string& text, std::shared_ptr<TImageFont> imageFont, TColorPtr color,
                         TShadowPtr shadow, std::shared_ptr<TBitmapFont> bitmapFont, float x, float y);
    void SetSlide(int slide, int sine);
    void SetTransitions(int inMs, int outMs, float dim, int fade, int slide, int sine);
    void CalcAll();
    virtual void CalcSize();
    void CalcXY();
    void CalcOffset();
    int CaptionGetCentredX() const;
    void HeaderLoad(const std::string& name, float x, float y);
    // Puts the header picture at the top of the dialog, `headerTop` below its edge and
    // centred across it, and the caption centred in the room between the header and the
    // menu, `gap` from each. A caption too tall for that room is drawn smaller until it
    // fits, so that header, caption and buttons never overlap.
    void PlaceHeaderAndCaption(int headerTop, int gap);
    // Where the dialog, its header picture and its caption stand once in place (empty
    // boxes for what it does not have).
    TDialogBox Box() const;
    TDialogBox HeaderBox() const;
    TDialogBox CaptionBox() const;
    virtual void SetLabelsXY();
    virtual void MenuPosition();
    int MenuGetCentredX() const;
    // One tick; the close result once, in the tick the dialog ends.
    virtual int Manage(TInputSnapshot& input);
    bool ManageCore(TInputSnapshot& input);
    // True in the tick the out-transition ended the dialog.
    bool ManageTransitions(TInputSnapshot& input);
    // Whether it was drawn (it is open).
    virtual bool Draw();
    void SetAlphas(float alpha);
    void SetWordWrap(int width);
    void DoDrawHighlight(float alpha);
    // Without an out-transition the dialog ends now and the result is returned; else 0.
    int Close(int result);
    virtual void Finalise();
    virtual void Kill();
    // Gives the keys back while the dialog waits unseen, made before its screen shows;
    // its next Start takes them again.
    void WaitUnseen() { Keys.Release(); }

  protected:
    // The menu managed once without sounds, with the pointer where it is and no clicks,
    // so that its buttons move with the slide.
    void ManageMenuQuietly();
    // How far the box is from its place: 1 just beyond its edge, 0 in place.
    float TransitionProgress() const;
    // The button's caption from the text table ("Button " + name), else the name itself.
    void CaptionButton(const std::string& name);
    // Plays through the pool; the voice it plays on, or 0.
    static plat::VoiceId PlayPooled(const TGameSoundPtr& sound);
    void SetFadeChannelGain(float gain) const;
    TKeyHold Keys;

  private:
    void DrawPicture(const TGameImagePtr& picture, int px, int py, float scale, float angle,
                     const TShadowPtr& shadow);
    void RoundLabels();
};
