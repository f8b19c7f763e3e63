#pragma once
// An image-box area of a white base: where the automatic layout mounts a box,
// with one rectangle and one maximum rectangle per offset name. Offset names
// are kept with the letters A to Z lowered, so names that differ only in the
// case of those letters are one offset.

#include "platform/WinTypes.h"

#include <QHash>
#include <QString>

class CQVXXmlBox {
public:
    struct TQVXBoxRect {
        RECT rect;
        RECT maxRect;
    };

    CQVXXmlBox(const QString& boxId, const QString& name) : boxId(boxId), name(name) {}

    QString boxId;
    QHash<QString, TQVXBoxRect> offsets;
    QString name;
};
