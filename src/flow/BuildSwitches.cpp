/*
 * Turns three macros into functions; only whether a macro is defined counts, so one defined as 0
 * still answers true.
 */
#include "flow/BuildSwitches.h"

bool TestLogRowsBuilt() {
#ifdef FERROWNIB_TEST_LOG_ROWS
    return true;
#else
    return false;
#endif
}

bool SettingsFormatCheckBuilt() {
#ifdef FERROWNIB_SETTINGS_FORMAT_CHECK
    return true;
#else
    return false;
#endif
}

bool WipeOnVersionChangeBuilt() {
#ifdef FERROWNIB_WIPE_ON_VERSION_CHANGE
    return true;
#else
    return false;
#endif
}
