// Program entry: hands over to the main program.
#include "flow/MainProgram.h"

int main(int argc, char** argv) {
    return flow::RunMainProgram(argc, argv);
}
