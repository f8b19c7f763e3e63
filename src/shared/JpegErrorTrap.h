#pragma once
// The JPEG library reports a fault by calling its error exit, which must not
// return: the trap jumps back to the decoder's setjmp on `jump` and keeps the
// library's messages quiet.

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

struct SJpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// Points the decoder's error handling at `errors`; the caller then calls
// setjmp(errors.jump) before any library call that may fail.
inline void TrapJpegErrors(jpeg_decompress_struct& info, SJpegErrors& errors)
{
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<SJpegErrors*>(common->err)->jump, 1);
    };
    errors.manager.output_message = [](j_common_ptr) {};
}
