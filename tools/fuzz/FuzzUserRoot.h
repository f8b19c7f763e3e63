#pragma once
// The set-up of the fuzz targets whose readers write cache files: an
// offscreen application and a temporary per-user root for the run.

#include "platform/UserRoot.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

// Starts the application and points the per-user root at "user" inside the
// returned temporary folder, which lives for the whole run.
inline QTemporaryDir* StartFuzzUserRoot(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    auto* root = new QTemporaryDir();
    qputenv(kUserRootVariable, QFile::encodeName(root->path() + QStringLiteral("/user")));
    return root;
}
