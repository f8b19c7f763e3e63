#pragma once
// The five facts of a photo as an information tab shows them, ready for
// display, and the photo's keywords. Shared by the automatic layout's and the
// organizer's information tabs.

#include <QString>
#include <QStringList>

struct TQVXFileInfo {
    QString fileName;
    QString pixelSize;
    QString fileSize;
    QString shootingDate;
    QString colourProfile; // empty: the file embeds none
    QStringList keywords;  // kept, never shown
};
