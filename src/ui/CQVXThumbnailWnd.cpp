/*
 * Lists a folder's files as a scrolling grid or strip of thumbnails, paints them, and tells the
 * parent widget about clicks and keys by posted messages. Listed paths become items through
 * CreateItemForFile, the function installed by SetLoaderMode supplies their pictures, and
 * DrawItems paints the cells in view. The item store is shared state and is read here under
 * m_dataLock; the drawing code copies names and paths out so that captions and use marks are done
 * after the lock is released. A filtered listing also remembers its folder, patterns and file
 * facts, so that a later folder change can be compared with it.
 */
#include "ui/CQVXThumbnailWnd.h"

#include "ui/IThumbnailListHost.h"
#include "ui/UiResources.h"

#include "foundation/CQVXThumbnailData.h"
#include "foundation/FileKinds.h"
#include "foundation/ImageFileChecks.h"
#include "platform/Geometry.h"
#include "project/ThumbnailFileCheck.h"
#include "shared/GeometryUtils.h"
#include "shared/ImageFileLoad.h"
#include "shared/PathUtilities.h"
#include "shared/ShellFileOperations.h"
#include "shared/DrawingFunctions.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr COLORREF kCellColor = 0xEDEDED;
constexpr COLORREF kSelectedColor = 0xC0C0C0;
constexpr COLORREF kEmptyFrameColor = 0x666666;
constexpr COLORREF kWindowFrameColor = 0x808080;

// COLORREF holds red in its lowest byte while a QColor built from one number expects blue there,
// so the channels are passed one by one.
QColor ColorOf(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A 1-pixel outline on the rectangle's edge pixels.
void DrawOutline(QPainter& painter, const RECT& r, COLORREF color)
{
    painter.save();
    painter.setPen(QPen(ColorOf(color), 1));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel pen paints one pixel beyond the given width and height, hence the -1: a RECT from
    // 0 to 10 gives width 9 and covers pixels 0 to 9.
    painter.drawRect(QRect(r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1));
    painter.restore();
}

// Follows the item's picture pointer, so the caller must hold m_dataLock.
bool HasPicture(const CKD_ThumbnailData* item)
{
    return item && item->m_picture && item->m_picture->bits && GetDibWidth(item->m_picture.get()) > 0;
}

} // namespace

CQVXThumbnailWnd::CQVXThumbnailWnd(bool markUsed, QWidget* parent) : CKD_ThumbnailWnd(parent), m_markUsed(markUsed)
{
    // The list draws its own frame line.
    setFrameShape(QFrame::NoFrame);
    m_multipleSelectionAllowed = false;
    m_rubberBandAllowed = false;
    if (const IThumbnailListHost* host = GetThumbnailListHost())
        m_showExtension = host->GetShowExtension();
    // Installs a loader function at once, so the list has one before a folder is set.
    SetLoaderMode(THUMBLOADER_IMAGES);
}

CQVXThumbnailWnd::~CQVXThumbnailWnd()
{
    // Stops the loader while this class's members still exist; they are destroyed after this body
    // ends.
    StopLoading();
}

// The size is in tenths of a point, so 85 gives 8.5 points. Cells keep their size; a repaint is
// enough because the caption area has a fixed height.
bool CQVXThumbnailWnd::SetCaptionFont(int tenthsOfPoint, const QString& face)
{
    if (tenthsOfPoint <= 0)
        return false;
    QFont font(face);
    font.setPointSizeF(tenthsOfPoint / 10.0);
    m_captionFont = font;
    viewport()->update();
    return true;
}

// At scale 1.5 the picture area is 180 x 150, the caption runs from y 155 to 195 and the cell is
// 190 x 200, which leaves 5 pixels on every side. Fractions of a pixel are cut off.
void CQVXThumbnailWnd::SetCellScale(double scale)
{
    const int w = int(120 * scale);
    const int h = int(100 * scale);
    const RECT image{5, 5, 5 + w, 5 + h};
    const RECT text{5, 5 + h, 5 + w, 5 + h + 40};
    SetCellLayout(SIZE{w + 10, h + 50}, SIZE{5, 5}, POINT{0, 5}, &image, &text);
}

// A value other than THUMBLOADER_PREVIEWS selects the image loader. Both functions capture nothing
// and ignore the item argument, so they depend only on the path.
void CQVXThumbnailWnd::SetLoaderMode(int mode)
{
    m_loaderMode = mode == THUMBLOADER_PREVIEWS ? THUMBLOADER_PREVIEWS : THUMBLOADER_IMAGES;
    if (m_loaderMode == THUMBLOADER_PREVIEWS)
        SetLoaderFunction([](const QString& path, CKD_ThumbnailData*) { return LoadEmbeddedPreview(path); });
    else
        SetLoaderFunction([](const QString& path, CKD_ThumbnailData*) { return LoadThumbnailImage(path); });
}

void CQVXThumbnailWnd::SetShowExtension(bool show)
{
    m_showExtension = show;
    viewport()->update();
}

std::unique_ptr<CKD_DibBuffer> CQVXThumbnailWnd::LoadThumbnailImage(const QString& path)
{
    if (!IsSupportedImageFile(path))
        return nullptr;
    return LoadImageFileToDib(path, IMAGE_LOAD_QUICK, 0, 0);
}

// The embedded bytes are decoded as JPEG whatever the kind of the containing file. A failed read
// and an empty preview both give null, which the drawing code shows as an item without a picture.
std::unique_ptr<CKD_DibBuffer> CQVXThumbnailWnd::LoadEmbeddedPreview(const QString& path)
{
    QByteArray preview;
    if (ReadEmbeddedPreview(path, &preview) != PREVIEW_OK || preview.isEmpty())
        return nullptr;
    return DecodeImageBuffer(reinterpret_cast<const BYTE*>(preview.constData()), std::size_t(preview.size()),
                             IMAGEKIND_JPEG, IMAGE_LOAD_FULL, nullptr, nullptr, 0, 0, true, RGB(255, 255, 255));
}

// Stores the folder and filter before listing, because SyncWithFolder repeats the listing from
// these fields.
int CQVXThumbnailWnd::ListFiltered(const QString& folder, const QStringList& patterns, bool recurse)
{
    m_folder = folder;
    m_filtered = true;
    m_filterPatterns = patterns;
    m_filterRecurse = recurse;
    QStringList files;
    ListFilesInFolder(folder, files, patterns, true, recurse);
    // Kept before the integrity check removes files: a refused file is then remembered too, and is
    // checked again only when its facts change.
    KeepListing(files);
    FilterThumbnailFileList(files);
    const int count = SetFileList(files);
    RecalcLayout();
    return count;
}

void CQVXThumbnailWnd::SyncWithFolder()
{
    if (!m_filtered) {
        CKD_ThumbnailWnd::SyncWithFolder();
        return;
    }
    ApplyRelisting(RelistFiltered());
}

// The watch is stopped and a pending change cancelled before the listing, so that a change seen in
// the old folder is not applied to the new one.
int CQVXThumbnailWnd::SetFolderFiltered(const QString& folder, const QStringList& patterns, bool recurse)
{
    m_watcher.StopWatch();
    CancelFolderChange();
    const int count = ListFiltered(folder, patterns, recurse);
    StartFolderWatch();
    return count;
}

// The flag is cleared first, so a folder change from here on is handled by the base and not by the
// kept patterns.
int CQVXThumbnailWnd::SetFolder(const QString& folder)
{
    m_filtered = false;
    return CKD_ThumbnailWnd::SetFolder(folder);
}

// Neither stops nor starts the watch. The listing still becomes the remembered one, so
// SyncWithFolder compares with it.
int CQVXThumbnailWnd::SetFolderFilteredNoWatch(const QString& folder, const QStringList& patterns, bool recurse)
{
    return ListFiltered(folder, patterns, recurse);
}

// Returns a copy, which stays valid after the lock is released; empty when there is no item.
QString CQVXThumbnailWnd::GetItemDisplayName(int index) const
{
    std::lock_guard lock(m_dataLock);
    const CKD_ThumbnailData* item = m_dataManager ? m_dataManager->GetAt(index) : nullptr;
    return item ? item->m_displayName : QString();
}

int CQVXThumbnailWnd::FindNearestItem(POINT point) const
{
    int best = -1;
    long long bestDistance = 0;
    for (int i = 0; i < GetItemCount(); ++i) {
        RECT cell;
        GetItemRect(&cell, i);
        const long long dx = (cell.left + cell.right) / 2 - point.x;
        const long long dy = (cell.top + cell.bottom) / 2 - point.y;
        // Squared distances order the items as true distances do, so no root is needed. With
        // centres at x 65 and 200 on the point's row and the point at x 130, 4225 beats 4900 and
        // the first item wins.
        const long long distance = dx * dx + dy * dy;
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

// Only the last dot counts: "a.b.jpg" becomes "a.b", and a name whose only dot comes first becomes
// empty.
QString CQVXThumbnailWnd::CaptionOf(const QString& displayName, bool showExtension)
{
    if (showExtension)
        return displayName;
    const qsizetype dot = displayName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? displayName : displayName.left(dot);
}

QString CQVXThumbnailWnd::GetItemCaption(int index) const
{
    return CaptionOf(GetItemDisplayName(index), m_showExtension);
}

// Takes m_dataLock itself, so DrawItem calls it after leaving its own locked block. The path is
// copied out so that the host counts uses without the lock being held.
UINT CQVXThumbnailWnd::GetUseMarkIconId(int index) const
{
    if (!m_markUsed || m_loaderMode != THUMBLOADER_IMAGES)
        return 0;
    QString path;
    {
        std::lock_guard lock(m_dataLock);
        const CKD_ThumbnailData* item = m_dataManager ? m_dataManager->GetAt(index) : nullptr;
        if (!HasPicture(item))
            return 0;
        path = item->m_path;
    }
    const IThumbnailListHost* host = GetThumbnailListHost();
    if (!host || !host->HasCurrentBook())
        return 0;
    const int uses = host->CountImageUses(path);
    // Three uses give icon 683; twelve are capped at ten and give 690.
    return uses > 0 ? kUseCountIconBase + UINT(std::min(uses, 10)) : 0;
}

// Showing or hiding a scroll bar can resize the client area and lead back here; m_inRecalc makes
// such a nested call return at once.
void CQVXThumbnailWnd::RecalcLayout()
{
    if (m_inRecalc)
        return;
    m_inRecalc = true;
    // Room for two whole rows (strictly more) makes a grid; less a strip.
    const int height = ClientRect().height() + style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // With cells 150 high and margin and spacing of 5, the limit is 5 + 300 + 5 = 310: a height of
    // 311 makes a grid, 310 a strip. The height includes a scroll bar's thickness whether or not
    // one is shown.
    if (height > m_margin.y + 2 * m_cellSize.cy + m_spacing.cy) {
        ShowScrollBar(SB_HORZ, false);
        m_scrollDirection = SCROLL_VERTICAL;
    } else {
        ShowScrollBar(SB_VERT, false);
        m_scrollDirection = SCROLL_HORIZONTAL;
    }
    // The base lays out the items along m_scrollDirection, so the direction must be settled before
    // this call.
    CKD_ThumbnailWnd::RecalcLayout();
    m_inRecalc = false;
}

void CQVXThumbnailWnd::DrawItems(QPainter& painter)
{
    const QRect client = ClientRect();
    painter.fillRect(client, ColorOf(kCellColor));
    if (m_initialized) {
        const int count = GetItemCount();
        // Starts at the first visible item and stops at the first cell below the client area or,
        // in a strip, to the right of it. In a grid a cell too far right does not end the loop,
        // since the next row starts again at the left. Cells whose top left corner is outside the
        // client area are skipped.
        for (int i = std::max(0, m_firstVisible); i < count; ++i) {
            RECT cell;
            GetItemRect(&cell, i);
            if (cell.top > client.height() || (m_scrollDirection == SCROLL_HORIZONTAL && cell.left > client.width()))
                break;
            if (cell.left >= 0 && cell.top >= 0 && cell.left <= client.width() && cell.top <= client.height())
                DrawItem(painter, i, nullptr);
        }
    }
    // Drawn last so that no cell paints over the frame line.
    DrawOutline(painter, RECT{0, 0, client.width(), client.height()}, kWindowFrameColor);
}

// DrawItem passes the frame around the picture, DrawItemWithDate the whole cell; an override has
// to suit both.
void CQVXThumbnailWnd::DrawCellBackground(QPainter& painter, const RECT& rect, bool selected)
{
    painter.fillRect(ToQRect(rect), ColorOf(selected ? kSelectedColor : kCellColor));
}

// Paints one cell in three steps: background and picture under the lock, then the caption, then
// the use mark. An item with m_shown 0 is left unpainted.
void CQVXThumbnailWnd::DrawItem(QPainter& painter, int index, const POINT* position)
{
    if (m_dateCaption) {
        DrawItemWithDate(painter, index, position);
        return;
    }
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    QString name;
    QString path;
    RECT drawn{};
    bool pictureDrawn = false;
    {
        // Held while the pixels are drawn, because the picture belongs to the item and must not be
        // replaced or freed meanwhile.
        std::lock_guard lock(m_dataLock);
        const auto* item = dynamic_cast<const CQVXThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
        if (!item || item->m_shown == 0)
            return;
        painter.fillRect(ToQRect(cell), ColorOf(kCellColor));
        RECT frame = image;
        // The frame reaches 2 pixels beyond the picture area, so the selection colour shows even
        // around a picture that fills it.
        InflateRect(frame, 2, 2);
        DrawCellBackground(painter, frame, item->m_selected);
        if (index == m_focusIndex && m_multipleSelectionAllowed)
            DrawOutline(painter, frame, 0x000000);
        if (HasPicture(item)) {
            const CKD_DibBuffer* picture = item->m_picture.get();
            const RECT content{0, 0, GetDibWidth(picture), GetDibHeight(picture)};
            // The fitted rectangle is kept after the lock because the use mark is placed by it,
            // not by the whole picture area.
            FitRectKeepingAspect(&drawn, &image, &content, nullptr);
            DrawDibInRect(&painter, picture, &drawn, false);
            pictureDrawn = true;
        } else {
            DrawOutline(painter, frame, kEmptyFrameColor);
        }
        name = item->m_displayName;
        path = item->m_path;
    }
    painter.save();
    painter.setFont(m_captionFont);
    painter.setPen(ColorOf(m_captionColor));
    const QRect textRect = ToQRect(text);
    const QString caption = CaptionOf(name, m_showExtension);
    // The caption wraps, so it is shortened to about three lines' worth of text: in a 120-pixel
    // area it is cut beyond 360 pixels.
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     painter.fontMetrics().elidedText(caption, Qt::ElideRight, textRect.width() * 3));
    painter.restore();
    if (pictureDrawn) {
        const UINT icon = GetUseMarkIconId(index);
        if (icon != 0) {
            const QPixmap mark = LoadUiIcon(icon, kUseCountIconSize, kUseCountIconSize);
            // The 25-pixel mark starts 15 pixels inside the picture's lower right corner and so
            // stands out 10 pixels beyond it.
            painter.drawPixmap(drawn.right - 15, drawn.bottom - 15, mark);
        }
    }
}

// The one-line form: name in the text area, date and time in the rest of the cell to its right.
// Selection colours the whole cell, and no use mark is drawn.
void CQVXThumbnailWnd::DrawItemWithDate(QPainter& painter, int index, const POINT* position)
{
    RECT cell;
    RECT image;
    RECT text;
    GetItemDrawRects(index, position, &cell, &image, &text);
    QString name;
    QDateTime written;
    {
        std::lock_guard lock(m_dataLock);
        const auto* item = dynamic_cast<const CQVXThumbnailData*>(m_dataManager ? m_dataManager->GetAt(index) : nullptr);
        if (!item || item->m_shown == 0)
            return;
        painter.fillRect(ToQRect(cell), ColorOf(kCellColor));
        DrawCellBackground(painter, cell, item->m_selected);
        if (HasPicture(item)) {
            const CKD_DibBuffer* picture = item->m_picture.get();
            const RECT content{0, 0, GetDibWidth(picture), GetDibHeight(picture)};
            RECT drawn;
            FitRectKeepingAspect(&drawn, &image, &content, nullptr);
            DrawDibInRect(&painter, picture, &drawn, false);
        } else if (m_loaderMode != 0) {
            DrawOutline(painter, cell, kEmptyFrameColor);
        }
        name = item->m_displayName;
        written = item->m_lastWriteTime;
    }
    painter.save();
    painter.setFont(m_captionFont);
    painter.setPen(ColorOf(m_captionColor));
    const QRect textRect = ToQRect(text);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(CaptionOf(name, m_showExtension), Qt::ElideRight,
                                                      textRect.width()));
    const QLocale locale;
    const QString date = QStringLiteral("%1 %2").arg(locale.toString(written.date(), QLocale::ShortFormat),
                                                     locale.toString(written.time(), QLocale::ShortFormat));
    // With the text ending at 250 and the cell at 400, the date starts at 255 and is 140 wide. A
    // text area that reaches the cell's edge gives width 0 instead of a negative one.
    const QRect dateRect(text.right + 5, text.top, std::max(0, int(cell.right - 5 - (text.right + 5))),
                         text.bottom - text.top);
    painter.drawText(dateRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(date, Qt::ElideRight, dateRect.width()));
    painter.restore();
}

// Null means the file gets no item: it does not exist, is of no listed kind, or is a link that
// leads to nothing usable.
std::shared_ptr<CKD_ThumbnailData> CQVXThumbnailWnd::CreateItemForFile(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a symbolic link and is false for a broken one; isSymLink() lets that case
    // reach the link handling below.
    if (!info.exists() && !info.isSymLink())
        return nullptr;
    const UINT kind = GetListedFileKind(path);
    if (kind == FILEKIND_NONE)
        return nullptr;
    QString target = path;
    if (kind == FILEKIND_LINK) {
        target = ResolveShortcutPath(path);
        if (target.isEmpty() || GetFileKind(target) == FILEKIND_NONE)
            return nullptr;
    }
    auto item = std::make_shared<CQVXThumbnailData>();
    // A link shows its own name, while path, kind, size and time come from its target, so loading
    // and use counting work on the real file.
    item->m_displayName = ExtractFileName(path);
    item->m_attributes = info.isDir() ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    item->m_fileKind = GetImageFileKind(target);
    item->m_path = target;
    const QFileInfo targetInfo(target);
    item->m_fileSize = targetInfo.isFile() ? targetInfo.size() : 0;
    item->m_lastWriteTime = targetInfo.lastModified();
    return item;
}

// m_imageRect is relative to the cell and is shifted to the cell's place: a picture area starting
// at x 5 in a cell at x 135 gives 140. With date captions the whole cell counts.
RECT* CQVXThumbnailWnd::GetItemBounds(RECT* out, int index) const
{
    if (!out)
        return out;
    if (m_dateCaption) {
        GetItemRect(out, index);
        return out;
    }
    RECT cell;
    GetItemRect(&cell, index);
    *out = m_imageRect;
    OffsetRect(*out, cell.left, cell.top);
    return out;
}

bool CQVXThumbnailWnd::DragSelectedFiles(bool, DROPEFFECT*)
{
    return false;
}

LRESULT CQVXThumbnailWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base handles the message first, so the test below sees the loader's state after that.
    const LRESULT result = CKD_ThumbnailWnd::OnAppMessage(message, wParam, lParam);
    if (message == WM_KD_THUMBLOADED && wParam == 0 && m_deferToParent && !m_loader.IsRunning()) {
        IThumbnailListHost* host = GetThumbnailListHost();
        // Without a host the kind is -1, which fails the test below, so host is not null where it
        // is used.
        const int sortKind = host ? host->GetPaneSortKind(parentWidget()) : -1;
        if (sortKind == 5 || sortKind == 6)
            host->SyncPaneSortCombo(parentWidget());
    }
    return result;
}

// Posted, not sent: the parent acts after the current event handler is done. The index is that of
// the moment of posting, and the list may have changed when it is read.
void CQVXThumbnailWnd::PostActivation(int kind)
{
    if (m_focusIndex < 0 || !parentWidget())
        return;
    PostAppMessage(parentWidget(), WM_QVX_THUMBACTIVATE, WPARAM(kind), LPARAM(m_focusIndex));
}

// Has to agree with keyPressEvent, which consumes Space and ignores Delete.
bool CQVXThumbnailWnd::KeepsKey(int key, Qt::KeyboardModifiers modifiers) const
{
    if (key == Qt::Key_Space)
        return true;
    if (key == Qt::Key_Delete)
        return false;
    return CKD_ThumbnailWnd::KeepsKey(key, modifiers);
}

void CQVXThumbnailWnd::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Posted before the base sees the key, so the message carries the item focused when Enter
        // was pressed.
        PostActivation(THUMBACTIVATE_ENTER);
        CKD_ThumbnailWnd::keyPressEvent(event);
        return;
    case Qt::Key_Space:
        PostActivation(THUMBACTIVATE_PREVIEW);
        event->accept();
        return;
    case Qt::Key_Delete:
        // The base would delete the selected files; a program list never does.
        event->ignore();
        return;
    default:
        CKD_ThumbnailWnd::keyPressEvent(event);
    }
}

void CQVXThumbnailWnd::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    // A press of another button clears the flag, so a left release posts only when the last press
    // seen here was a left one.
    m_leftPressed = event->button() == Qt::LeftButton;
    CKD_ThumbnailWnd::mousePressEvent(event);
}

void CQVXThumbnailWnd::mouseReleaseEvent(QMouseEvent* event)
{
    CKD_ThumbnailWnd::mouseReleaseEvent(event);
    // The base settles a press (focus, selection) on release.
    if (event->button() == Qt::LeftButton && m_leftPressed) {
        m_leftPressed = false;
        PostActivation(THUMBACTIVATE_PRESS);
    }
}

void CQVXThumbnailWnd::mouseDoubleClickEvent(QMouseEvent* event)
{
    CKD_ThumbnailWnd::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        PostActivation(THUMBACTIVATE_DOUBLECLICK);
}

void CQVXThumbnailWnd::wheelEvent(QWheelEvent* event)
{
    const QPoint delta = event->angleDelta();
    // A purely horizontal wheel movement scrolls too; the vertical part wins when both are
    // present.
    const int d = delta.y() != 0 ? delta.y() : delta.x();
    // Accepted even when nothing scrolls, so the wheel does not move a parent widget instead.
    event->accept();
    // Four columns and three rows hold 12 items without scrolling; the 13th enables it. The lower
    // bound of 1 covers columns or rows that are still zero.
    if (d == 0 || GetItemCount() <= std::max(1, m_columns) * std::max(1, m_rows))
        return;
    TKD_ScrollInfo info;
    FillScrollInfo(&info);
    // One line a notch, in the flow direction, also for a strip.
    SetScrollPosition(info.pos + (d < 0 ? 1 : -1));
}
