/*
 * Shows one loaded photo at a time in a colour-managed preview with two tabs below it, and answers
 * the tabs' questions about that photo. Work arrives through event, which passes application
 * messages to OnAppMessage; ShowImageInfo then fits, turns and converts a copy and fills both
 * tabs, while ClearDisplay empties them. m_path ties the parts together: it names the shown photo,
 * is empty when there is none, and reaches the tabs through GetCurrentPath and GetChosenPaths as
 * the file that keywords go into.
 */
#include "autolayout/CQVXAutoInfoWnd.h"

#include "autolayout/AutoInfoResources.h"
#include "autolayout/AutoPoolMessages.h"
#include "autolayout/CQVXAutoInfoWndTabInfo.h"
#include "autolayout/CQVXAutoInfoWndTabKeyword.h"
#include "autolayout/CQVXAutoPreviewWnd.h"
#include "autolayout/CQVXAutoThumbnailData.h"
#include "autolayout/CQVXAutoWindowBase.h"
#include "autolayout/IAutoInfoPaneHost.h"
#include "autolayout/InfoPaneRules.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "model/IModelColourProfiles.h"
#include "platform/ColorTransform.h"
#include "platform/Geometry.h"
#include "platform/PaintModes.h"
#include "shared/DibOperations.h"
#include "shared/GeometryUtils.h"
#include "shared/IccColorTransforms.h"
#include "shared/NumericUtils.h"
#include "ui/CQVXBmpTextBtn.h"
#include "ui/ControlIds.h"
#include "ui/UiResources.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kPreviewId = 1261;
constexpr int kTabBarBitmap = 633;

// The photo fitted to the preview's size (never enlarged), so that turning
// and converting work on the pixels the preview shows rather than the whole
// photo. `turned` fits the photo as it will stand after a quarter turn.
std::unique_ptr<CKD_DibBuffer> FitToPreview(const CKD_DibBuffer* dib, const QSize& preview, bool turned)
{
    int width = GetDibWidth(dib);
    int height = GetDibHeight(dib);
    if (turned)
        std::swap(width, height);
    // Null means that there is nothing to shrink, not an error: ShowImageInfo then goes on with
    // the photo as loaded. A preview that has no size yet ends here as well.
    if (width <= 0 || height <= 0 || preview.width() <= 0 || preview.height() <= 0)
        return nullptr;
    const RECT frame{0, 0, preview.width(), preview.height()};
    const RECT content{0, 0, width, height};
    RECT fitted;
    // A 6000 x 4000 photo with a quarter turn to come is measured as 4000 x 6000; in a 300 x 200
    // preview that fits at about 133 x 200.
    FitRectKeepingAspect(&fitted, &frame, &content, nullptr);
    int w = std::max(1, int(RectWidth(fitted)));
    int h = std::max(1, int(RectHeight(fitted)));
    if (w >= width || h >= height)
        return nullptr;
    // The pixels are still unturned, so the sides go back: the 133 x 200 of the example becomes a
    // 200 x 133 copy, which the later turn makes 133 x 200.
    if (turned)
        std::swap(w, h);
    return ResizeDibBuffer(dib, w, h, InterpolationModeHighQualityBicubic);
}

} // namespace

CQVXAutoInfoWnd::CQVXAutoInfoWnd(QWidget* parent, IAutoInfoPaneHost* host, const IModelColourProfiles& profiles,
                                 IUiServices* ui)
    : QWidget(parent), m_host(host), m_profiles(profiles)
{
    RegisterAutoInfoResources();
    SetDlgCtrlID(this, 857);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    m_preview = new CQVXAutoPreviewWnd(this);
    SetDlgCtrlID(m_preview, kPreviewId);
    m_infoButton = new CQVXBmpTextBtn(this);
    SetDlgCtrlID(m_infoButton, 1038);
    m_keywordButton = new CQVXBmpTextBtn(this);
    SetDlgCtrlID(m_keywordButton, 1036);
    // The pane is passed twice, as the parent widget and as the IInfoTabHost that the tabs ask for
    // the path and the known keywords.
    m_infoTab = new CQVXAutoInfoWndTabInfo(this, this, &m_profiles);
    m_keywordTab = new CQVXAutoInfoWndTabKeyword(this, this, ui);
    connect(m_infoButton, &QAbstractButton::clicked, this, [this] { OnInfoTab(); });
    connect(m_keywordButton, &QAbstractButton::clicked, this, [this] { OnKeywordTab(); });
    m_keywordTab->hide();
    SetTabCaptions();
    // Comes last because ChooseTab uses both buttons and both tabs.
    ChooseTab(false);
}

CQVXAutoInfoWnd::~CQVXAutoInfoWnd() = default;

void CQVXAutoInfoWnd::SetTabCaptions()
{
    m_infoButton->m_strCaption = GetFoundationMessageText(kMsgAutoLayoutInformation);
    m_keywordButton->m_strCaption = GetFoundationMessageText(kMsgAutoLayoutKeywordsButton);
    m_infoButton->update();
    m_keywordButton->update();
    const QFontMetrics metrics(font());
    // Only the number is stored here; the buttons take their new width when OnSize next runs.
    m_tabWidth = InfoTabWidthFromCaptions(metrics.horizontalAdvance(m_infoButton->m_strCaption),
                                          metrics.horizontalAdvance(m_keywordButton->m_strCaption));
}

void CQVXAutoInfoWnd::ChooseTab(bool keywords)
{
    // Set before the tabs are touched, so that a tab asking IsTabChosen during the switch gets the
    // new answer.
    m_keywordChosen = keywords;
    const int infoChecked = keywords ? 0 : 1;
    if (m_infoButton->m_nChecked != infoChecked) {
        m_infoButton->m_nChecked = infoChecked;
        m_infoButton->update();
    }
    if (m_keywordButton->m_nChecked != 1 - infoChecked) {
        m_keywordButton->m_nChecked = 1 - infoChecked;
        m_keywordButton->update();
    }
    m_infoTab->setVisible(!keywords);
    m_keywordTab->setVisible(keywords);
    m_infoTab->UpdateScrollBarVisibility();
    m_keywordTab->UpdateScrollBarVisibility();
}

void CQVXAutoInfoWnd::OnInfoTab() { ChooseTab(false); }

void CQVXAutoInfoWnd::OnKeywordTab() { ChooseTab(true); }

bool CQVXAutoInfoWnd::IsTabChosen(const QWidget* tab) const
{
    return tab && ((tab == m_infoTab && !m_keywordChosen) || (tab == m_keywordTab && m_keywordChosen));
}

QStringList CQVXAutoInfoWnd::GetKnownKeywords() const { return m_host ? m_host->CollectKeywords() : QStringList(); }

// The steps that can return early come before ShowPicture, so the preview, m_path and the tabs
// keep describing the same photo. `image` is a borrowed pointer that moves from the loaded photo
// to the fitted and then the turned copy; the unique_ptrs hold those copies until the function
// ends.
void CQVXAutoInfoWnd::ShowImageInfo(const SAutoLoadedImage* loaded)
{
    if (!loaded || !m_host)
        return;
    const std::shared_ptr<const CQVXAutoThumbnailData> item = m_host->FindPoolItem(loaded->path);
    // Case aside, the record must carry the path of the loaded file; otherwise the facts and
    // keywords of one photo could stand under the picture of another.
    if (!item || item->m_path.compare(loaded->path, Qt::CaseInsensitive) != 0)
        return;
    const CKD_DibBuffer* image = loaded->image.get();
    if (!image || !image->header)
        return;
    const QString source = m_profiles.GetImageProfilePath(item->m_path);
    const QString target = m_profiles.GetMonitorProfilePath();

    // The fitted copy is turned and converted; the photo itself stays as loaded.
    const bool turn = !IsAlmostZero(loaded->angle, 5);
    // Whole quarter turns: 90 gives 1, 180 gives 2, 270 gives 3, and the odd ones swap width and
    // height. Comparing the remainder with 0 rather than 1 also covers negative angles, as -90
    // gives -1 and -1 % 2 is -1.
    const int quarterTurns = TruncateToInt(loaded->angle) / 90;
    const std::unique_ptr<CKD_DibBuffer> fitted =
        FitToPreview(image, m_preview->viewport()->size(), turn && quarterTurns % 2 != 0);
    if (fitted)
        image = fitted.get();
    std::unique_ptr<CKD_DibBuffer> rotated;
    if (turn) {
        rotated = RotateDibBuffer(TruncateToInt(loaded->angle), image);
        if (!rotated)
            return;
        image = rotated.get();
    }
    const std::unique_ptr<CKD_DibBuffer> converted = TransformDibByProfiles(image, source, target, LCS_GM_IMAGES);
    if (!converted)
        return;
    m_preview->ShowPicture(converted.get());
    // From here on the keyword tab writes into this file. The path is the pool record's, in the
    // record's own spelling.
    m_path = item->m_path;
    m_keywordTab->EnableInput(CanWriteKeywords(item->m_path));

    const QString srgb = m_profiles.GetSRGBProfilePath();
    // A photo without a profile and one with the sRGB profile both give an empty name, which
    // ShowFileInfo turns into the description of the sRGB profile.
    const QString profileName = source.isEmpty() || source == srgb ? QString() : GetIccProfileDescription(source);
    m_infoTab->GetFileInfo() = MakeAutoFileInfo(*item, profileName);
    m_infoTab->ShowFileInfo(m_infoTab->GetFileInfo());
    m_infoTab->repaint();
    m_keywordTab->ShowKeywords(item->m_keywords);
}

void CQVXAutoInfoWnd::ClearDisplay()
{
    m_preview->ShowPicture(nullptr);
    // With an empty path WriteKeywords refuses to write, and GetChosenPaths returns an empty list.
    m_path.clear();
    m_infoTab->GetFileInfo() = TQVXFileInfo();
    m_infoTab->ShowFileInfo(m_infoTab->GetFileInfo());
    m_infoTab->repaint();
    m_keywordTab->ShowKeywords(QStringList());
    m_keywordTab->EnableInput(false);
}

void CQVXAutoInfoWnd::OnViewAreaChanged(const double* area, const double* image)
{
    m_preview->DrawViewArea(area, image);
}

void CQVXAutoInfoWnd::OnSize()
{
    const TInfoPaneLayout layout = ComputeInfoPaneLayout(width(), height(), m_tabWidth);
    m_preview->setGeometry(ToQRect(layout.preview));
    m_infoButton->setGeometry(ToQRect(layout.infoButton));
    m_keywordButton->setGeometry(ToQRect(layout.keywordButton));
    for (CQVXInfoTabBase* tab : {static_cast<CQVXInfoTabBase*>(m_infoTab), static_cast<CQVXInfoTabBase*>(m_keywordTab)}) {
        RECT r = layout.tabs;
        // Each tab gives up 13 pixels on the right for its own bar, so the two can differ in
        // width: from a right edge of 200 one may end at 187.
        if (tab->IsScrollBarShown())
            r.right -= 13;
        tab->setGeometry(ToQRect(r));
    }
    update();
}

void CQVXAutoInfoWnd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    OnSize();
}

void CQVXAutoInfoWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    // White first, then the grey strips along the left, top and bottom, then the lines; each layer
    // covers part of what is below it, so the order counts. The line at h - 3 lies on the bottom
    // strip's first row.
    painter.fillRect(rect(), Qt::white);
    const QColor strip(0xF0, 0xF0, 0xF0);
    painter.fillRect(0, 0, 5, h, strip);
    painter.fillRect(0, 0, w, 5, strip);
    painter.fillRect(0, h - 3, w, 3, strip);
    painter.setPen(QColor(0xCC, 0xCC, 0xCC));
    painter.drawLine(5, 5, 5, h - 3);
    painter.drawLine(5, 5, w, 5);
    painter.drawLine(5, h - 3, w, h - 3);
    // At 6 pixels or less the bar would get a width of zero or below; a pane 200 wide gets 194.
    if (w > 6) {
        const QImage bar = LoadUiBitmap(kTabBarBitmap, w - 6, 19);
        if (!bar.isNull())
            painter.drawImage(6, InfoPaneTabBarTop(h), bar);
    }
}

// Pointers travel as integers in wParam and lParam, so the sender's data has to live until the
// call returns.
LRESULT CQVXAutoInfoWnd::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_QVX_VIEWAREACHANGED:
        if (wParam)
            OnViewAreaChanged(reinterpret_cast<const double*>(wParam), reinterpret_cast<const double*>(lParam));
        return 0;
    case WM_QVX_AUTOREMOVEPOOLIMAGES:
    case WM_QVX_NOSELECTION:
        ClearDisplay();
        return 0;
    case WM_QVX_SHOWIMAGEINFO:
        ShowImageInfo(reinterpret_cast<const SAutoLoadedImage*>(wParam));
        return 0;
    default: return 0;
    }
}

bool CQVXAutoInfoWnd::event(QEvent* event)
{
    // Application messages are tried first; whatever is not one goes on to QWidget, which hands
    // size and paint events to resizeEvent and paintEvent.
    if (HandleAppMessageEvent(event, this))
        return true;
    return QWidget::event(event);
}
