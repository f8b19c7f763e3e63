#pragma once
// One text-render request from its record bytes to the mask file: decode,
// check the mask path, lay the text out and draw it on a 1-bit page twice
// (the first pass settles the layout and its file is removed), and write the
// crop of the second. Runs on the caller's thread; needs a Qt GUI
// application for fonts.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QString>

class ITextMetrics;
struct TQVXTextRenderRequest;
class CWZTLayerObject_Text;

// Fills a fresh text object from a decoded request.
void SetUpTextObject(CWZTLayerObject_Text& object, const TQVXTextRenderRequest& request);

// The mask's rectangle, or the empty rectangle when the record is refused,
// the path lies outside the work folder or the render fails (no file kept
// then). `metrics` null means the shared real ones.
RECT RenderTextRequest(const QByteArray& record, const QString& workFolder, const ITextMetrics* metrics = nullptr);
