#pragma once
// The editor screen's save, load and test play: the checks with their messages, the
// layout written (asking before it replaces one, reporting a write that failed) and read
// back onto the screen, and the test play on the game screen, from which every way out
// leads back here.
#include <string>

#include "editor/EditorLevel.h"
#include "editor/EditorLevelFiles.h"
#include "editor/EditorLoading.h"
#include "editor/EditorTestPlay.h"

class TEditorScreen;

class TEditorFiles : public IEditorLevelFiles {
  public:
    explicit TEditorFiles(TEditorScreen& editor) : editor_(editor) {}

    bool StartSave(bool prompt) override;
    void SaveLevel(const std::string& name) override;
    void LoadLevelWrapper(int oldNumber, const std::string& oldName) override;
    void TestLevel() override;
    void TestLevelPart2() override;
    void ReturnFromTestPlay() override;

  private:
    // The screen's bookkeeping as the writer and the loader take it, and back.
    TEditorLevel Level() const;
    void Keep(const TEditorLevel& level);
    // The loaded layout on the screen (labels, chances, background, banned cells), or
    // why it did not load.
    void ShowLoaded(const TLayoutLoad& loaded);
    void Write(const std::string& name);
    void ShowError(const std::string& message);

    TEditorScreen& editor_;
    TTestPlay testPlay_;
};
