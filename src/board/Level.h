#pragma once
#include <string>

// One level of a disease: its layout file, the name the player sees, its number over
// the whole campaign and its hot spot on the patient picture.
class TLevel {
  public:
    virtual ~TLevel() = default;

    std::string FileName; // with its extension, as written in the disease file
    std::string DisplayName;
    int Number = 0;
    int X = 0, Y = 0, W = 0, H = 0;
};
