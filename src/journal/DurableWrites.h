// Every byte the journal and the image take passes through these two calls, so that a test can
// make any one write or flush of an operation fail and check what the image holds afterwards.
#pragma once

#include <string_view>
#include <sys/types.h>

// The whole of bytes at offset, repeated after an interruption; EditorError with the file error
// texts, "Disk full" for a write that makes no progress.
void WriteAllAt(int fd, std::string_view bytes, off_t offset);
// Puts what was written on the disk; EditorError with the file error texts.
void FlushToDisk(int fd);

// For tests: the callNumber-th call of WriteAllAt or FlushToDisk from now on (1 for the next one)
// fails with an I/O error; 0 makes none fail.
void FailDurableCall(int callNumber);
// For tests: the calls of WriteAllAt and FlushToDisk since the last FailDurableCall.
int DurableCallsSince();
