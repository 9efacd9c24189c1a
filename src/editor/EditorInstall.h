#pragma once
// The designer build's hook-up of the level editor: the screens make it with the others.

// Installs the editor's maker; run once before the main program starts.
void InstallEditor();
