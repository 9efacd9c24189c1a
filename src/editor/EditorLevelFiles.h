#pragma once
// What the editor's save, load and test-play actions call: the checks before a save or
// a test play, the layout writer, the loader and the test play itself. The editor owns
// this interface; the level-file part of the editor fills it when the editor is made.
#include <string>

class IEditorLevelFiles {
  public:
    virtual ~IEditorLevelFiles() = default;
    // The checks; with `prompt` and no warning the save-name prompt opens. True when the
    // level passed with no warning.
    virtual bool StartSave(bool prompt) = 0;
    // Writes the layout under `name` (empty: the editor's FileName).
    virtual void SaveLevel(const std::string& name) = 0;
    // Loads the editor's FileName when its layout exists; otherwise reports it and gives
    // the editor back the old number and name.
    virtual void LoadLevelWrapper(int oldNumber, const std::string& oldName) = 0;
    // The checks, then the test play.
    virtual void TestLevel() = 0;
    // Saves the test layout and leaves for the game screen.
    virtual void TestLevelPart2() = 0;
    // Back from a test play: the tested level on the board again under its old name.
    virtual void ReturnFromTestPlay() = 0;
};
