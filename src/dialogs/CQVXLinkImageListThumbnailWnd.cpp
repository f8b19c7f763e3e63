/*
 * Makes the rows of the linked-picture list and paints each as a picture with three text columns.
 * AddFiles turns every path into a row through CreateLinkItem, which matches the nth occurrence of
 * a path with the nth use the host reports, so a picture used twice gets two rows with their own
 * pages. The text and drawing methods read the rows under m_dataLock. DrawItem takes its texts
 * from GetItemColumnTexts, so the columns on screen and those given to other callers agree.
 */
#include "dialogs/CQVXLinkImageListThumbnailWnd.h"

#include "dialogs/CQVXLinkImageListThumbnailData.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/ILinkImageListHost.h"

#include "foundation/ProgramMessages.h"
#include "ui/IThumbnailListHost.h"
#include "ui/UiResources.h"

#include "foundation/FileKinds.h"
#include "foundation/FolderOperations.h"
#include "platform/Geometry.h"
#include "shared/DrawingFunctions.h"
#include "shared/GeometryUtils.h"
#include "shared/PathUtilities.h"

#include <QFileInfo>
#include <QPainter>

namespace {

QColor ColorOf(COLORREF c)
{
    // A COLORREF holds red in its lowest byte, the reverse of the usual 0xRRGGBB: 0xC1D6FF is red
    // 255, green 214, blue 193, and 0x0000FF is pure red.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

constexpr COLORREF kRowColor = 0xEDEDED;
constexpr COLORREF kFrameColor = 0x9A9A9A;
constexpr COLORREF kMissingColor = 0xC1D6FF;
constexpr COLORREF kMissingSelectedColor = 0x9EB3DC;
constexpr COLORREF kMissingTextColor = 0x0000FF;
constexpr UINT kMissingIcon = 965;

} // namespace

CQVXLinkImageListThumbnailWnd::CQVXLinkImageListThumbnailWnd(ILinkImageListHost* host, QWidget* parent)
    : CQVXThumbnailWnd(true, parent), m_host(host)
{
    m_renameAllowed = false;
}

std::shared_ptr<CKD_ThumbnailData> CQVXLinkImageListThumbnailWnd::CreateLinkItem(const QString& path,
                                                                                const QStringList& paths, int j)
{
    const QFileInfo info(path);
    // QFileInfo::exists follows links and is false for a link whose target is gone, so a broken
    // link is kept from counting as missing here.
    const bool missing = !info.exists() && !info.isSymLink();
    QString target = path;
    int imageKind = GetImageFileKind(path);
    // This test applies to missing files too: a path of no known kind gets no row, whether its
    // file is there or not.
    if (GetFileKind(path) == FILEKIND_NONE)
        return nullptr;
    if (info.isSymLink()) {
        target = ResolveShortcutPath(path);
        if (GetFileKind(target) == FILEKIND_NONE)
            return nullptr;
        imageKind = GetImageFileKind(target);
    }
    auto row = std::make_shared<CQVXLinkImageListThumbnailData>();
    // The name comes from the path as linked, but m_path is the resolved target, so a link's row
    // shows the link's own name beside the target's folder.
    row->m_displayName = ExtractFileName(path);
    row->m_path = target;
    row->m_fileKind = imageKind;
    // A missing file has nothing to measure, so its size and time keep the row's initial values.
    if (missing) {
        row->m_missing = 1;
    } else {
        row->m_attributes = 0;
        row->m_fileSize = QFileInfo(target).size();
        QDateTime written;
        if (GetFileLastWriteTime(target, written))
            row->m_lastWriteTime = written;
    }
    // Counts the equal paths before position j. For the paths a, b, a and j = 2 it finds one, so
    // this row takes uses[1], the second use of a. The order of the paths must therefore match the
    // order of the host's uses for each picture.
    int occurrence = 0;
    for (int i = 0; i < j && i < paths.size(); ++i) {
        if (paths.at(i) == row->m_path)
            ++occurrence;
    }
    if (m_host) {
        const std::vector<TQVXLinkImageUse> uses = m_host->GetImageUses(row->m_path);
        // A row beyond the book's uses of its path has no page.
        if (occurrence < int(uses.size())) {
            const TQVXLinkImageUse& use = uses[size_t(occurrence)];
            row->m_pageName = use.pageName;
            row->m_boxLeft = use.left;
            row->m_boxTop = use.top;
            row->m_boxRight = use.right;
            row->m_boxBottom = use.bottom;
        }
    }
    return row;
}

int CQVXLinkImageListThumbnailWnd::AddFiles(const QStringList& paths, bool)
{
    // -1 means there is no data manager to add to; 0 below means that no path gave a row, and then
    // neither the layout nor the parent is troubled.
    if (!GetDataManager())
        return -1;
    int added = 0;
    for (int j = 0; j < paths.size(); ++j) {
        // A skipped path still advances j, so occurrences are counted over the whole list given
        // and not over the rows added. Rows already in the list from an earlier call are not
        // counted.
        if (auto row = CreateLinkItem(paths.at(j), paths, j)) {
            m_dataManager->Add(std::move(row));
            ++added;
        }
    }
    if (added == 0)
        return 0;
    // A focus that is still within the list stays where it is; only one outside it moves to the
    // first row.
    if (m_focusIndex < 0 || m_focusIndex >= GetItemCount())
        m_focusIndex = 0;
    // The rows are laid out before the parent hears of them and before loading starts.
    RecalcLayout();
    NotifyParent(THUMBN_ITEMSADDED, true);
    StartLoading();
    return added;
}

QString CQVXLinkImageListThumbnailWnd::GetItemText(int index) const
{
    std::lock_guard lock(m_dataLock);
    const auto* row =
        dynamic_cast<const CQVXLinkImageListThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    // The cast gives null for a missing data manager, a null item and a row of another type alike,
    // so this one test covers all three.
    if (!row)
        return QString();
    return row->m_missing ? row->m_path + u'\n' + GetDialogMessage(kMsgLinksFileMissing) : row->m_path;
}

QStringList CQVXLinkImageListThumbnailWnd::GetItemColumnTexts(int index) const
{
    std::lock_guard lock(m_dataLock);
    const auto* row =
        dynamic_cast<const CQVXLinkImageListThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
    if (!row)
        return {};
    const IThumbnailListHost* listHost = GetThumbnailListHost();
    // The list host's setting for showing extensions overrides the window's own, which counts only
    // when there is no such host.
    QString caption = CaptionOf(row->m_displayName, listHost ? listHost->GetShowExtension() : m_showExtension);
    if (row->m_missing)
        caption = caption + u' ' + GetDialogMessage(kMsgLinksMissing);
    // The order is that of the column headings and of the rectangles in DrawItem. The page is
    // empty when the host reported no use for this row.
    return {caption, QFileInfo(row->m_path).absolutePath(), row->m_pageName};
}

void CQVXLinkImageListThumbnailWnd::DrawItem(QPainter& painter, int index, const POINT* position)
{
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    cell.bottom += 2;
    bool missing = false;
    {
        std::lock_guard lock(m_dataLock);
        const auto* row =
            dynamic_cast<const CQVXLinkImageListThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
        if (!row)
            return;
        // Kept outside the block because the text colour is chosen after the lock is released.
        missing = row->m_missing != 0;
        if (missing) {
            // All three rectangles move together, so a missing row is drawn one pixel lower as a
            // whole.
            OffsetRect(cell, 0, 1);
            OffsetRect(image, 0, 1);
            OffsetRect(text, 0, 1);
        }
        painter.fillRect(ToQRect(cell), ColorOf(kRowColor));
        DrawCellBackground(painter, cell, row->m_selected);
        painter.save();
        painter.setPen(ColorOf(kFrameColor));
        painter.setBrush(Qt::NoBrush);
        // QPainter outlines a rectangle one pixel larger than its size, hence the -1: a cell from
        // 0 to 100 gets its right line at 99, still inside.
        painter.drawRect(QRect(cell.left, cell.top, cell.right - cell.left - 1, cell.bottom - cell.top - 1));
        painter.restore();
        // A picture goes before the missing mark: a missing row that has one shows it untinted. A
        // present file still without a picture shows only its background and frame.
        if (row->m_picture) {
            RECT drawn{};
            const RECT content{0, 0, GetDibWidth(row->m_picture.get()), GetDibHeight(row->m_picture.get())};
            FitRectKeepingAspect(&drawn, &image, &content, nullptr);
            DrawDibInRect(&painter, row->m_picture.get(), &drawn, false);
        } else if (missing) {
            // A file that is gone has no picture to wait for: its row is
            // marked at once, whether or not the loader has come to it.
            const QRect fill(cell.left, cell.top + 1, cell.right - cell.left, cell.bottom - cell.top - 2);
            // The fill leaves the top and bottom frame lines but covers the side lines: for a cell
            // from 10 to 40 those lines are at 10 and 39, and the fill runs from 11 to 38.
            painter.fillRect(fill, ColorOf(row->m_selected ? kMissingSelectedColor : kMissingColor));
            const int height = std::max<int>(0, image.bottom - image.top);
            painter.drawPixmap(image.left, image.top, LoadUiIcon(kMissingIcon, image.right - image.left,
                                                                  std::max(1, height)));
        }
    }
    // GetItemColumnTexts takes m_dataLock itself, so it is called once the block above has
    // released it. The row may be gone by then; the list is then empty and no text is drawn.
    const QStringList columns = GetItemColumnTexts(index);
    if (columns.size() != 3)
        return;
    painter.save();
    painter.setFont(m_captionFont);
    painter.setPen(ColorOf(missing ? kMissingTextColor : m_captionColor));
    const int folderLeft = FolderColumnLeft(text.left, text.right);
    // With text from 60 to 400, folderLeft 200 and cell.right 580, the columns are 60 to 195, 200
    // to 400 and 405 to 575. The gaps of 5 keep neighbouring texts apart.
    const QRect rects[] = {
        QRect(text.left, text.top, std::max<int>(0, folderLeft - 5 - text.left), text.bottom - text.top),
        QRect(folderLeft, text.top, std::max<int>(0, text.right - folderLeft), text.bottom - text.top),
        QRect(text.right + 5, text.top, std::max<int>(0, cell.right - 5 - (text.right + 5)), text.bottom - text.top),
    };
    // A folder that is too long is cut in the middle, so its beginning and its last part stay
    // readable; name and page are cut at the end.
    for (int i = 0; i < 3; ++i)
        painter.drawText(rects[i], Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(columns[i], i == 1 ? Qt::ElideMiddle : Qt::ElideRight,
                                                          rects[i].width()));
    painter.restore();
}
