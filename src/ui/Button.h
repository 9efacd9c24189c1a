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
    bool Active = true; // false: neither drawn (unless AlwaysDraw) nor clickable
    bool AlwaysDraw = false;
    bool Animated = false;      // kept for owners
    bool ClickDisabled = true;  // a disabled button still hovers and clicks; false: it is inert
    bool ClickWhenDown = false; // clicks count while the pressed picture shows
    bool Disabled = false;
    bool OKButton = false;        // Enter (and Space) press it
    bool OKButtonUseSpace = true; // Space counts for an OK button
    bool UseGlowOnMO = true;
    bool UseMenuPath = false;                   // pictures from the menu folder, else from the image folder
    std::function<int()> MouseOverUserFunction; // non-zero refuses the hover
    bool Clicked = false;
    bool MouseOver = false;
    bool AutoGlowOnMO = false;
    TColorPtr CaptionDownColor;
    float CaptionDownScale = 1.0f;
    float CaptionDownOffsetX = 0.0f, CaptionDownOffsetY = 0.0f;
    bool FixedGlowOnMO = false;      // hovering lights a glow that then fades out
    bool FixedGlowOnMOUseMO = false; // the hover picture stays while that glow fades
    float MouseClickCounter = 0.0f;
    float MouseClickDuration = 0.0f;
    bool NoSound = false;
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

    void CentreX(int y);
    int Draw() override;
    void Init() override;
    void Kill() override;

    void ClearClick();
    bool Click(int secondSound);
    void DrawCaption();
    void FixedGlowOnMOActivate();
    std::string GetPath() const;
    void Load(const std::string& image, const std::string& mouseOverImage, const std::string& mouseOverSound,
              const std::string& clickSound, int frameW, int frameH, int frames);
    void LoadDisabled(const std::string& image);
    void LoadImages(const std::string& image, const std::string& mouseOverImage, int frameW, int frameH,
                    int frames);
    void LoadMouseClick(const std::string& image, int ms);
    // One tick with the tick's input; a click it reacts to is taken from the input.
    void Manage(TInputSnapshot& input) override;
    void ManageNoSound(TInputSnapshot& input);
    // The pointer over it as the screen starts, without sound or click.
    void Settle(TInputSnapshot& input) override;
    void ManageScaleOnMO();
    void MoveBy(float mx, float my);
    void MoveTo(float nx, float ny);
    void PlayClick();
    void PlayClick2();
    void PlayMouseOver();
    void Precache();
    void SetFixedGlowOnMO(float maxGlow, float glowSpeed, int keepMouseOverPicture);
    void SetAutoGlow(float min, float max, float glowSpeed, int onlyOnHover);
    void SetupCaption(const std::string& text, std::shared_ptr<TImageFont> imageFont, TColorPtr color,
                      TShadowPtr shadow, std::shared_ptr<TBitmapFont> bitmapFont, TColorPtr inverseColor);
    void SetupCaptionDown(TColorPtr color, float scale, float offsetX, float offsetY);
    void SetupMouseRepeat(int initialDelayMs, int repeatDelayMs);
    void SetupScaleOnMO(float max, float upSpeed, float downSpeed);
    void SimulateClick();

  private:
    bool Live() const;
    // Through the game's pool, or on the button's own channel when there is none.
    void Play(const TGameSoundPtr& sound, plat::VoiceId& ownChannel);
    void DrawPicture(const TGameImage& img, int f, bool glow);
    void DrawCaptionIn(const TColor* color, float scale, float dx, float dy);
    plat::VoiceId ChannelMouseOver = 0, ChannelClick = 0;
};

// Starts decoding a button's pictures on the loading's workers: `pathStem` (the folder and
// name, no extension) as it stands, lit ("MO") and pressed ("_down").
void DecodeButtonAhead(const std::string& pathStem);
