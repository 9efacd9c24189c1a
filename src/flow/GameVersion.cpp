/*
 * The version values are set in the header included here.
 */
#include "flow/GameVersion.h"

std::string VersionText;
