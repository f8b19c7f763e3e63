// The text-render service's job on a request record: decode, the bounds, the
// layout and both passes onto the 1-bit page, the mask file. The render size
// is kept small by the first bytes so that each input runs in a moment, and a
// record that decodes gets a mask path in the work folder, so that the render
// is reached; the rest of the record is the input's.

#include "service/TextRenderJob.h"
#include "shared/TQVXTextRenderRequest.h"
#include "shared/WorkFolder.h"

#include "FuzzUserRoot.h"

#include <QDir>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

QTemporaryDir* g_root = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_root = StartFuzzUserRoot(argc, argv);
    QDir().mkpath(GetWorkFolderPath());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QByteArray record(reinterpret_cast<const char*>(data), qsizetype(size));
    if (record.size() >= 8) {
        // A page of at most 255 x 255 pixels.
        const std::uint32_t width = 1 + data[0], height = 1 + data[1];
        std::memcpy(record.data(), &width, 4);
        std::memcpy(record.data() + 4, &height, 4);
    }
    TQVXTextRenderRequest request;
    if (DecodeTextRenderRequest(record, &request)) {
        request.outputPath = GetWorkFolderPath() + QStringLiteral("/Fuzz_Text0000.textdata");
        record = EncodeTextRenderRequest(request);
    }
    RenderTextRequest(record, GetWorkFolderPath());
    return 0;
}
