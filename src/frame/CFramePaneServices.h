#pragma once
// What the panes and their thumbnail lists ask of the frame: the current
// book's uses of an image, the show-extension option, message texts, the
// owning folder pane's folder and sort, the palette lock, the folder history
// and the open-with list. The frame installs it as the panes' host while it
// lives. The application's lists and option settings are not owned and
// given after the frame is built; until then additions are dropped and the
// extension is shown.

#include "panes/IPaneHost.h"
#include "ui/IThumbnailListHost.h"

#include <functional>

class CFrameFolderPanes;
class CProject;
class IFrameFolders;
class IFrameOptionSettings;
class IFrameOptions;
class IFrameUserLists;

class CFramePaneServices : public IThumbnailListHost, public IPaneHost {
public:
    // currentBook: the automatic layout's book while its window is open,
    // else the frame's; bookOpen: whether the frame holds a book.
    CFramePaneServices(QObject& frame, const IFrameOptions& options, const IFrameFolders& folders,
                       const CFrameFolderPanes& folderPanes, std::function<const CProject*()> currentBook,
                       std::function<bool()> bookOpen);

    void SetUserLists(IFrameUserLists* lists) { m_userLists = lists; }
    void SetOptionSettings(const IFrameOptionSettings* settings) { m_optionSettings = settings; }

    // IThumbnailListHost
    int CountImageUses(const QString& path) const override;
    bool HasCurrentBook() const override { return m_bookOpen(); }
    QStringList GetPageNamesUsingImage(const QString& path) const override;
    bool GetShowExtension() const override;
    QString GetMessageText(int number) const override;
    void ShowFolderInPane(QWidget* pane, const QString& folder) override;
    int GetPaneSortKind(QWidget* pane) const override;
    void SyncPaneSortCombo(QWidget* pane) override;

    // IPaneHost
    bool IsPaletteLocked() const override;
    QString GetFolderPanePath(const QString& title) const override;
    void AddFolderHistory(const QString& folder) override;
    QObject* GetFrameWindow() const override { return &m_frame; }
    QStringList GetFolderHistory() const override;
    void AddOpenWithProgram(const QString& program) override;
    void ConfirmOpenWithApplication() override;

private:
    QObject& m_frame;
    const IFrameOptions& m_options;
    const IFrameFolders& m_folders;
    const CFrameFolderPanes& m_folderPanes;
    std::function<const CProject*()> m_currentBook;
    std::function<bool()> m_bookOpen;
    IFrameUserLists* m_userLists = nullptr;               // not owned
    const IFrameOptionSettings* m_optionSettings = nullptr; // not owned
};
