// Program entry: hands over to the main program.
#if defined(FERROWNIB_HAVE_FLOW)
#include "flow/MainProgram.h"
int main(int argc, char** argv) { return flow::RunMainProgram(argc, argv); }
#else
int main() { return 0; }
#endif
