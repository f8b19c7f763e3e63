/*
 * Passes the frame's service calls on to the application object, those for image copies to its
 * ImageCopies. Only the choice of a last path by kind and the range check for folder sizes are
 * decided here. The setters for folder size and tab view change the live options without saving
 * them.
 */
#include "app/CAppFrameServices.h"

#include "app/CQuentarisZuzav2App.h"
#include "app/WorkingSet.h"

bool CAppFrameServices::IsWorkingSetWithinLimit() const
{
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::IsWorkingSetWithinLimit();
}

int CAppFrameServices::GetPageWindowLimit() const
{
    return m_app.Options().limitNum;
}

void CAppFrameServices::ClearCopiedImages()
{
    m_app.ImageCopies().ClearCopiedImages();
}

void CAppFrameServices::SetCopiesAside()
{
    m_app.ImageCopies().SetCopiesAside();
}

void CAppFrameServices::TakeCopiesBack()
{
    m_app.ImageCopies().TakeCopiesBack();
}

void CAppFrameServices::DropCopiesSetAside()
{
    m_app.ImageCopies().DropCopiesSetAside();
}

QString CAppFrameServices::GetOriginalImagePath(const QString& path) const
{
    return m_app.ImageCopies().GetOriginalImagePath(path);
}

QString CAppFrameServices::CopyImageToWorkFolder(const QString& path)
{
    return m_app.ImageCopies().CopyImageToWorkFolder(path);
}

void CAppFrameServices::SaveLastPath(int kind, const QString& path)
{
    // An unknown kind, such as 3, stores nothing and gives no sign of it.
    switch (kind) {
    case 0: m_app.SaveLastProjectPath(path); break;
    case 1: m_app.SaveLastPageDataPath(path); break;
    case 2: m_app.SaveLastOrgAutoPath(path); break;
    default: break;
    }
}

bool CAppFrameServices::IsFolderPaneShown() const
{
    return m_app.Options().folderPane;
}

void CAppFrameServices::SetFolderThumbSize(int index, int size)
{
    // Taken by reference so that the write reaches the options. The list does not grow here: with
    // two sizes, index 1 is set and index 2 is ignored.
    QList<int>& sizes = m_app.Options().thumbnailSizes.folders;
    if (index >= 0 && index < sizes.size())
        sizes[index] = size;
}

void CAppFrameServices::SetDocumentTabView(bool tabs)
{
    m_app.Options().documentTab = tabs;
}

CRegistry& CAppFrameServices::GetRegistry()
{
    // This is the application's own registry object, not a copy, so the reference must not be kept
    // beyond the application.
    return m_app.Registry();
}
