/*
 * Asks the user for a folder or picture files through a modal organizer dialog, and keeps the
 * thumbnail slider position in the registry. Both choosers build the same wildcard list and write
 * their output arguments only after the dialog is accepted, so a cancelled choice leaves the
 * caller's values alone. Neither of them updates the remembered folder; SetLastFolder does that,
 * writing through a reference into the frame's own string. The slider store does nothing when its
 * registry path is empty.
 */
#include "autolayout/AutoPoolServices.h"

#include "autolayout/AutoLayoutOptionStore.h"

#include "dialogs/CDialogOrganizerFileSelect.h"
#include "foundation/FileKinds.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/Registry.h"
#include "platform/RegistryChanges.h"

#include <QDialog>

namespace {

constexpr UINT kImageFileKinds = 527;
const QString kSliderName = QStringLiteral("Thumb_Slider_Pos");

} // namespace

bool CAutoPoolFileChooser::ChooseFolder(const QString& start, QString& folder, bool& withSubfolders)
{
    QStringList filters;
    GetFileKindWildcards(kImageFileKinds, filters);
    CDialogOrganizerFileSelect dialog(CDialogOrganizerFileSelect::MODE_FOLDER, filters,
                                      GetFoundationMessageText(kMsgFileChooseFolder), start, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    folder = dialog.GetCurrentFolder();
    withSubfolders = dialog.GetIncludeSubfolders() != 0;
    return true;
}

bool CAutoPoolFileChooser::ChooseFiles(const QString& start, QStringList& files, QString& folder)
{
    QStringList filters;
    GetFileKindWildcards(kImageFileKinds, filters);
    CDialogOrganizerFileSelect dialog(CDialogOrganizerFileSelect::MODE_FILES, filters,
                                      GetFoundationMessageText(kMsgFileAddPictures), start, m_parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    files = dialog.GetChosenFiles();
    folder = dialog.GetCurrentFolder();
    return true;
}

QString CAutoPoolFileChooser::GetLastFolder() const { return m_lastFolder; }

void CAutoPoolFileChooser::SetLastFolder(const QString& folder) { m_lastFolder = folder; }

bool CAutoThumbSliderRegistryStore::ReadThumbSliderPos(int& pos) const
{
    if (m_path.isEmpty())
        return false;
    const CRegistry registry(m_path);
    // A missing value returns false and leaves pos untouched, so the caller can tell a position
    // that was not stored from a stored number.
    if (!registry.HasValue(AutoLayoutOptionKey(), kSliderName))
        return false;
    pos = registry.GetInt(AutoLayoutOptionKey(), kSliderName, -1);
    return true;
}

void CAutoThumbSliderRegistryStore::WriteThumbSliderPos(int pos)
{
    if (m_path.isEmpty())
        return;
    // Kept as the pool closes, which does not wait for the disk.
    CRegistryChanges changes;
    changes.SetInt(AutoLayoutOptionKey(), kSliderName, pos);
    CRegistry(m_path).ApplyLater(changes);
}
