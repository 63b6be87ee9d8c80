// The user reads the same words for a failing file whether it is the image or an exchange file:
// the operating system's error numbers map onto one short list of texts.
#pragma once

#include <string>

// "File not found", "File access denied", "Invalid filename", "Too many open files",
// "Disk full", or "I/O error <number>" for anything else.
std::string FileErrorText(int error);
