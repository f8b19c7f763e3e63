#pragma once
// The artwork of the controls and windows by resource number: icons under
// ":/res/icon/<id>.svg" and bitmaps under ":/res/bitmap/<id>.svg", drawn at the
// size asked for, and pictures under ":/res/png/<id>.png". They live in a
// static library, so they are registered on first use.

#include "platform/WinTypes.h"

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <memory>
#include <vector>

// The size the artwork was drawn for; empty when there is no such resource.
QSize UiIconSize(UINT id);
// Null when there is no such icon or the size is empty.
QPixmap LoadUiIcon(UINT id, int width, int height);
// At the icon's own size.
QPixmap LoadUiIcon(UINT id);
// A 32-bit bitmap of the size; null when there is no such bitmap.
QImage LoadUiBitmap(UINT id, int width, int height);
// At the bitmap's own size.
QImage LoadUiBitmap(UINT id);

// The PNG picture ":/res/png/<id>.png"; null when there is none.
std::unique_ptr<QImage> LoadUiPng(UINT id);
// Starts decoding the picture on a worker, and converting it to `format`
// where one is given: the next LoadUiPng of it takes that picture (waiting
// for it while the worker makes it, making it itself when the worker has not
// begun yet), later ones decode again. For a picture the start shows before
// it could decode it.
void PrepareUiPng(UINT id, QImage::Format format = QImage::Format_Invalid);

// An icon or a bitmap at a size.
struct SUiPicture {
    bool bitmap = false;
    UINT id = 0;
    int width = 0;
    int height = 0;
};
// Draws the pictures on a worker: from then on LoadUiIcon and LoadUiBitmap of
// one of them at its size take that drawing (waiting for the worker when it
// is not through yet). For the pictures of a window the start shows.
void PrepareUiPictures(const std::vector<SUiPicture>& pictures);
