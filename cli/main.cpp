#include "cli/program.h"

int main(int argc, char** argv) { return pravelt_cli::RunProgram(argc, argv); }
