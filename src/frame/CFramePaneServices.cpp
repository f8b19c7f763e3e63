/*
 * Answers what the panes and thumbnail lists ask by passing each question to the frame part that
 * knows, and keeps no copy of an answer. The book is fetched through a callback at each question,
 * so a change of book needs no notice here. Additions go to the user lists, while the folder
 * history is read back from the frame's folders. Where a book, pane or user list is absent, a
 * query gives zero or an empty list and a command does nothing.
 */
#include "frame/CFramePaneServices.h"

#include "frame/CFrameFolderPanes.h"
#include "frame/FrameTexts.h"
#include "frame/IFrameFolders.h"
#include "frame/IFrameOptionSettings.h"
#include "frame/IFrameOptions.h"
#include "frame/IFrameUserLists.h"
#include "panes/CFolderPane.h"
#include "project/CProject.h"

namespace {

// The folder pane a list sits in: its parent, or further up where the pane
// wraps its list.
CFolderPane* FolderPaneOf(QWidget* widget)
{
    // The search starts at the widget itself, so passing the pane works as well as passing a list
    // inside it. A null widget skips the loop.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* pane = dynamic_cast<CFolderPane*>(w))
            return pane;
    return nullptr;
}

} // namespace

CFramePaneServices::CFramePaneServices(QObject& frame, const IFrameOptions& options, const IFrameFolders& folders,
                                       const CFrameFolderPanes& folderPanes,
                                       std::function<const CProject*()> currentBook, std::function<bool()> bookOpen)
    : m_frame(frame), m_options(options), m_folders(folders), m_folderPanes(folderPanes),
      m_currentBook(std::move(currentBook)), m_bookOpen(std::move(bookOpen))
{
}

int CFramePaneServices::CountImageUses(const QString& path) const
{
    const CProject* book = m_currentBook();
    return book ? book->CountImageUses(path) : 0;
}

QStringList CFramePaneServices::GetPageNamesUsingImage(const QString& path) const
{
    QStringList names;
    // Without a book the list stays empty, which reads the same as an image that no page uses.
    if (const CProject* book = m_currentBook())
        book->GetPageNamesUsingImage(path, names, false, nullptr);
    return names;
}

bool CFramePaneServices::GetShowExtension() const
{
    return m_optionSettings && m_optionSettings->GetOptionSetting().showExtension != 0;
}

QString CFramePaneServices::GetMessageText(int number) const
{
    return FrameMessageText(m_options, number);
}

void CFramePaneServices::ShowFolderInPane(QWidget* pane, const QString& folder)
{
    // Only the pane itself is accepted here: the parents are not searched, so a list inside a
    // folder pane changes nothing.
    if (auto* folderPane = dynamic_cast<CFolderPane*>(pane))
        folderPane->SetFolder(folder);
}

int CFramePaneServices::GetPaneSortKind(QWidget* pane) const
{
    const CFolderPane* folderPane = FolderPaneOf(pane);
    return folderPane ? folderPane->GetSortKind() : 0;
}

// The used / unused filter waits for the loader; it is applied once the list
// has all its items.
void CFramePaneServices::SyncPaneSortCombo(QWidget* pane)
{
    if (CFolderPane* folderPane = FolderPaneOf(pane))
        folderPane->SyncSortCombo();
}

bool CFramePaneServices::IsPaletteLocked() const
{
    return m_options.IsPaletteLocked();
}

QString CFramePaneServices::GetFolderPanePath(const QString& title) const
{
    return m_folderPanes.FolderOfTitle(title);
}

void CFramePaneServices::AddFolderHistory(const QString& folder)
{
    // An empty folder is dropped here, before it can become a history entry.
    if (m_userLists && !folder.isEmpty())
        m_userLists->AddFolderHistory(folder);
}

QStringList CFramePaneServices::GetFolderHistory() const
{
    return m_folders.GetFolderHistory();
}

void CFramePaneServices::AddOpenWithProgram(const QString& program)
{
    if (m_userLists && !program.isEmpty())
        m_userLists->AddOpenWithProgram(program);
}

void CFramePaneServices::ConfirmOpenWithApplication()
{
    if (m_userLists)
        m_userLists->ConfirmOpenWithApplication();
}
