#pragma once
// The game's twelve bitmap fonts, loaded once with the shared resources and used by
// every screen, the heads-up display and the toolkit's widgets.
#include <memory>

#include "app/BitmapFont.h"

using TBitmapFontPtr = std::shared_ptr<TBitmapFont>;

extern TBitmapFontPtr FontAbadiSmall;
extern TBitmapFontPtr FontAbadiSmallPlain;
extern TBitmapFontPtr FontFlyer40;
extern TBitmapFontPtr FontArialNarrow15;
extern TBitmapFontPtr FontLoungyPlain;
extern TBitmapFontPtr FontLoungyPlainMedium;
extern TBitmapFontPtr FontLoungyPlainBig;
extern TBitmapFontPtr FontLoungy33;
extern TBitmapFontPtr FontLoungy60;
extern TBitmapFontPtr FontHandwriting;
extern TBitmapFontPtr FontListHandwriting;
extern TBitmapFontPtr FontHandwriting40;
