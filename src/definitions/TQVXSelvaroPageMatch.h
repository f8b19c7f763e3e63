#pragma once
// Which Selvaro folders feed one page of a product: the organizer puts the
// photos of these folders on the page of this name.

#include <QString>
#include <QStringList>

struct TQVXSelvaroPageMatch {
    QString bookType;
    QString pageName;
    QStringList folderNames; // in document order
};
