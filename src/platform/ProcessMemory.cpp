#include "platform/ProcessMemory.h"

#include <malloc.h>

namespace {

// Below a page picture at 960 pixels (2.6 MB), above the rows and tiles of
// the drawing.
constexpr int kMappedBlockBytes = 1 << 20;

} // namespace

void KeepLargeBlocksMapped()
{
    // A fixed bound also stops the library from moving it.
    mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes);
}
