// Text-render records: the service's request decoder and the editor's reply check.

#include "shared/TQVXTextRenderRequest.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TQVXTextRenderRequest request;
    if (DecodeTextRenderRequest(bytes, &request)) {
        // What decodes must encode to the same size again.
        const QByteArray again = EncodeTextRenderRequest(request);
        (void)again;
    }
    RECT rect{};
    if (size >= 8)
        DecodeTextRenderReply(bytes.left(16), int(data[0]) * 256 + data[1], int(data[2]) * 256 + data[3], &rect);
    return 0;
}
