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
    bool AddGap = false;
    int NoSound = 0;
    int Shadow = 0;
    float ShadowX = 3.0f, ShadowY = 3.0f;
    float ShadowAlpha = 0.5f;
    bool ClearClickedName = true;    // a successful Clicked query clears ClickedName
    bool ClearMouseOverName = false; // a successful MouseOver query clears MouseOverName
    bool AcceptInput = true;         // false: the mouse is ignored
    std::vector<std::unique_ptr<TButton>> Buttons;

    // Sounds from Game.SoundPath + name + ".wav"; empty names load nothing.
    static std::unique_ptr<TMenu> Create(const std::string& mouseOverSound, const std::string& clickSound,
                                         float x, float y, int gap);
    void Init(const std::string& mouseOverSound, const std::string& clickSound, float x, float y, int gap);
    void Kill() override;
    void SetShadow(int on, float sx, float sy, float alpha);
    void ChangeShadow(int on, float sx, float sy, float alpha);
    void SetAlpha(float alpha);
    void ResetShadow(int on, float sx, float sy, float alpha);
    TButton* AddNew(const std::string& image, const std::string& mouseOverImage,
                    const std::string& buttonName, int frameW, int frameH, int frames);
    TButton* DoAddNew(const std::string& image, const std::string& mouseOverImage,
                      const std::string& buttonName, int frameW, int frameH, int frames);
    void IncreaseHeight(const TButton& button);
    TButton* AddQuick(const std::string& image, const std::string& buttonName);
    // AddQuick, plus image + "_disabled" and image + "_down" (200 ms) when those files exist.
    TButton* AddQuickAuto(const std::string& image, const std::string& buttonName);
    void AddPair(const std::string& image1, const std::string& image2, int gap, const std::string& prefix);
    TButton* FindButton(const std::string& name) const;
    void StoreOriginalCoords();
    void SetX(float nx);
    void SetY(float ny);
    void SetPairX(const std::string& name1, const std::string& name2, float nx);
    void ScaleMenu(float sx, float sy);
    void CalcCoords();
    void CalcLeft();
    void CalcTop();
    int CalcWidth();
    int CalcHeight();
    void CentreHoriz();
    void CentreVert();
    void Centre();
    void MakeColumn(int gap);
    void MakeRow(int gap);
    void ClearStates();
    void ClearScale();
    void ClearGlow();
    void ClearMouseClick();
    void ClearMouseOver();
    // Whether the named button was clicked in the last Manage; the answer is given once.
    bool Clicked(const std::string& name);
    bool MouseOver(const std::string& name);
    bool ManageNoSound(TInputSnapshot& input, float offsetX, float offsetY);
    void Precache();
    // One tick; true when the buttons were managed.
    bool Manage(TInputSnapshot& input, float offsetX, float offsetY);
    void Manage(TInputSnapshot& input) override { Manage(input, 0.0f, 0.0f); }
    void Settle(TInputSnapshot& input) override;
    // A menu that takes no input now (a dialog over it, or going out): fixed glows fade
    // and press pictures run out.
    void ManageInactive();
    void ManageScaleOnMO();
    int Draw(float offsetX, float offsetY);
    int Draw() override { return Draw(0.0f, 0.0f); }
};
