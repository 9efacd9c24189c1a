#pragma once
// The clickable picture of every screen and dialog: a sprite with up to four pictures
// (normal, hovered, pressed, disabled), a hover sound and two click sounds, an optional
// centred caption, a glow that may light up on hover, growth on hover, auto-repeat
// while the mouse button is held, and an option to be pressed by Enter or Space.
// Its per-tick outputs are MouseOver and Clicked; Clicked is 1 only in the tick of the click.
#include <functional>
#include <memory>
#include <string>

#include "app/Color.h"
#include "app/GameSound.h"
#include "app/MouseRepeat.h"
#include "platform/Audio.h"
#include "toolkit/Sprite.h"
#include "ui/Label.h"
#include "ui/Widget.h"

class TButton : public TSprite, public TWidget {
  public:
    TGameImagePtr ImageDisabled;   // null: a disabled button shows its normal picture
    TGameImagePtr ImageMouseClick; // shown for MouseClickDuration ticks after a click
    TGameImagePtr ImageMouseOver;
    TGameSoundPtr SoundMouseOver;
    TGameSoundPtr SoundClick, SoundClick2; // the second on an auto-repeated click
    std::unique_ptr<TLabel> Caption;
    TColorPtr CaptionDisabledColor;
    std::unique_ptr<TMouseRepeat> MouseRepeat;
    int Active = 1; // 0: neither drawn (unless AlwaysDraw) nor clickable
    int AlwaysDraw = 0;
    int Animated = 0;      // kept for owners
    int ClickDisabled = 1; // 1: a disabled button still hovers and clicks; 0: it is inert
    int ClickWhenDown = 0; // 1: clicks count while the pressed picture shows
    int Disabled = 0;
    int OKButton = 0;         // 1: Enter (and Space) press it
    int OKButtonUseSpace = 1; // 1: Space counts for an OK button
    int UseGlowOnMO = 1;
    int UseMenuPath = 0; // 1: pictures from the menu folder, else from the image folder
    std::function<int()> MouseOverUserFunction; // non-zero refuses the hover
    int Clicked = 0;
    int MouseOver = 0;
    int AutoGlowOnMO = 0;
    TColorPtr CaptionDownColor;
    float CaptionDownScale = 1.0f;
    float CaptionDownOffsetX = 0.0f, CaptionDownOffsetY = 0.0f;
    int FixedGlowOnMO = 0;      // hovering lights a glow that then fades out
    int FixedGlowOnMOUseMO = 0; // the hover picture stays while that glow fades
    float MouseClickCounter = 0.0f;
    float MouseClickDuration = 0.0f;
    int NoSound = 0;
    int OldRoundedCoords = 0;
    float ScaleOnMOMax = 1.0f; // 1: no growth
    float ScaleOnMO = 1.0f;
    float ScaleOnMOUpSpeed = 0.03f;
    float ScaleOnMODownSpeed = 0.01f;

    TButton();
    ~TButton() override;

    static std::unique_ptr<TButton> CreateSpecial(const std::string& image, const std::string& mouseOverImage,
                                                  const std::string& mouseOverSound,
                                                  const std::string& clickSound);

    int CentreX(int y);
    int Draw() override;
    int Init() override;
    int Kill() override;

    int ClearClick();
    int Click(int secondSound);
    int DrawCaption();
    int FixedGlowOnMOActivate();
    std::string GetPath() const;
    int Load(const std::string& image, const std::string& mouseOverImage, const std::string& mouseOverSound,
             const std::string& clickSound, int frameW, int frameH, int frames);
    int LoadDisabled(const std::string& image);
    int LoadImages(const std::string& image, const std::string& mouseOverImage, int frameW, int frameH,
                   int frames);
    int LoadMouseClick(const std::string& image, int ms);
    // One tick with the tick's input; a click it reacts to is taken from the input.
    void Manage(TInputSnapshot& input) override;
    void ManageNoSound(TInputSnapshot& input);
    // The pointer over it as the screen starts, without sound or click.
    void Settle(TInputSnapshot& input) override;
    int ManageScaleOnMO();
    int MoveBy(float mx, float my);
    int MoveTo(float nx, float ny);
    int PlayClick();
    int PlayClick2();
    int PlayMouseOver();
    int Precache();
    int SetFixedGlowOnMO(float maxGlow, float glowSpeed, int keepMouseOverPicture);
    int SetAutoGlow(float min, float max, float glowSpeed, int onlyOnHover);
    int SetupCaption(const std::string& text, std::shared_ptr<TImageFont> imageFont, TColorPtr color,
                     TShadowPtr shadow, std::shared_ptr<TBitmapFont> bitmapFont, TColorPtr inverseColor);
    int SetupCaptionDown(TColorPtr color, float scale, float offsetX, float offsetY);
    int SetupMouseRepeat(int initialDelayMs, int repeatDelayMs);
    int SetupScaleOnMO(float max, float upSpeed, float downSpeed);
    int SimulateClick();

  private:
    bool Live() const;
    // Through the game's pool, or on the button's own channel when there is none.
    void Play(const TGameSoundPtr& sound, plat::VoiceId& ownChannel);
    void DrawPicture(const TGameImage& img, int f, bool glow);
    void DrawCaptionIn(const TColor* color, float scale, float dx, float dy);
    plat::VoiceId ChannelMouseOver = 0, ChannelClick = 0;
};
