/*
 * Holds the single definition of each font pointer that the header declares extern, so the code
 * including it shares the same twelve objects.
 */
#include "app/GameFonts.h"

// Empty until the resources load.
TBitmapFontPtr FontAbadiSmall;
TBitmapFontPtr FontAbadiSmallPlain;
TBitmapFontPtr FontFlyer40;
TBitmapFontPtr FontArialNarrow15;
TBitmapFontPtr FontLoungyPlain;
TBitmapFontPtr FontLoungyPlainMedium;
TBitmapFontPtr FontLoungyPlainBig;
TBitmapFontPtr FontLoungy33;
TBitmapFontPtr FontLoungy60;
TBitmapFontPtr FontHandwriting;
TBitmapFontPtr FontListHandwriting;
TBitmapFontPtr FontHandwriting40;
