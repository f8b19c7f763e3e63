#pragma once
// The pictures of the controls and windows by number. They live in a static
// library, so they are registered on first use.

#include "platform/WinTypes.h"

#include <QImage>

#include <memory>

// The PNG picture ":/res/png/<id>.png"; null when there is none.
std::unique_ptr<QImage> LoadUiPng(UINT id);

// The icon ":/res/icon/<id>.svg" at its own size (premultiplied ARGB); null
// when there is none.
QImage LoadUiIcon(UINT id);

// The bitmap ":/res/bitmap/<id>.png" at its own size; null when there is none.
QImage LoadUiBitmap(UINT id);
