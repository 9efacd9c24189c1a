#pragma once
// Writes text line by line in the image font, for the debug panel.
#include <string>

class TTextCursor {
  public:
    int x = 0, y = 0;
    int linegap = 20;
    int Shadow = 0; // 1 draws with the framework's drop shadow

    void Init(int x, int y, int gap);
    void NewLine();
    int Output(const std::string& text);
    int OutputNL(const std::string& text);
};
