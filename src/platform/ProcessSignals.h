#pragma once
// Signals both programs set up the same way at their start.

// A write past the file-size limit (ulimit -f) then fails with EFBIG, which
// the writers report like a full disk, instead of the signal ending the
// process and losing unsaved work. Idempotent.
void IgnoreFileSizeLimitSignal();
