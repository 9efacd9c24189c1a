#pragma once
// Framework start-up and the small system services the rest of the game calls:
// the two random sources, rounding, image helpers and questions to the system.
#include <random>
#include <string>

#include "platform/Image.h"

// The common application-data folder, the only special folder the game asks for.
constexpr int CSIDL_COMMON_APPDATA = 0x23;

int InitFramework();

// lo + (r mod (hi - lo + 1)) with r from our own 15-bit generator (0..32767).
int RandomRange(int lo, int hi);
void SeedRandomRange(int seed);
// The uniform generator: an integer in a closed range, or a real number in a range.
void SeedUniformGenerator(unsigned seed);
int UniformRandInt(int lo, int hi);
float UniformRandFloat(float lo, float hi);

// A uniform generator of its own, drawing as the one above does (`lo` when the range is
// empty), for a source that must not share that one's stream.
class TUniformGenerator {
  public:
    explicit TUniformGenerator(unsigned seed = 5489u) : engine_(seed) {}
    void Seed(unsigned seed) { engine_.seed(seed); }
    int Int(int lo, int hi);
    float Float(float lo, float hi);

  private:
    std::mt19937 engine_;
};

int RoundToInt(float x);
float SqrtDiffOfSquares(float a, float b);
int PowerOfTwoAtLeast(int n);

plat::ImagePtr CopyImage(const plat::Image& image);
void PrecacheImage(const plat::Image& image);
// Draws the rectangle (ax, ay, aw, ah) of one frame with its top-left corner where the
// frame's top-left corner would be drawn at (x, y); the area is clipped at the right and bottom.
void DrawImageArea(const plat::Image& image, float x, float y, float ax, float ay, float aw, float ah,
                   int frame);

// The folder's path with a trailing separator; "" when there is no such folder.
std::string GetSpecialFolderPath(int folder);
std::string GetOSVersionName();

// The window caption; the main program sets it before the window opens.
extern std::string ApplicationTitleText;
// A run-time error: the message goes to the standard error stream and the process
// ends with exit code 1.
void RuntimeError(const std::string& message);
