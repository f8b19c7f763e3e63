#pragma once
// The text-render service processes that run on a per-user root, as the
// scenarios that end an editor from outside look for them.

#include <QList>
#include <QString>

// The service processes running on `root` (an ended one that nobody has
// collected yet does not run).
QList<qint64> ServicesOf(const QString& root);
