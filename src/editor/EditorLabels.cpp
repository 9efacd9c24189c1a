/*
 * Makes, words, hit-tests and draws the editor's two groups of labels, the top band and the chance
 * column. Create must run before the band's setters, which reach their label without a null check;
 * the chance setter, the hit tests and Draw cope with labels that are not there. The chance
 * labels' texts also serve as data: the total is summed from what they read.
 */
#include "editor/EditorLabels.h"

#include "app/IniFile.h"
#include "platform/Backend.h"
#include "platform/Renderer.h"

namespace {

struct TPlace {
    int x, y;
    const char* text; // fixed text; null where a setter writes it
};

// The load label stands right after "Save (F2)/".
int LoadLabelX() {
    // 127 is the x of the Save label in Create, and Draw puts the "/" from the same start, so the
    // three must move together.
    return 127 + plat::Renderer::textWidth("Save (F2)/");
}

// Leaves the renderer white, so text drawn straight after this is white unless the colour is set
// again. Draw relies on that for its "/" and "Move" texts.
void DrawIn(const TInteractiveLabel& label, int r, int g, int b) {
    if (!plat::hasBackend()) return;
    plat::Renderer& out = plat::backend().renderer();
    out.setColor(r, g, b);
    label.Draw();
    out.setColor(255, 255, 255);
}

} // namespace

void TEditorLabels::Create(int possGemsY) {
    // Entries follow the order of EEditorLabel, not their place on the screen, because the index
    // is the label's identity. Screenshot thus comes before Test although it stands lower;
    // swapping two rows would swap what their clicks do.
    const std::array<TPlace, EditorLabelCount> places = {{
        {2, 2, nullptr},
        {2, 50, nullptr},
        {127, 18, nullptr},
        {302, 2, nullptr},
        {302, 18, nullptr},
        {302, 34, nullptr},
        {302, 50, nullptr},
        {477, 2, "Gunk Fill  (F8)"},
        {477, 18, "Food Fill  (F9)"},
        {477, 34, "Delete All (Del)"},
        {652, 2, "Preview    (F10)"},
        {652, 34, "Screenshot (F12)"},
        {652, 18, "Test       (F11)"},
        {127, 34, "Save (F2)"},
        {LoadLabelX(), 34, "Load (F3)"},
        {127, 50, "Exit (Esc)"},
    }};
    for (std::size_t i = 0; i < places.size(); ++i) {
        Labels[i] = TInteractiveLabel::Create(places[i].x, places[i].y);
        if (places[i].text) Labels[i]->Text = places[i].text;
    }
    for (int i = 0; i < ChanceLabelCount; ++i) {
        // Rows are 24 apart: with the slots' top at 100, the first chance stands at 106 and the
        // total, index 10, at 346.
        GemChanceLabels[std::size_t(i)] = TInteractiveLabel::Create(43, possGemsY + 6 + 24 * i);
        SetGemChanceLabel(i, 0);
    }
}

void TEditorLabels::Drop() {
    for (auto& l : Labels)
        l.reset();
    for (auto& l : GemChanceLabels)
        l.reset();
}

void TEditorLabels::ClearHighlights() {
    for (auto& l : Labels)
        if (l) l->Highlighted = 0;
    for (auto& l : GemChanceLabels)
        if (l) l->Highlighted = 0;
}

int TEditorLabels::ManageBand(int mx, int my, bool leftPressed) {
    int clicked = -1;
    // Manage comes before the `clicked < 0` test, so each label is still asked after a hit and can
    // update its highlight. If two report a click, the first in enum order wins.
    for (std::size_t i = 0; i < Labels.size(); ++i)
        if (Labels[i] && Labels[i]->Manage(mx, my, leftPressed) && clicked < 0) clicked = int(i);
    return clicked;
}

int TEditorLabels::ManageChances(int mx, int my, bool leftPressed) {
    int clicked = -1;
    // Stops before the last label: the total is never managed, so it neither highlights nor counts
    // as a click.
    for (int i = 0; i < ChanceLabelCount - 1; ++i)
        if (GemChanceLabels[std::size_t(i)] && GemChanceLabels[std::size_t(i)]->Manage(mx, my, leftPressed) &&
            clicked < 0)
            clicked = i;
    return clicked;
}

void TEditorLabels::SetNameLabel(const std::string& name) {
    (*this)[EEditorLabel::Name].Text = "Name = " + name;
}
void TEditorLabels::SetBugsLabel(int bugs) {
    (*this)[EEditorLabel::Bugs].Text = "Bugs = " + std::to_string(bugs) + " (-+)";
}
void TEditorLabels::SetTimeLabel(int minutes) {
    (*this)[EEditorLabel::Time].Text = "Time = " + std::to_string(minutes) + " mins  (F1)";
}
void TEditorLabels::SetBackgroundLabel(int background) {
    (*this)[EEditorLabel::Background].Text = "Background (F4) = " + std::to_string(background);
}
void TEditorLabels::SetTileLabel(int tileColour) {
    (*this)[EEditorLabel::Tile].Text = "Tile Col.  (F5) = " + std::to_string(tileColour);
}
void TEditorLabels::SetWildcardLabel(int wildcards) {
    (*this)[EEditorLabel::Wildcard].Text = "Wildcards  (F6) = " + std::to_string(wildcards);
}
void TEditorLabels::SetCoinLabel(int coins) {
    (*this)[EEditorLabel::Coin].Text = "Coins      (F7) = " + std::to_string(coins);
}

void TEditorLabels::SetGemChanceLabel(int index, int value) {
    // A bad index or a missing label is ignored, so calls before Create or after Drop have no
    // effect.
    if (index < 0 || index >= ChanceLabelCount || !GemChanceLabels[std::size_t(index)]) return;
    std::string text = std::to_string(value);
    // 5 reads "  5%" and 100 reads "100%"; longer numbers are left whole. The size test is needed
    // because the subtraction is unsigned and would wrap.
    if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
    GemChanceLabels[std::size_t(index)]->Text = text + "%";
}

void TEditorLabels::CalcGemChanceTotal() {
    int sum = 0;
    for (int i = 0; i < ChanceLabelCount - 1; ++i) {
        if (!GemChanceLabels[std::size_t(i)]) continue;
        const std::string& text = GemChanceLabels[std::size_t(i)]->Text;
        // Only the final "%" is cut off, so "  5%" is read as "  5" and the reader has to accept
        // the padding.
        sum += ReadLenientInt(text.empty() ? text : text.substr(0, text.size() - 1));
    }
    // The total's own label is left out of the sum, so repeated calls do not add the old total.
    SetGemChanceLabel(ChanceLabelCount - 1, sum);
}

void TEditorLabels::Draw(const TBandFacts& facts) const {
    if (!plat::hasBackend() || !Made()) return;
    plat::Renderer& r = plat::backend().renderer();
    DrawIn((*this)[EEditorLabel::Name], 0, 255, 0);
    // Green again, since DrawIn has just reset the colour to white.
    r.setColor(0, 255, 0);
    // Cut to eight characters to fit the band: "holiday-level" shows as "holiday-".
    r.drawText("File = " + facts.FileName.substr(0, 8), 2.0f, 18.0f);
    r.drawText("Gunk = " + std::to_string(facts.Gunk), 2.0f, 34.0f);
    DrawIn((*this)[EEditorLabel::Bugs], 0, 255, 0);
    for (EEditorLabel l : {EEditorLabel::Time, EEditorLabel::Save, EEditorLabel::Load, EEditorLabel::Exit})
        DrawIn((*this)[l], 255, 255, 255);
    r.drawText("/", float(127 + plat::Renderer::textWidth("Save (F2)")), 34.0f);
    for (EEditorLabel l : {EEditorLabel::Background, EEditorLabel::Tile, EEditorLabel::Wildcard,
                           EEditorLabel::Coin, EEditorLabel::Gunk, EEditorLabel::Food, EEditorLabel::Delete})
        DrawIn((*this)[l], 255, 255, 255);
    r.drawText("Move (Cursor Keys)", 477.0f, 50.0f);
    for (EEditorLabel l : {EEditorLabel::Preview, EEditorLabel::Screenshot, EEditorLabel::Test})
        DrawIn((*this)[l], 255, 255, 255);
    r.setColor(0, 255, 0);
    r.drawText("Size = " + std::to_string(facts.Width) + "," + std::to_string(facts.Height), 652.0f, 50.0f);
    r.setColor(255, 255, 255);
    for (int i = 0; i < ChanceLabelCount - 1; ++i)
        if (GemChanceLabels[std::size_t(i)]) DrawIn(*GemChanceLabels[std::size_t(i)], 255, 255, 255);
    r.setColor(255, 255, 150);
    // 246 is 6 + 24 * 10, the offset of the total's row in Create; change both together.
    r.drawText("Tot.", 10.0f, float(facts.PossGemsY + 246));
    if (GemChanceLabels[ChanceLabelCount - 1]) DrawIn(*GemChanceLabels[ChanceLabelCount - 1], 255, 255, 150);
    r.setColor(255, 255, 255);
}
