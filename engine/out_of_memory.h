#pragma once

// Writes the line and a newline to the error stream, then ends the process with status 1.
[[noreturn]] void exitOutOfMemory(const char* line);
// Makes any failed allocation end the process with "Not enough memory, exiting.".
void installOutOfMemoryHandler();
