// The tool's command line on any arguments, as a plain function for the fuzzer and the replay of
// its findings: returns 0, throws nothing and aborts when a promise is broken.
#pragma once

#include <cstddef>
#include <cstdint>

// The input is the arguments, split at NUL bytes. Each must come back from the tool's text as
// the very bytes it was (file names are bytes); parsing them as a command with two positionals,
// a value option and a flag may refuse only with UsageError, and a screen number is a screen.
int FuzzCommandLine(const std::uint8_t* data, std::size_t size);
