#pragma once
// The editor's clickable labels: the band across the top (name, bugs, time, background,
// tile colour, wildcards, coins, the fills, delete, preview, test, screenshot, save, load
// and exit) and the chance column beside the possible-piece slots with its total. It
// makes them, keeps their texts and says which one was clicked.
#include <array>
#include <memory>
#include <string>

#include "editor/InteractiveLabel.h"

class TGameGrid;

// The labels of the top band, in the order they are asked each tick.
enum class EEditorLabel {
    Name,
    Bugs,
    Time,
    Background,
    Tile,
    Wildcard,
    Coin,
    Gunk,
    Food,
    Delete,
    Preview,
    Screenshot,
    Test,
    Save,
    Load,
    Exit,
};
constexpr int EditorLabelCount = 16;

class TEditorLabels {
  public:
    static constexpr int ChanceLabelCount = 11; // ten slots, then the total

    std::array<std::unique_ptr<TInteractiveLabel>, EditorLabelCount> Labels;
    std::array<std::unique_ptr<TInteractiveLabel>, ChanceLabelCount> GemChanceLabels;

    TInteractiveLabel& operator[](EEditorLabel which) { return *Labels[std::size_t(which)]; }
    const TInteractiveLabel& operator[](EEditorLabel which) const { return *Labels[std::size_t(which)]; }
    bool Made() const { return Labels[0] != nullptr; }

    // Every label at its place; the chance column from the slots' top.
    void Create(int possGemsY);
    void Drop();
    void ClearHighlights();
    // The label clicked in this tick, or -1; the pointer highlights the label under it.
    int ManageBand(int mx, int my, bool leftPressed);
    // The chance label (0 to 9) clicked in this tick, or -1.
    int ManageChances(int mx, int my, bool leftPressed);

    // --- the texts ---
    void SetNameLabel(const std::string& name);
    void SetBugsLabel(int bugs);
    void SetTimeLabel(int minutes);
    void SetBackgroundLabel(int background);
    void SetTileLabel(int tileColour);
    void SetWildcardLabel(int wildcards);
    void SetCoinLabel(int coins);
    // v padded to three characters, then "%".
    void SetGemChanceLabel(int index, int value);
    // The total of the ten chance labels as they read, into the total label.
    void CalcGemChanceTotal();

    // The band and the chance column with the editor's own texts between them, in their
    // colours: what the labels do not say (file name, gunk count, size) comes from the caller.
    struct TBandFacts {
        std::string FileName;
        int Gunk = 0;
        int Width = 0, Height = 0;
        int PossGemsY = 0;
    };
    void Draw(const TBandFacts& facts) const;
};
