#include "app/TextCursor.h"

#include "app/TextDraw.h"

int TTextCursor::Init(int atX, int atY, int gap) {
    x = atX;
    y = atY;
    linegap = gap;
    return 0;
}

int TTextCursor::NewLine() {
    y += linegap;
    return 0;
}

int TTextCursor::Output(const std::string& text) {
    return DrawTextAt(text, float(x), float(y), Shadow == 1 ? 1 : 0, 0);
}

int TTextCursor::OutputNL(const std::string& text) {
    Output(text);
    return NewLine();
}
