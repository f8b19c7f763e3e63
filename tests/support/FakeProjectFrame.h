#pragma once
// The main window and application for project tests: answers from fields;
// the Selvaro loader keeps a copy of the file it was given.

#include "project/IProjectFrame.h"

#include <QFile>
#include <QStringList>

#include <functional>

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
    void SetLoadingState(int formatVersion, bool asTemplate) override
    {
        loadingFormatVersion = formatVersion;
        loadingTemplate = asTemplate;
        if (onSetLoadingState)
            onSetLoadingState(formatVersion, asTemplate);
    }

    void SetLoadingSaveStyle(int saveStyle) override
    {
        loadingSaveStyle = saveStyle;
        if (onSetLoadingSaveStyle)
            onSetLoadingSaveStyle(saveStyle);
    }

    QStringList openPageWindows;
    int organizerOpenFlag = 0;
    QObject* folderMessageTarget = nullptr; // not owned
    bool selvaroLoadResult = true;
    QByteArray selvaroBytes;
    int selvaroLoads = 0;
    int loadingFormatVersion = -1;
    bool loadingTemplate = false;
    // Lets a test pass the state on to its model fake, as the application does.
    std::function<void(int, bool)> onSetLoadingState;
    int loadingSaveStyle = -1;
    std::function<void(int)> onSetLoadingSaveStyle;
};
