// The particle picture list: comments, single pictures and strips, repeated numbers.
#include "board/BoardTestSupport.h"
#include "board/GameParticles.h"
#include "platform/DecodeAhead.h"
#include "platform/Image.h"
#include "support/ImageSupport.h"

namespace {

using boardtest::FatalReport;

class ParticleTable : public ::testing::Test {
  protected:
    void SetUp() override {
        // A 16 by 8 picture: one single picture, or a strip of two 8 by 8 frames.
        testsupport::WriteSolidPng(files.folder() + "Particles/spark.png", 16, 8, 0xFFFFFFFFu);
    }
    void TearDown() override { GameParticles.Clear(); }
    std::string List(const std::string& text) { return files.write("Particles/particles.txt", text); }
    std::string Fatal(const std::string& text) {
        try {
            GameParticles.Load(List(text));
        } catch (const FatalReport&) {
            return reports.LastMessage();
        }
        ADD_FAILURE() << "the list was accepted";
        return "";
    }

    boardtest::TempFolder files;
    boardtest::ReportGuard reports;
};

TEST_F(ParticleTable, CommentsSinglePicturesAndStrips) {
    const std::string path = List("REM index, file, w, h, first, frames, length\r\n"
                                  "rem lower case\r\n"
                                  "Rem mixed case\r\n"
                                  "2,spark.png,99,99,7,0,0\r\n"
                                  "45,spark.png,8,8,0,2,300\r\n");
    ASSERT_EQ(GameParticles.Load(path), 0);
    EXPECT_FALSE(reports.Reported());
    EXPECT_EQ(GameParticles.Count, 2);
    // With no frames the size fields are ignored and the picture is loaded whole.
    const TParticleData* single = GameParticles.Get(2);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->Frames, 0);
    EXPECT_EQ(single->Image->w, 16);
    EXPECT_EQ(single->Image->image->frameCount(), 1);
    const TParticleData* strip = GameParticles.Get(45);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Frames, 2);
    EXPECT_EQ(strip->AnimLength, 300);
    EXPECT_EQ(strip->Image->image->frameCount(), 2);
    EXPECT_EQ(strip->Image->w, 8);
    // Numbers not in the list stay empty; numbers outside the table give nothing.
    EXPECT_EQ(GameParticles.Get(3), nullptr);
    EXPECT_EQ(GameParticles.Get(-1), nullptr);
    EXPECT_EQ(GameParticles.Get(100), nullptr);
    EXPECT_EQ(GameParticles.Image(100), nullptr);
}

TEST_F(ParticleTable, ARepeatedNumberReplacesTheEntryAndCountsTwice) {
    ASSERT_EQ(GameParticles.Load(List("7,spark.png,0,0,0,0,100\n7,spark.png,8,8,0,2,250")), 0);
    EXPECT_EQ(GameParticles.Count, 2);
    EXPECT_EQ(GameParticles.Get(7)->AnimLength, 250);
    EXPECT_EQ(GameParticles.Get(7)->Frames, 2);
}

TEST_F(ParticleTable, TheListIsReadWithItsByteOrderMark) {
    ASSERT_EQ(GameParticles.Load(List("\xEF\xBB\xBFREM marked\n9,spark.png,0,0,0,0,0\n")), 0);
    EXPECT_EQ(GameParticles.Count, 1);
    EXPECT_NE(GameParticles.Get(9), nullptr);
    // Loading again starts from an empty table.
    ASSERT_EQ(GameParticles.Load(List("10,spark.png,0,0,0,0,0\n")), 0);
    EXPECT_EQ(GameParticles.Count, 1);
    EXPECT_EQ(GameParticles.Get(9), nullptr);
}

TEST_F(ParticleTable, BadListsAreFatal) {
    EXPECT_NE(
        Fatal("1,spark.png,0,0,0,0,0\n100,spark.png,0,0,0,0,0\n").find("line 2: index 100 is not 0 to 99"),
        std::string::npos);
    EXPECT_NE(Fatal("-1,spark.png,0,0,0,0,0\n").find("line 1: index -1"), std::string::npos);
    // A blank line is no comment: an entry without a picture.
    EXPECT_NE(Fatal("1,spark.png,0,0,0,0,0\n\n2,spark.png,0,0,0,0,0\n").find("line 2: no picture file"),
              std::string::npos);
    EXPECT_NE(Fatal("3,missing.png,0,0,0,0,0\n").find("missing.png"), std::string::npos);
    const std::string absent = files.folder() + "Particles/none.txt";
    EXPECT_THROW(GameParticles.Load(absent), FatalReport);
    EXPECT_EQ(reports.LastMessage(), "Error loading file " + absent + ": No such file or directory");
}

// Strips the pictures cannot hold, numbers near the int range and pictures outside the
// list's folder are refused at their line; a list that lacks a number the game uses is
// cut off. The first frame near 2^31 used to overflow while the error was written.
TEST_F(ParticleTable, SpoiledListsAreRefusedWithLineAndReason) {
    const std::string path = files.folder() + "Particles/particles.txt";
    const struct {
        const char* list;
        std::string expected;
    } cases[] = {
        {"45,spark.png,8,8,2147483647,2,300\n", "Particle list " + path + ", line 1: a strip needs"},
        {"45,spark.png,8,8,2147483646,1,300\n", "line 1: a strip needs"},
        {"45,spark.png,0,8,0,2,300\n", "line 1: a strip needs a frame size"},
        {"REM x\n45,spark.png,8,8,0,-1,300\n", "line 2: frame count -1"},
        {"45,spark.png,8,8,0,2,-300\n", "line 1: run length -300 ms"},
        {"45,../spark.png,0,0,0,0,0\n",
         "line 1: the picture \"../spark.png\" lies outside the list's folder"},
        {"45,/etc/spark.png,0,0,0,0,0\n", "lies outside the list's folder"},
        {"45,spark.png,8,8,0,5,300\n", "Error loading anim bitmap"},
    };
    for (const auto& c : cases) {
        const std::string message = Fatal(c.list);
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.list << ": " << message;
    }
    List("1,spark.png,0,0,0,0,0\n2,spark.png,0,0,0,0,0\n");
    EXPECT_THROW(GameParticles.Load(path, {1, 2, 4}), FatalReport);
    EXPECT_EQ(reports.LastMessage(), "Particle list " + path + ": picture number 4 is missing");
    List("");
    EXPECT_THROW(GameParticles.Load(path, {1}), FatalReport);
    EXPECT_EQ(reports.LastMessage(), "Particle list " + path + ": picture number 1 is missing");
    List("1,spark.png,0,0,0,0,0\n2,spark.png,0,0,0,0,0\n4,spark.png,0,0,0,0,0");
    EXPECT_EQ(GameParticles.Load(path, {1, 2, 4}), 0);
}

// The loading has the list's pictures decoded on its workers: each one the list names, in
// its order, is asked for by the load that follows. A list the load would refuse queues nothing.
TEST_F(ParticleTable, ThePicturesOfTheListAreDecodedAheadForTheLoad) {
    testsupport::WriteSolidPng(files.folder() + "Particles/glow.png", 8, 8, 0x80FF80FFu);
    plat::DecodeAhead& ahead = plat::decodeAhead();
    const std::string path =
        List("REM two pictures, one a strip\n3,glow.png,0,0,0,0,0\n45,spark.png,8,8,0,2,300\n");
    const plat::DecodeAhead::Counts before = ahead.counts();
    TGameParticles::DecodePicturesAhead(path);
    EXPECT_EQ(ahead.counts().queued - before.queued, 2);
    ASSERT_EQ(GameParticles.Load(path), 0);
    EXPECT_EQ(ahead.counts().asked - before.asked, 2);
    ASSERT_TRUE(GameParticles.Image(45) && GameParticles.Image(45)->image);
    EXPECT_EQ(GameParticles.Image(45)->image->frameCount(), 2);
    EXPECT_EQ(GameParticles.Image(3)->image->readPixel(0, 4, 4), 0x80FF80FFu);
    ahead.stop();

    const plat::DecodeAhead::Counts spoiled = ahead.counts();
    TGameParticles::DecodePicturesAhead(List("45,../spark.png,0,0,0,0,0\n"));
    TGameParticles::DecodePicturesAhead(files.folder() + "Particles/none.txt");
    EXPECT_EQ(ahead.counts().queued, spoiled.queued);
}

} // namespace
