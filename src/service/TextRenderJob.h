#pragma once
// One text-render request from its record bytes to the mask file: decode,
// check the mask path, lay the text out and draw it on a 1-bit page twice
// (the first pass settles the layout and its file is removed), and write the
// crop of the second. Runs on the caller's thread; needs a Qt GUI
// application for fonts.

#include "service/CWZTLayerObject_Text.h"

#include "platform/WinTypes.h"
#include "shared/TQVXTextRenderRequest.h"

#include <QByteArray>
#include <QString>

#include <atomic>

class ITextMetrics;
struct TQVXTextRenderRequest;

// What one request may ask of the service. A page of the largest product at
// the masks' 800 dpi is well inside these; anything beyond is refused with the
// empty rectangle, so that no request (a page file can say anything) makes the
// service allocate gigabytes or work for minutes.
constexpr int kMaxRenderSide = 32767;
constexpr qint64 kMaxRenderPixels = qint64(1) << 29;
// The editor's own spacing range is a small part of this.
constexpr int kMaxRequestKerning = kMaxTextSpacing;
static_assert(kMaxRequestKerning == kMaxTextRenderKerning, "the editor clamps page files to what the service takes");
constexpr int kMaxRequestTextLength = 10000;

// True when every size the request gives lies in the bounds above and every
// number in it is finite.
bool IsRenderableRequest(const TQVXTextRenderRequest& request);

// Fills a fresh text object from a decoded request.
void SetUpTextObject(CWZTLayerObject_Text& object, const TQVXTextRenderRequest& request);

// The mask's rectangle, or the empty rectangle when the record is refused or
// not renderable, the path lies outside the work folder or the render fails
// (no file kept then). `metrics` null means the shared real ones.
// `abandon`, when given, is polled between lines: once it is set the render
// ends with the empty rectangle.
RECT RenderTextRequest(const QByteArray& record, const QString& workFolder, const ITextMetrics* metrics = nullptr,
                       const std::atomic<bool>* abandon = nullptr);
