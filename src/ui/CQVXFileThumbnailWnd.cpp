/*
 * Builds list items from image files and links, and ties the list to its owning pane and the
 * thumbnail host. CreateItemForFile gathers a file's facts once, so that GetItemText can write the
 * tooltip from the stored item and ask the host only for the pages using the image. Dropped
 * folders go to the host, while menu commands and gathered folder changes are posted to the parent
 * widget. Item data is read under the data lock and copied out before the host is called.
 */
#include "ui/CQVXFileThumbnailWnd.h"

#include "foundation/ProgramMessages.h"
#include "ui/CQVXMenu.h"
#include "ui/IThumbnailListHost.h"
#include "ui/UiServices.h"

#include "foundation/FileKinds.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/ThumbDragPayload.h"
#include "platform/AppMessageNumbers.h"
#include "platform/Geometry.h"
#include "platform/PropertyItem.h"
#include "project/ThumbnailFileCheck.h"
#include "shared/CKD_ExifData.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMimeData>

namespace {

// "YYYY:MM:DD hh:mm:ss" read by character position; valid only for a real
// date and time.
QDateTime ParseShootingDate(const QByteArray& text, bool* valid)
{
    // Missing or unreadable digits count as 0, so a text cut off after the month has day 0 and is
    // refused. The separators are not looked at: "2024-05-17 10:20:30" reads the same as with
    // colons.
    auto number = [&text](int from, int length) { return text.mid(from, length).toInt(); };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    const int hour = number(11, 2);
    const int minute = number(14, 2);
    const int second = number(17, 2);
    *valid = QDate::isValid(year, month, day) && QTime::isValid(hour, minute, second);
    return *valid ? QDateTime(QDate(year, month, day), QTime(hour, minute, second)) : QDateTime();
}

bool IsExistingFolder(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace

void CQVXFileThumbnailData::CopyFrom(const CKD_ThumbnailData* other)
{
    CQVXThumbnailData::CopyFrom(other);
    // An item of another type supplies only the base facts; the shooting date here then stays as
    // it was.
    if (const auto* file = dynamic_cast<const CQVXFileThumbnailData*>(other)) {
        m_shootingDate = file->m_shootingDate;
        m_shootingDateValid = file->m_shootingDateValid;
    }
}

std::unique_ptr<CKD_ThumbnailData> CQVXFileThumbnailData::Clone() const
{
    auto copy = std::make_unique<CQVXFileThumbnailData>();
    copy->CopyFrom(this);
    return copy;
}

CQVXFileThumbnailWnd::CQVXFileThumbnailWnd(QWidget* parent) : CQVXThumbnailWnd(true, parent) {}

void CQVXFileThumbnailWnd::InitializeForFiles()
{
    Initialize(0);
    setAcceptDrops(true);
}

std::shared_ptr<CKD_ThumbnailData> CQVXFileThumbnailWnd::CreateItemForFile(const QString& path)
{
    const QFileInfo info(path);
    // Asked first, the link question's lstat also answers the ones below for
    // a file that is not a link (a link is never read the quick way).
    const bool link = info.isSymLink();
    if (!info.exists())
        return nullptr; // also a link whose target is gone
    const UINT kind = GetListedFileKind(path);
    if (kind == FILEKIND_NONE || !IsNotDotUnderscoreFile(path))
        return nullptr;
    // From here `path` is what the list shows and `file` is where the image is read; they differ
    // only for a shortcut file.
    QString file = path;
    if (kind == FILEKIND_LINK) {
        file = ResolveShortcutPath(path);
        if (GetFileKind(file) == FILEKIND_NONE)
            return nullptr;
    }
    // A JPEG file's facts come from its first bytes and its tail.
    CKD_ExifData exif;
    SJpegListFacts jpeg;
    // The quick read is tried on a plain file only. When it succeeds, its own verdict decides
    // below whether the file is listed; otherwise the file goes through the general image check.
    const bool quick = kind != FILEKIND_LINK && !link && ReadJpegListFacts(info, &exif, &jpeg);
    if (quick ? !jpeg.usable : !IsSupportedImageFile(file))
        return nullptr;

    auto item = std::make_shared<CQVXFileThumbnailData>();
    item->m_displayName = ExtractFileName(path);
    // The read-only mark comes from the listed path, so for a shortcut it tells of the link file,
    // while size and time below are the target's.
    item->m_attributes = FILE_ATTRIBUTE_ARCHIVE | (info.isWritable() ? 0 : FILE_ATTRIBUTE_READONLY);
    item->m_fileKind = GetImageFileKind(file);
    item->m_path = file;
    // The listed file itself was looked at a moment ago.
    const QFileInfo target = kind == FILEKIND_LINK ? QFileInfo(file) : info;
    item->m_fileSize = target.size();
    item->m_lastWriteTime = target.lastModified();

    // The quick read has already filled `exif`, so the file is not read for it a second time.
    const bool exifRead = quick ? jpeg.exifRead : exif.ReadFromFile(file);
    const PropertyItem* date = exifRead ? exif.FindItem(int(PropertyTagExifDTOrig)) : nullptr;
    // Only a text value may be read as characters. A text such as "0000:00:00 00:00:00" still
    // takes this branch and gives a date marked not valid; the write time stands in only when
    // there is no such text.
    if (date && date->type == PropertyTagTypeASCII && date->value) {
        item->m_shootingDate =
            ParseShootingDate(QByteArray(static_cast<const char*>(date->value), int(date->length)),
                              &item->m_shootingDateValid);
    } else {
        item->m_shootingDate = item->m_lastWriteTime;
        item->m_shootingDateValid = item->m_lastWriteTime.isValid();
    }
    int width = jpeg.width;
    int height = jpeg.height;
    if (!quick)
        GetImagePixelSize(file, &width, &height, true);
    item->SetPixelSize(width, height);
    return item;
}

RECT* CQVXFileThumbnailWnd::GetItemBounds(RECT* out, int index) const
{
    if (out)
        GetItemImageRect(out, index);
    return out;
}

bool CQVXFileThumbnailWnd::DragSelectedFiles(bool, DROPEFFECT* effect)
{
    QStringList files;
    GetSelectedFiles(files);
    QMimeData* data = CreateThumbDragData(MakeThumbDragPayload(THUMBDND_IMAGEFILE, files));
    // Without a payload no drag starts, and the caller's effect keeps its value.
    if (!data)
        return false;
    const DROPEFFECT result = DoDragDrop(data, DROPEFFECT_COPY);
    if (effect)
        *effect = result;
    return result == DROPEFFECT_COPY;
}

DROPEFFECT CQVXFileThumbnailWnd::OnDragOverFiles(QWidget*, QStringList* files, DWORD, POINT)
{
    // Exactly one folder is welcome; a file, or two folders together, shows the no-drop cursor.
    // The effect is a link because the folder is only shown in the pane, neither copied nor moved.
    return files && files->size() == 1 && IsExistingFolder(files->first()) ? DROPEFFECT_LINK : DROPEFFECT_NONE;
}

DROPEFFECT CQVXFileThumbnailWnd::OnDropExFiles(QWidget*, QStringList* files, DROPEFFECT, DROPEFFECT, POINT)
{
    if (!files || files->isEmpty() || !IsExistingFolder(files->first()))
        return DROPEFFECT_NONE;
    if (IThumbnailListHost* host = GetThumbnailListHost())
        host->ShowFolderInPane(parentWidget(), files->first());
    return DROPEFFECT_LINK;
}

QString CQVXFileThumbnailWnd::FormatDateLine(const QDateTime& date, bool valid)
{
    // The flag and the date must both be good. Otherwise each place gets -1, which the zero-padded
    // widths turn into "date:-001/-1/-1 -1:-1:-1".
    const bool ok = valid && date.isValid();
    const QDate d = date.date();
    const QTime t = date.time();
    return QString::asprintf("date:%04d/%02d/%02d %02d:%02d:%02d", ok ? d.year() : -1, ok ? d.month() : -1,
                             ok ? d.day() : -1, ok ? t.hour() : -1, ok ? t.minute() : -1, ok ? t.second() : -1);
}

QString CQVXFileThumbnailWnd::GetItemText(int index) const
{
    QString name;
    QString path;
    int width = 0;
    int height = 0;
    QDateTime date;
    bool dateValid = false;
    qint64 size = 0;
    {
        // The item pointer is used only while the lock is held. The values are copied so that the
        // host's search through the book below runs without holding up other users of the data.
        std::lock_guard lock(m_dataLock);
        const auto* item =
            dynamic_cast<const CQVXFileThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
        if (!item)
            return QString();
        // Qt tooltips have no mnemonics: the name stands as it is.
        name = item->m_displayName;
        path = item->m_path;
        width = item->GetPixelWidth();
        height = item->GetPixelHeight();
        date = item->m_shootingDate;
        dateValid = item->m_shootingDateValid;
        size = item->m_fileSize;
    }
    QString pages;
    // With no host, no open book or no page using the image, this part stays empty and the tooltip
    // ends in an empty fifth line.
    if (const IThumbnailListHost* host = GetThumbnailListHost(); host && host->HasCurrentBook()) {
        const QStringList names = host->GetPageNamesUsingImage(path);
        if (!names.isEmpty()) {
            pages = host->GetMessageText(kMsgFolderCheckPages);
            for (const QString& page : names)
                pages += QStringLiteral("\r\n") + page;
        }
    }
    // All values go into one arg() call, which replaces the markers in a single pass, so a file
    // name containing "%2" stays as written. The size is cut to whole kilobytes: 1535 bytes show
    // as "1 KB" and 1000 bytes as "0 KB".
    return QStringLiteral("%1\r\n%2\r\n%3\r\n%4\r\n%5")
        .arg(name, QString::asprintf("(W,H) %d, %d", width, height), FormatDateLine(date, dateValid),
             QString::asprintf("%lld KB", static_cast<long long>(size / 1024)), pages);
}

// The notice is posted, not sent, so the pane acts on it only after this call has returned. A list
// without a parent brings itself up to date.
void CQVXFileThumbnailWnd::OnFolderChangesGathered()
{
    // The pane lists the folder again, its full list with it.
    if (parentWidget())
        PostAppMessage(parentWidget(), WM_KD_FOLDERCHANGED, 0, 0);
    else
        SyncWithFolder();
}

void CQVXFileThumbnailWnd::contextMenuEvent(QContextMenuEvent* event)
{
    // While another popup is open the request is swallowed; left unaccepted, it would travel on to
    // the pane and could open a second menu.
    if (QApplication::activePopupWidget()) {
        event->accept();
        return;
    }
    // Mouse requests come through the viewport, in its coordinates.
    const POINT point = ToPOINT(event->pos());
    const QRect client = ClientRect();
    int hit = -1;
    for (int i = 0; i < GetItemCount() && hit < 0; ++i) {
        RECT cell;
        GetItemRect(&cell, i);
        // Cells are clipped to the visible area. QRect::right() is the last pixel inside while a
        // RECT ends one past it, hence the +1: in a client 200 wide, right() is 199 and the cell
        // may reach 200, so x = 199 still hits.
        cell.right = std::min<LONG>(cell.right, client.right() + 1);
        cell.bottom = std::min<LONG>(cell.bottom, client.bottom() + 1);
        if (PtInRect(cell, point))
            hit = i;
    }
    if (hit < 0) {
        event->ignore(); // the pane's own menu
        return;
    }
    QWidget* pane = parentWidget();
    const IThumbnailListHost* host = GetThumbnailListHost();
    // popup() returns at once, so the menu is kept as a member and outlives this call; later right
    // clicks fill the same one again.
    if (!m_itemMenu)
        m_itemMenu = new CQVXMenu(this);
    m_itemMenu->Initialize(pane);
    auto* openWith = new CQVXMenu(m_itemMenu);
    openWith->Initialize(pane);
    openWith->setTitle(host ? host->GetMessageText(kMsgFolderPaneOpenWith) : QString());
    const IUiServices* services = GetUiServices();
    const QStringList allPrograms = services ? services->GetOpenWithPrograms() : QStringList();
    openWith->SetOpenWithPrograms(allPrograms);
    // The submenu knows the whole list but shows at most its first five programs. Being cut from
    // the front, the short list keeps the same indexes, so `i` serves as item number, list index
    // and command offset: the third program posts ID_QVX_OPENWITH_FIRST + 2.
    const QStringList programs = allPrograms.mid(0, 5);
    // The pane is captured by value because the actions fire after this function has returned.
    auto postCommand = [pane](UINT command) {
        if (pane)
            PostAppMessage(pane, WM_COMMAND, MakeCommandWParam(int(command), 0), 0);
    };
    for (int i = 0; i < programs.size(); ++i) {
        QAction* action = openWith->AddOwnerDrawnItem(i);
        connect(action, &QAction::triggered, this, [postCommand, i] { postCommand(ID_QVX_OPENWITH_FIRST + UINT(i)); });
    }
    openWith->addSeparator();
    // The number counts the separator too: five programs take 0 to 4, the separator stands at 5,
    // and this entry is 6.
    QAction* choose = openWith->AddOwnerDrawnItem(int(programs.size()) + 1);
    connect(choose, &QAction::triggered, this, [postCommand] { postCommand(ID_QVX_CHOOSE_PROGRAM); });
    m_itemMenu->addMenu(openWith);
    event->accept();
    m_itemMenu->popup(event->globalPos());
}
