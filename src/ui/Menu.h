#pragma once
// A list of buttons that share hover and click sounds and a drop shadow, stacked from a
// position, laid out as a column or a row and centred, that reports by name which
// button the pointer is over and which was clicked. While a screen fade runs it
// ignores the mouse.
#include <memory>
#include <string>
#include <vector>

#include "app/GameSound.h"
#include "ui/Button.h"
#include "ui/Widget.h"

class TMenu : public TWidget {
  public:
    float x = 0.0f, y = 0.0f;
    float OX = 0.0f, OY = 0.0f;
    int w = 0, h = 0;
    std::string MouseOverName; // of the last Manage, empty if none
    std::string ClickedName;
    TGameSoundPtr SoundMouseOver, SoundClick;
    int NextY = 0;
    int Gap = 0;
    int AddGap = 0;
    int NoSound = 0;
    int Shadow = 0;
    float ShadowX = 3.0f, ShadowY = 3.0f;
    float ShadowAlpha = 0.5f;
    int ClearClickedName = 1;   // 1: a successful Clicked query clears ClickedName
    int ClearMouseOverName = 0; // 1: a successful MouseOver query clears MouseOverName
    int AcceptInput = 1;        // 0: the mouse is ignored
    std::vector<std::unique_ptr<TButton>> Buttons;

    // Sounds from Game.SoundPath + name + ".wav"; empty names load nothing.
    static std::unique_ptr<TMenu> Create(const std::string& mouseOverSound, const std::string& clickSound,
                                         float x, float y, int gap);
    int Init(const std::string& mouseOverSound, const std::string& clickSound, float x, float y, int gap);
    int Kill() override;
    int SetShadow(int on, float sx, float sy, float alpha);
    int ChangeShadow(int on, float sx, float sy, float alpha);
    int SetAlpha(float alpha);
    int ResetShadow(int on, float sx, float sy, float alpha);
    TButton* AddNew(const std::string& image, const std::string& mouseOverImage,
                    const std::string& buttonName, int frameW, int frameH, int frames);
    TButton* DoAddNew(const std::string& image, const std::string& mouseOverImage,
                      const std::string& buttonName, int frameW, int frameH, int frames);
    int IncreaseHeight(const TButton& button);
    TButton* AddQuick(const std::string& image, const std::string& buttonName);
    // AddQuick, plus image + "_disabled" and image + "_down" (200 ms) when those files exist.
    TButton* AddQuickAuto(const std::string& image, const std::string& buttonName);
    int AddPair(const std::string& image1, const std::string& image2, int gap, const std::string& prefix);
    TButton* FindButton(const std::string& name) const;
    int StoreOriginalCoords();
    int SetX(float nx);
    int SetY(float ny);
    int SetPairX(const std::string& name1, const std::string& name2, float nx);
    int ScaleMenu(float sx, float sy);
    int CalcCoords();
    int CalcLeft();
    int CalcTop();
    int CalcWidth();
    int CalcHeight();
    int CentreHoriz();
    int CentreVert();
    int Centre();
    int MakeColumn(int gap);
    int MakeRow(int gap);
    int ClearStates();
    int ClearScale();
    int ClearGlow();
    int ClearMouseClick();
    int ClearMouseOver();
    // 1 when the named button was clicked in the last Manage; the answer is given once.
    int Clicked(const std::string& name);
    int MouseOver(const std::string& name);
    int ManageNoSound(TInputSnapshot& input, float offsetX, float offsetY);
    int Precache();
    // One tick; 1 when the buttons were managed.
    int Manage(TInputSnapshot& input, float offsetX, float offsetY);
    void Manage(TInputSnapshot& input) override { Manage(input, 0.0f, 0.0f); }
    void Settle(TInputSnapshot& input) override;
    // A menu that takes no input now (a dialog over it, or going out): fixed glows fade
    // and press pictures run out.
    int ManageInactive();
    int ManageScaleOnMO();
    int Draw(float offsetX, float offsetY);
    int Draw() override { return Draw(0.0f, 0.0f); }
};
