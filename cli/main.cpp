/*
 * Sets up the allocator before RunProgram, whose result becomes the exit status.
 */
#include "cli/program.h"
#include "fields/allocator.h"

int main(int argc, char** argv) {
  fields::KeepFreedMemoryForNextSolves();
  return pravelt_cli::RunProgram(argc, argv);
}
