// The editor screen's save and load through its level files: a save over an existing
// layout asks first, a write that fails is shown, a layout that is not there changes
// nothing.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/EditorFiles.h"
#include "editor/EditorFixture.h"
#include "editor/LayoutWriter.h"

namespace {

// The base set-up comes first, because it makes the editor that TEditorFiles is bound to. The
// Layouts folder is made here since a save does not create it.
class EditorFilesTest : public editortest::EditorTest {
  protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The question's buttons, plain blocks of their size.
        for (const char* n : {"Yes", "YesMO", "Yes_down", "No", "NoMO", "No_down"})
            testsupport::WriteSolidPng(Game.MenuPath + n + ".png", 130, 44, 0xffffffff);
        files = std::make_unique<TEditorFiles>(*editor);
        editor->LevelFiles = files.get();
        std::filesystem::create_directories(Layouts());
    }
    void TearDown() override {
        // The editor outlives the files object and is still used in the base tear-down, so its
        // plain pointer is cleared before the object goes. The test for null covers a set-up that
        // stopped before the editor was made.
        if (editor) editor->LevelFiles = nullptr;
        files.reset();
        EditorTest::TearDown();
    }
    static std::filesystem::path Layouts() { return std::filesystem::path(Game.LevelsPath) / "Layouts"; }
    // Binary, so that line breaks are compared as they were written. A file that cannot be opened
    // reads as an empty string.
    static std::string Read(const std::string& name) {
        std::ifstream in(Layouts() / (name + ".txt"), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Empty when no prompt is up, so comparing with "" also checks that no message is shown.
    std::string Message() const {
        return editor->PromptOK && editor->PromptOK->Caption ? editor->PromptOK->Caption->Text : "";
    }
    std::unique_ptr<TEditorFiles> files;
};

constexpr int kKeyY = 89, kKeyN = 78;

// The file is Mine.txt and the name typed is mine: the search for an existing layout ignores case,
// and the answer Yes writes into the file it found.
TEST_F(EditorFilesTest, ASaveOverAnExistingLayoutAsksFirst) {
    Drag({{4, 3}, {5, 3}, {6, 3}});
    std::ofstream(Layouts() / "Mine.txt", std::ios::binary) << "old";
    editor->FileName = "mine";
    // An empty argument saves under editor->FileName; a name given, as with "Fresh" below, is used
    // instead.
    editor->SaveLevel("");
    ASSERT_NE(editor->Question, nullptr);
    EXPECT_EQ(editor->Question->Caption->Text, "Level \"mine\" exists already. Save over it?");
    EXPECT_EQ(Read("Mine"), "old");
    Key(kKeyN);
    EXPECT_EQ(editor->Question, nullptr);
    EXPECT_EQ(Read("Mine"), "old") << "No keeps the old layout";

    editor->SaveLevel("");
    Key(kKeyY);
    EXPECT_EQ(editor->Question, nullptr);
    EXPECT_EQ(Read("Mine"), LayoutText(Grid(), editor->EditedLevel()))
        << "Yes replaces it, in its own letters";
    EXPECT_FALSE(std::filesystem::exists(Layouts() / "mine.txt"));

    editor->SaveLevel("Fresh");
    EXPECT_EQ(editor->Question, nullptr) << "a new name is written at once";
    EXPECT_EQ(Read("Fresh"), LayoutText(Grid(), editor->EditedLevel()));
    EXPECT_EQ(Message(), "");
}

TEST_F(EditorFilesTest, AFailedSaveIsShownAndNothingIsWritten) {
    std::filesystem::remove_all(Layouts());
    editor->SaveLevel("lost");
    // rfind from position 0 makes this a test of the beginning only, as the reason after the colon
    // is left open.
    EXPECT_EQ(Message().rfind("Error: Level \"lost\" could not be saved: ", 0), 0u) << Message();
    EXPECT_FALSE(std::filesystem::exists(Layouts()));
}

TEST_F(EditorFilesTest, ALayoutThatIsNotThereIsShownAndTheNamesStay) {
    Drag({{4, 3}, {5, 3}});
    const std::vector<std::string> painted = Level(8, 5);
    editor->FileName = "nowhere";
    // The wanted name has to be in FileName already; the second argument is the name put back when
    // the load fails.
    editor->LoadLevelWrapper(0, "before");
    EXPECT_EQ(Message(), "Level \"nowhere\" does not exist!");
    EXPECT_EQ(editor->FileName, "before");
    EXPECT_EQ(Level(8, 5), painted);
}

TEST_F(EditorFilesTest, ASavedLevelIsLoadedBackOntoTheScreen) {
    Drag({{4, 3}, {5, 3}, {6, 3}, {6, 4}});
    const std::vector<std::string> painted = Level(8, 5);
    editor->TimeLimit = 3;
    editor->SaveLevel("round");
    editor->DeleteAll();
    // Board and time limit are both changed after the save, so the 3 and the painted cells below
    // can only come from the file.
    editor->TimeLimit = 5;
    editor->FileName = "round";
    editor->LoadLevelWrapper(0, "");
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Level(8, 5), painted);
    EXPECT_EQ(editor->TimeLimit, 3);
    EXPECT_EQ(editor->FileName, "round");
}

} // namespace
