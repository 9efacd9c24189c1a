/*
 * Provides random numbers, rounding, image helpers and system queries as free functions.
 * RandomRange and the uniform generator keep separate file-level states, so seeding or drawing
 * from one never shifts the other's sequence.
 */
#include "app/Framework.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "app/ErrorReport.h"
#include "app/Input.h"
#include "platform/Backend.h"
#include "platform/System.h"

namespace {

bool frameworkStarted = false;
std::uint32_t randomState = 1;
TUniformGenerator uniform(5489u);

} // namespace

int InitFramework() {
    // Repeated calls return here, so the input tables are not reset again.
    if (frameworkStarted) return 0;
    frameworkStarted = true;
    ResetInputTables();
    return 0;
}

// The state wraps modulo 2^32 and bits 16 to 30 give the result. From state 1, r is 16838, so
// RandomRange(1, 6) returns 1 + 16838 % 6 = 3. An empty range still advances the state.
int RandomRange(int lo, int hi) {
    randomState = randomState * 1103515245u + 12345u;
    int r = int((randomState / 65536u) % 32768u);
    int span = hi - lo + 1;
    if (span <= 0) return lo;
    return lo + r % span;
}

void SeedRandomRange(int seed) {
    randomState = std::uint32_t(seed);
}

void SeedUniformGenerator(unsigned seed) {
    uniform.Seed(seed);
}

int UniformRandInt(int lo, int hi) {
    return uniform.Int(lo, hi);
}

float UniformRandFloat(float lo, float hi) {
    return uniform.Float(lo, hi);
}

int TUniformGenerator::Int(int lo, int hi) {
    // The distribution requires lo <= hi; returning early also leaves the engine unadvanced.
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

float TUniformGenerator::Float(float lo, float hi) {
    // Written as a negation so that a NaN bound also returns lo.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(engine_);
}

// Halves go upwards: 2.5 gives 3 and -2.5 gives -2.
int RoundToInt(float x) {
    return int(std::floor(x + 0.5f));
}

// Gives NaN when b is larger than a in magnitude.
float SqrtDiffOfSquares(float a, float b) {
    return std::sqrt(a * a - b * b);
}

// 5 gives 8, 8 stays 8, and anything below 2 gives 1. Above 2^30 the doubling would overflow int.
int PowerOfTwoAtLeast(int n) {
    int p = 1;
    while (p < n)
        p *= 2;
    return p;
}

plat::ImagePtr CopyImage(const plat::Image& image) {
    return image.copy();
}

void PrecacheImage(const plat::Image& image) {
    if (plat::hasBackend()) plat::backend().renderer().precache(image);
}

void DrawImageArea(const plat::Image& image, float x, float y, float ax, float ay, float aw, float ah,
                   int frame) {
    if (!plat::hasBackend()) return;
    float right = ax + aw, bottom = ay + ah;
    // In a 64-wide image, ax 48 with aw 32 reaches 80, so aw shrinks by 16 to 16. The drawn size
    // shrinks equally, so nothing is stretched.
    if (right > float(image.width())) {
        aw -= right - float(image.width());
        right = float(image.width());
    }
    if (bottom > float(image.height())) {
        ah -= bottom - float(image.height());
        bottom = float(image.height());
    }
    // An area starting at or beyond the right or bottom edge has nothing left after clipping.
    if (aw <= 0 || ah <= 0) return;
    plat::backend().renderer().drawImageRect(image, x, y, aw, ah, ax, ay, aw, ah, frame);
}

std::string GetSpecialFolderPath(int folder) {
    if (folder != CSIDL_COMMON_APPDATA) return "";
    // The per-user data home takes the place of the machine-wide folder; with no home
    // folder at all the game cannot keep the player's files anywhere and says so.
    std::string error;
    const std::string base = plat::userDataHome(error);
    if (base.empty()) ReportError(error + ".", 1);
    return base + "/";
}

std::string GetOSVersionName() {
    return plat::osName();
}

std::string ApplicationTitleText = "Ferrow Nib";

void RuntimeError(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    // Like every fatal report: scripts and launchers see the failure.
    ExitProgram(1);
}
