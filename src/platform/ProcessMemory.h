#pragma once
// How the process takes its memory from the system. The editor decodes and
// frees many pictures of a few megabytes on many threads; left to itself the
// C library raises its bound for mapping a block of its own after each such
// block is freed, so later blocks come from its heaps, which keep what was
// freed in them: the process would hold the peak of every thread's pictures
// long after they went. Blocks of a megabyte or more are mapped on their own
// and given back when freed.

// Call once, early in the process (any thread).
void KeepLargeBlocksMapped();
