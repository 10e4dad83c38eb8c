/*
 * Prints a final line and ends the process through _Exit, running no destructors or exit handlers.
 */
#include "engine/out_of_memory.h"

#include <cstdio>
#include <cstdlib>
#include <new>

void exitOutOfMemory(const char* line) {
    std::fprintf(stderr, "%s\n", line);
    std::fflush(stderr);
    std::_Exit(1);
}

void installOutOfMemoryHandler() {
    std::set_new_handler([] { exitOutOfMemory("Not enough memory, exiting."); });
}
