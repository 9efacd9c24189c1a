// Image bank keys, the extension rule, replacement, sizes and missing names.
#include "SpineFixture.h"

#include <filesystem>

#include "app/ErrorReport.h"
#include "app/ImageBank.h"
#include "support/ImageSupport.h"

namespace {

// A grey picture of the size given.
void writePng(const std::string& path, int w, int h) {
    testsupport::WriteSolidPng(path, w, h, 0xC8C8C8C8u);
}

std::string lastLogLine(const std::string& folder) {
    std::vector<std::string> lines;
    std::string error;
    plat::readLines(folder + "/ErrorLog.txt", lines, error);
    return lines.empty() ? "" : lines.back();
}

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
    bank.SetPath(tempDir + "/gfx");
    EXPECT_EQ(bank.Path.back(), '/');

    bank.Load("Button_OK", "", -1, 1); // no extension: ".png"
    TGameImagePtr img = bank.Find("button_ok");
    ASSERT_TRUE(img);
    EXPECT_EQ(img->name, "BUTTON_OK");
    EXPECT_EQ(img->w, 45);
    EXPECT_FLOAT_EQ(img->w2, 22.0f);
    EXPECT_EQ(img->midhandled, 1);
    EXPECT_FLOAT_EQ(img->image->handleX, 22.0f);

    bank.Load("other.dir/logo", "Brand", -1, 0); // a dot in the folder is no extension
    EXPECT_TRUE(bank.Find("BRAND"));
    EXPECT_FALSE(bank.FindTImage("logo")) << "a keyed picture is not found by its stem";
    EXPECT_EQ(bank.FindTImage("brand")->handleX, 0.0f);
}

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
    EXPECT_EQ(bank.CalcRAM(), (40000 + 65536) / 1024);
    EXPECT_EQ(bank.CalcVRAM(), (128 * 128 * 4 + 65536) / 1024);
}

TEST_F(SpineTest, MissingNamesAndFilesAreFatalReports) {
    TImageBank bank;
    bank.SetPath(tempDir);
    EXPECT_THROW(bank.Find("nothing"), ProcessExit);
    EXPECT_EQ(lastLogLine(tempDir), "Image 'NOTHING' was Not found in the ImageBank");
    EXPECT_EQ(bank.FindTImage("nothing"), nullptr);

    EXPECT_THROW(bank.Load("absent", "", -1, 0), ProcessExit);
    EXPECT_EQ(lastLogLine(tempDir),
              "Error loading bitmap " + tempDir + "/absent.png: No such file or directory");

    writePng(tempDir + "/small.png", 64, 64);
    EXPECT_THROW(bank.LoadAnim("small", 32, 32, 0, 5, -1, 0), ProcessExit) << "fewer cells than asked for";
    EXPECT_EQ(lastLogLine(tempDir),
              "Error loading anim bitmap " + tempDir +
                  "/small.png: picture of 64x64 holds 4 cells of 32x32, fewer than the 5 needed");
}

} // namespace
