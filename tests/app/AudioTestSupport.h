#pragma once
// Shared set-up of the sound and loading-screen tests: a fresh game object on the
// headless backend, settings and error log in a scratch folder, fatal reports
// turned into exceptions, and sounds made in memory or written as WAV files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/ErrorReport.h"
#include "app/Game.h"
#include "app/IniFile.h"
#include "app/Input.h"
#include "platform/Backend.h"
#include "support/ReportSupport.h"
#include "support/ScratchDir.h"

// A fatal report, caught by the test instead of ending the program.
using FatalReport = testsupport::TProcessExit;

// A mono sound of `ms` milliseconds at a constant level.
inline plat::SoundPtr ToneSound(double ms, std::int16_t level = 16000) {
    auto s = std::make_shared<plat::Sound>();
    s->rate = plat::kMixRate;
    s->channels = 1;
    s->samples.assign(std::size_t(ms * plat::kMixRate / 1000.0), level);
    return s;
}

// Writes a 16-bit mono PCM WAV file of `ms` milliseconds.
inline void WriteWav(const std::filesystem::path& path, double ms, std::int16_t level = 16000) {
    std::filesystem::create_directories(path.parent_path());
    const std::uint32_t frames = std::uint32_t(ms * 22050 / 1000.0);
    const std::uint32_t dataBytes = frames * 2;
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&f](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&f](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + dataBytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i)
        u16(std::uint16_t(level));
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto hb = plat::createHeadlessBackend();
        headless = hb.get();
        plat::setBackend(std::move(hb));
        SetErrorLogFolder(scratch.string() + "/");
        ErrorBoxEnabled = 0;
        ExitProcessHandler = testsupport::ThrowProcessExit;
        ResetGame();
    }

    // A fresh game object whose settings go to the scratch folder.
    virtual void ResetGame() {
        Game.Reset();
        Game.SubPath = scratch.string() + "/";
        Game.Settings.Ini.FileName = (scratch / "settings").string();
        Game.FixedRateLogic.Init();
        Delta = 1.0f;
        FlushInput();
    }

    void TearDown() override {
        Game.Kill();
        std::filesystem::remove_all(scratch);
    }

    plat::Mixer& mixer() { return plat::backend().mixer(); }

    // The loudest output sample over the next few milliseconds, as a fraction of full scale.
    float Peak(int frames = 64) {
        std::vector<std::int16_t> buf(std::size_t(frames) * 2);
        mixer().render(buf.data(), frames);
        int peak = 0;
        for (std::int16_t v : buf)
            peak = std::max(peak, std::abs(int(v)));
        return float(peak) / 32767.0f;
    }

    bool SettingsWritten() const { return std::filesystem::exists(scratch / "settings.ini"); }
    bool ChangeMarked() const { return std::filesystem::exists(scratch / "inichanged.dat"); }

    plat::HeadlessBackend* headless = nullptr;
    testsupport::TScratchDir scratchDir;
    std::filesystem::path scratch = scratchDir.path();
};
