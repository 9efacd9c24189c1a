// Program entry: hands over to the main program (with the level editor in the designer build).
#include "flow/MainProgram.h"
#ifdef FERROWNIB_DEV_SEAMS
#include "dev/EnvironmentSeams.h"
#endif
#ifdef FERROWNIB_DESIGNER
#include "editor/EditorInstall.h"
#endif

int main(int argc, char** argv) {
#ifdef FERROWNIB_DEV_SEAMS
    InstallDevSeams(CreateEnvironmentSeams());
#endif
#ifdef FERROWNIB_DESIGNER
    InstallEditor();
#endif
    return flow::RunMainProgram(argc, argv);
}
