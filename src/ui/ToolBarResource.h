#pragma once
// Toolbar layouts kept as the program's RT_TOOLBAR resources, Qt resources at
// ":/res/toolbar/<id>.bin": four little-endian 16-bit words (version 1, image
// width, image height, item count), then one 16-bit command id per item, 0
// standing for a separator.

#include "platform/WinTypes.h"

#include <QByteArray>
#include <QSize>

#include <vector>

struct TQVXToolBarResource {
    QSize imageSize;
    std::vector<UINT> commands;  // 0 = separator
};

// False, with `resource` untouched, for another version or bytes that end
// before the last command id.
bool ParseToolBarResource(const QByteArray& bytes, TQVXToolBarResource& resource);

// False when the resource is missing or unreadable.
bool LoadToolBarResource(UINT resourceId, TQVXToolBarResource& resource);
