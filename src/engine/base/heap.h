#pragma once

/// Memory that is new to the process is slow at its first touch, in a virtual machine several milliseconds a MiB, and a
/// screen that opens needs many MiB at once. So the heap is grown while little else happens, and is then reused.
namespace Heap {

/// From now on, nothing that is freed goes back to the system.
void KeepFreedMemory();
/// After that, adds a small step of touched memory to the heap, until it has the size that play needs. Called by frames
/// that have time to spare.
void GrowAhead();

}  // namespace Heap
