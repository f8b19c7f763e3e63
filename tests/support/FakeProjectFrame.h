#pragma once
// The main window and application for project tests: answers from fields;
// the Selvaro loader keeps a copy of the file it was given.

#include "project/IProjectFrame.h"

#include <QFile>
#include <QStringList>

class CFakeProjectFrame : public IProjectFrame {
public:
    bool IsPageWindowOpen(const QString& pageName) const override { return openPageWindows.contains(pageName); }
    int GetOrganizerOpenFlag() const override { return organizerOpenFlag; }
    QObject* GetFolderMessageTarget() const override { return folderMessageTarget; }
    bool LoadSelvaroData(const QString& path) override
    {
        QFile file(path);
        selvaroBytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        ++selvaroLoads;
        return selvaroLoadResult;
    }

    QStringList openPageWindows;
    int organizerOpenFlag = 0;
    QObject* folderMessageTarget = nullptr; // not owned
    bool selvaroLoadResult = true;
    QByteArray selvaroBytes;
    int selvaroLoads = 0;
};
