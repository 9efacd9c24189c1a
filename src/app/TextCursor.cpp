/*
 * Keeps a pen position and draws strings there; Output leaves the position as it is, and OutputNL
 * then adds linegap to y.
 */
#include "app/TextCursor.h"

#include "app/TextDraw.h"

void TTextCursor::Init(int atX, int atY, int gap) {
    x = atX;
    y = atY;
    linegap = gap;
}

void TTextCursor::NewLine() {
    y += linegap;
}

int TTextCursor::Output(const std::string& text) {
    DrawTextAt(text, float(x), float(y), Shadow == 1 ? 1 : 0, 0);
    return 0;
}

int TTextCursor::OutputNL(const std::string& text) {
    Output(text);
    NewLine();
    return 0;
}
