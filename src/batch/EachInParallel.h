// Work of many independent items spread over the machine's cores: a folder's import reads and
// converts hundreds of small files, each on its own, and waits for the disk between them.
#pragma once

#include <cstddef>
#include <functional>

// Calls work(index) once for each index below count, on as many threads as the machine has cores
// (at most a few, none for a handful of items), the caller's own among them; returns when every
// call has. A call may touch only what belongs to its own index. Each helper thread has a table
// of open files of its own, a copy of the caller's when it starts: a call may use the
// descriptors open before this one, and closes what it opens. The first exception a call throws
// is rethrown here once the others have stopped; the items no thread had begun are left.
void ForEachIndexInParallel(std::size_t count, const std::function<void(std::size_t)>& work);
