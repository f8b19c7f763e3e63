#pragma once
// What the update check needs of the program besides the requests: the
// settings it starts from, the installed definition versions, the download
// folder's reply files, the settings questions and the update dialogs. Every
// call is made on the GUI thread.

#include "definitions/STXMLUpdate.h"

#include <QString>

#include <memory>
#include <vector>

class IFrameUpdateChecker;

class IFrameUpdateHost {
public:
    virtual ~IFrameUpdateHost() = default;

    // A fresh checker for one check.
    virtual std::shared_ptr<IFrameUpdateChecker> CreateUpdateChecker() = 0;
    // False while the user's language or submission office is not chosen.
    virtual bool HasLanguageAndOffice() const = 0;
    // The installed definition-file versions; Reload reads them again.
    virtual std::vector<STXMLUpdate> GetInstalledVersions() const = 0;
    virtual void ReloadInstalledVersions() = 0;
    // Deletes a reply file of the download folder.
    virtual void DeleteDownloadFile(const QString& name) = 0;
    // The program update dialog: true when the user took the update.
    virtual bool RunProgramUpdateDialog(IFrameUpdateChecker& checker) = 0;
    // The definition update dialog: true on OK.
    virtual bool RunDefinitionUpdateDialog(const std::vector<STXMLUpdate>& entries,
                                           const std::vector<STXMLUpdate>& installed, int kind, int count) = 0;
    // The language and office questions again; false when not completed.
    virtual bool AskUserSettings() = 0;
};
