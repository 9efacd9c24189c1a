// Image bank keys, the extension rule, replacement, sizes and missing names.
#include "SpineFixture.h"

#include <filesystem>

#include "app/ErrorReport.h"
#include "app/ImageBank.h"
#include "app/Resources.h"
#include "support/ImageSupport.h"

namespace {

// A grey picture of the size given.
void writePng(const std::string& path, int w, int h) {
    // All four bytes of the colour are equal, so the order of the channels makes no difference.
    testsupport::WriteSolidPng(path, w, h, 0xC8C8C8C8u);
}

// The read error is not looked at: when no lines come back the result is "", which matches none of
// the messages expected below.
std::string lastLogLine(const std::string& folder) {
    std::vector<std::string> lines;
    std::string error;
    plat::readLines(folder + "/ErrorLog.txt", lines, error);
    return lines.empty() ? "" : lines.back();
}

// A dot counts only after the last slash or backslash, so "sub.dir/pic" has no extension. Of
// several dots the last one decides, and the case is kept.
TEST(FileExtensionTest, IsTheTextAfterTheLastDotOfTheName) {
    struct Case {
        const char* file;
        const char* ext;
    };
    for (const Case& c : {Case{"pic", ""}, Case{"pic.png", "png"}, Case{"photo.JPG", "JPG"},
                          Case{"sub.dir/pic", ""}, Case{"a.b.c", "c"}, Case{"sub.dir\\pic", ""}})
        EXPECT_EQ(FileExtension(c.file), c.ext) << c.file;
}

TEST_F(SpineTest, BankFindsPicturesByUpperCasedStemOrKey) {
    writePng(tempDir + "/gfx/Button_OK.png", 45, 20);
    writePng(tempDir + "/gfx/other.dir/logo.png", 10, 10);
    TImageBank bank;
    // Given without a closing slash, which SetPath adds; the names passed to Load are put directly
    // after it.
    bank.SetPath(tempDir + "/gfx");
    EXPECT_EQ(bank.Path.back(), '/');

    bank.Load("Button_OK", "", -1, 1); // no extension: ".png"
    TGameImagePtr img = bank.Find("button_ok");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->name, "BUTTON_OK");
    EXPECT_EQ(img->w, 45);
    // Half of 45 is taken in whole numbers, giving 22 and not 22.5.
    EXPECT_FLOAT_EQ(img->w2, 22.0f);
    EXPECT_EQ(img->midhandled, 1);
    // The handle lies at half the width because the last argument of Load was 1; the second
    // picture is loaded with 0 and keeps its handle at 0.
    EXPECT_FLOAT_EQ(img->image->handleX, 22.0f);

    bank.Load("other.dir/logo", "Brand", -1, 0); // a dot in the folder is no extension
    EXPECT_TRUE(bank.Find("BRAND"));
    EXPECT_FALSE(bank.FindTImage("logo")) << "a keyed picture is not found by its stem";
    EXPECT_EQ(bank.FindTImage("brand")->handleX, 0.0f);
}

// The key is the stem alone, without the folder, so both files become "PIC" and the later one, 30
// wide, takes the place of the first. Pictures of the same name from two folders need keys of
// their own.
TEST_F(SpineTest, SameStemFromAnotherFolderReplacesTheFirst) {
    writePng(tempDir + "/a/pic.png", 10, 10);
    writePng(tempDir + "/b/pic.png", 30, 10);
    TImageBank bank;
    bank.SetPath(tempDir);
    bank.Load("a/pic.png", "", -1, 0);
    bank.Load("b/pic.png", "", -1, 0);
    EXPECT_EQ(bank.size(), 1u);
    EXPECT_EQ(bank.Find("PIC")->w, 30);
}

TEST_F(SpineTest, BankMemoryIsCountedInKilobytes) {
    writePng(tempDir + "/big.png", 100, 100);
    writePng(tempDir + "/sheet.png", 128, 128);
    TImageBank bank;
    bank.SetPath(tempDir);
    bank.Load("big", "", -1, 0);
    bank.LoadAnim("sheet", 64, 64, 0, 4, -1, 1);
    EXPECT_EQ(bank.Find("sheet")->image->frameCount(), 4);
    // Four bytes a pixel: 100 * 100 * 4 = 40000 and 128 * 128 * 4 = 65536, together 103 whole
    // kilobytes.
    EXPECT_EQ(bank.CalcRAM(), (40000 + 65536) / 1024);
    // Here the sides of 100 count as 128, the next power of two, so both pictures take 65536 bytes
    // and the sum is 128 kilobytes.
    EXPECT_EQ(bank.CalcVRAM(), (128 * 128 * 4 + 65536) / 1024);
}

TEST_F(SpineTest, MissingNamesAndFilesAreFatalReports) {
    TImageBank bank;
    bank.SetPath(tempDir);
    // Find reports a missing name as fatal, while FindTImage returns null and leaves the decision
    // to its caller. The report shows the name in capitals, as it is looked up.
    EXPECT_THROW(bank.Find("nothing"), ProcessExit);
    EXPECT_EQ(lastLogLine(tempDir), "Image 'NOTHING' was Not found in the ImageBank");
    EXPECT_EQ(bank.FindTImage("nothing"), nullptr);

    EXPECT_THROW(bank.Load("absent", "", -1, 0), ProcessExit);
    EXPECT_EQ(lastLogLine(tempDir),
              "Error loading bitmap " + tempDir + "/absent.png: No such file or directory");

    // 64 / 32 gives two columns and two rows, so 4 cells, one fewer than the 5 asked for.
    writePng(tempDir + "/small.png", 64, 64);
    EXPECT_THROW(bank.LoadAnim("small", 32, 32, 0, 5, -1, 0), ProcessExit) << "fewer cells than asked for";
    EXPECT_EQ(lastLogLine(tempDir),
              "Error loading anim bitmap " + tempDir +
                  "/small.png: picture of 64x64 holds 4 cells of 32x32, fewer than the 5 needed");
}

// The resources' banks: made empty at the folders given, made anew in place of the old
// ones, gone with DropBanks; a picture is found or null without a report.
TEST_F(SpineTest, ResourcesMakeAndDropTheirBanks) {
    writePng(tempDir + "/gfx/cursor.png", 8, 8);
    TResources resources;
    EXPECT_EQ(resources.ImageOrNull("cursor"), nullptr) << "no bank yet";
    resources.MakeBanks(tempDir + "/gfx", tempDir + "/sfx");
    // An ASSERT, because the lines below go through this pointer.
    ASSERT_NE(resources.ImageBank, nullptr);
    ASSERT_NE(resources.SoundBank, nullptr);
    EXPECT_EQ(resources.ImageBank->Path, tempDir + "/gfx/");
    EXPECT_EQ(resources.SoundBank->Path, tempDir + "/sfx/");
    EXPECT_EQ(resources.ImageOrNull("cursor"), nullptr) << "nothing loaded";
    resources.ImageBank->Load("cursor", "", -1, 0);
    EXPECT_NE(resources.ImageOrNull("CURSOR"), nullptr);

    resources.MakeBanks(tempDir + "/other", tempDir + "/sfx");
    EXPECT_EQ(resources.ImageBank->Path, tempDir + "/other/");
    EXPECT_EQ(resources.ImageOrNull("cursor"), nullptr) << "a new bank starts empty";

    resources.DropBanks();
    EXPECT_EQ(resources.ImageBank, nullptr);
    EXPECT_EQ(resources.SoundBank, nullptr);
}

// The text table's entry, or the fallback while no table is read.
TEST_F(SpineTest, ResourcesTextFallsBackWithoutATable) {
    TResources resources;
    EXPECT_EQ(resources.Text("Button OK", "OK"), "OK");
    resources.GameText = std::make_shared<TGameText>();
    TFileError error;
    ASSERT_TRUE(resources.GameText->Parse("[TEXT]\nButton OK\nFine\n", error));
    EXPECT_EQ(resources.Text("Button OK", "OK"), "Fine");
    // Once a table is there the fallback is no longer used: a missing key gives "" and not "x".
    EXPECT_EQ(resources.Text("Absent", "x"), "");
    resources.GameText.reset();
}

} // namespace
