#pragma once

// For programs that run field solves: keeps the memory a solve frees for the
// next one. The C library's allocator gives every freed block above 128 KiB
// back to the system, and trims its heap whenever 128 KiB lie free at its
// top; a solve allocates and frees blocks of that size by the hundred (the
// mesh, the sparse systems, the potentials), and each solve then faulted
// their pages in afresh: a coplanar line's fast solve took 14 ms in a fresh
// process against 7 ms once the thresholds are raised. Blocks above 32 MiB
// still go back at once, and at most 64 MiB stay free at the heap's top.
// A process-wide setting: programs call it first thing in main(); a library
// loaded into another's process (the Python module) leaves the host's
// allocator alone.
namespace fields {

void KeepFreedMemoryForNextSolves();

}  // namespace fields
