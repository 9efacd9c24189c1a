#pragma once

// Hands the application core the toolkit's sprites and particle lists, which it
// cannot see itself (screen headers, the pause picture, the pointer's trail).
void InstallToolkitLinks();
