/*
 * Lets one object stand for four of the frame's interfaces, all over the same application object,
 * so that a size or lock set here is seen by whoever else reads the options. Only the
 * reference-folder flag lives in the object itself and is lost with it.
 */
#pragma once
// The main frame's roles answered from the application object: its option
// values, message table, folder history, open-with list and last folders.
#include "frame/IFrameFolders.h"
#include "frame/IFrameOptions.h"
#include "frame/IFrameUserLists.h"
#include "frame/IFrameUserPaths.h"

class CQuentarisZuzav2App;

class CAppFrameRoles : public IFrameOptions, public IFrameFolders, public IFrameUserPaths, public IFrameUserLists {
public:
    // The application must outlive this object, which keeps only a reference.
    explicit CAppFrameRoles(CQuentarisZuzav2App& app) : m_app(app) {}

    // IFrameOptions
    int GetSystemSettingInt(const QString& section, const QString& key) const override;
    bool GetMessageText(int number, QString& text) const override;
    QString GetLanguageId() const override;
    int GetToolBarLines() const override;
    // 0 for an unknown key; SetPaneThumbSize ignores such a key.
    int GetPaneThumbSize(const QString& key) const override;
    void SetPaneThumbSize(const QString& key, int size) override;
    bool IsDocumentTabView() const override;
    bool IsPaletteLocked() const override;
    void SetPaletteLocked(bool locked) override;

    // IFrameFolders
    QStringList GetFolderHistory() const override;
    // Creates the folder if needed, although it is const.
    QString GetPicturesFolder() const override;
    int GetFolderThumbSize(int index) const override;

    // IFrameUserPaths
    QString GetLastProjectPath() const override;
    QString GetLastPageDataPath() const override;
    QString GetLastOrgAutoPath() const override;
    void SetReferenceFolderFlag(int flag) override;

    // IFrameUserLists
    void AddFolderHistory(const QString& folder) override;
    void AddOpenWithProgram(const QString& program) override;
    void ConfirmOpenWithApplication() override;

    // Not part of the interfaces, so it needs this class itself. Gives 0 until a flag has been
    // set.
    int ReferenceFolderFlag() const { return m_referenceFolder; }

private:
    CQuentarisZuzav2App& m_app;
    int m_referenceFolder = 0;
};
