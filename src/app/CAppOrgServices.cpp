#include "app/CAppOrgServices.h"

#include "app/CQuentarisZuzav2App.h"
#include "definitions/TQVXSelvaroPhotoList.h"
#include "dialogs/project/CDialogPreviewImage.h"
#include "foundation/UserSettingSection.h"
#include "platform/Registry.h"

#include <QApplication>

bool CAppOrgServices::IsSelvaroMode() const { return m_app.SelvaroPhotoList().GetFolderCount() > 0; }

QStringList CAppOrgServices::GetSelvaroFolderNames() const
{
    const TQVXSelvaroPhotoList& list = m_app.SelvaroPhotoList();
    QStringList names;
    for (int i = 0; i < list.GetFolderCount(); ++i) {
        const CSelvaroFolderList* folder = list.GetFolder(i);
        // A missing folder still adds an empty name, which keeps position i in the result equal to
        // folder i in the list.
        names.append(folder ? folder->name : QString());
    }
    return names;
}

QStringList CAppOrgServices::GetOpenWithPrograms() const { return m_app.OpenWithList().Programs(); }

void CAppOrgServices::ConfirmOpenWithApplication() { m_app.ConfirmOpenWithApplication(); }

int CAppOrgServices::GetStoredInt(const QString& section, const QString& name, int defaultValue) const
{
    // Reading and writing both turn the section into the user's own through GetUserSettingSection;
    // if just one did, a stored value would not be found again.
    return m_app.Registry().GetInt(GetUserSettingSection(section), name, defaultValue);
}

void CAppOrgServices::SetStoredInt(const QString& section, const QString& name, int value)
{
    m_app.Registry().SetInt(GetUserSettingSection(section), name, value);
}

void CAppOrgServices::ShowImagePreview(CKD_ThumbnailWnd* source, int sourceKind)
{
    // The dialog can live on the stack because DoModal returns only after it has closed.
    CDialogPreviewImage dialog(QApplication::activeWindow());
    dialog.SetThumbnailSource(source, sourceKind);
    dialog.DoModal();
}
