#pragma once
// The developer entry of the start-up, in the developer's programs only: what the test
// variables open once the resources are loaded, and what they change before.
#include <functional>
#include <string>

namespace dev {
// The start-up's loading as the developer entry runs it: a missing picture loaded with a
// check (FERROWNIB_TEST_MISSING_IMAGE), the intro's holds, then the loading begun through
// `start`, without the intro when a level or a screen is to open; then the scratch player
// and the level (FERROWNIB_LEVEL), the screen or dialog (FERROWNIB_TEST_SHOW) or the
// editor (FERROWNIB_TEST_EDITOR) the variables ask for.
void StartLoading(const std::function<void(bool withIntro)>& start);
// A level number for the developer entry: whole digits only, from 1 to levelCount.
bool ParseStartLevel(const std::string& text, int levelCount, int& level);
} // namespace dev
