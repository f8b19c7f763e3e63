#include "autolayout/CQVXAutoThumbBaseDlg.h"

#include "autolayout/AutoPoolMessages.h"
#include "autolayout/CAutoThumbDlgBar.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoWnd.h"

#include "foundation/FoundationServices.h"
#include "shared/widgets/CKD_DropTarget.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kPromptMessage = 26083;
constexpr int kLabelHeight = 28;
constexpr int kLabelCap = 15;
constexpr int kLabelMaxTextWidth = 396;

QFont PromptFont()
{
    QFont font;
    font.setPointSize(9);
    return font;
}

// Shell drops (a URI list of local files) go to the dialog's OnDropFiles.
template <class Dialog> void RegisterShellDrops(Dialog* dialog)
{
    auto* target = new CKD_DropTarget;
    target->setParent(dialog);
    const auto offer = [](QWidget*, QStringList* files, DWORD, POINT) -> DROPEFFECT {
        return files && !files->isEmpty() ? DROPEFFECT_COPY : DROPEFFECT_NONE;
    };
    target->m_onDragEnter = offer;
    target->m_onDragOver = offer;
    target->m_onDrop = [dialog](QWidget*, QStringList* files, DROPEFFECT, POINT) {
        if (!files || files->isEmpty())
            return false;
        dialog->OnDropFiles(*files);
        return true;
    };
    target->Register(dialog);
}

} // namespace

CQVXAutoNoSelectDlg::CQVXAutoNoSelectDlg(CQVXAutoWnd* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    RegisterShellDrops(this);
}

CQVXAutoThumbBaseDlg::CQVXAutoThumbBaseDlg(CQVXAutoWnd* view, QWidget* parent) : QWidget(parent), m_view(view)
{
    RegisterShellDrops(this);
}

void CQVXAutoThumbBaseDlg::SetPoolItems(const std::vector<ItemPtr>& shown)
{
    const QStringList chosen = GetChosenPaths();
    m_paths.clear();
    for (const ItemPtr& item : shown)
        m_paths << item->m_path;
    m_chosen.clear();
    for (const QString& path : chosen)
        ChoosePath(path);
    ClearMarks();
    update();
}

int CQVXAutoThumbBaseDlg::FindItem(const QString& path) const { return int(m_paths.indexOf(path)); }

QStringList CQVXAutoThumbBaseDlg::GetChosenPaths() const
{
    QStringList paths;
    for (int position : m_chosen)
        paths << m_paths.at(position);
    return paths;
}

void CQVXAutoThumbBaseDlg::ChoosePath(const QString& path) { ChoosePositions({FindItem(path)}); }

void CQVXAutoThumbBaseDlg::ChoosePositions(const std::vector<int>& positions)
{
    for (int position : positions) {
        if (position >= 0 && position < GetItemCount()
            && std::find(m_chosen.begin(), m_chosen.end(), position) == m_chosen.end())
            m_chosen.push_back(position);
    }
}

void CQVXAutoThumbBaseDlg::MarkPosition(int position)
{
    if (position >= 0 && position < int(m_marked.size()))
        m_marked[size_t(position)] = true;
}

bool CQVXAutoThumbBaseDlg::IsMarked(int position) const
{
    return position >= 0 && position < int(m_marked.size()) && m_marked[size_t(position)];
}

TAutoGridOptions CQVXAutoThumbBaseDlg::GetGridOptions() const
{
    TAutoGridOptions options = m_gridOptions;
    options.selvaroMode = m_view && m_view->GetSelvaroList() != nullptr;
    return options;
}

std::mutex& CQVXAutoThumbBaseDlg::GetPoolLock() { return m_view->GetPool().GetPoolLock(); }

const CKD_DibBuffer* CQVXAutoThumbBaseDlg::GetPoolPicture(int position, const QString& path) const
{
    return m_view ? m_view->GetPool().PeekShownPicture(position, path) : nullptr;
}

int CQVXAutoThumbBaseDlg::GetCurrentView() const { return m_view ? m_view->GetCurrentView() : AUTOVIEW_NONE; }

bool CQVXAutoThumbBaseDlg::IsPoolBusy() const { return m_view && m_view->IsAddProgressOpen(); }

void CQVXAutoThumbBaseDlg::GetViewSelection(QStringList& paths, std::vector<int>& positions) const
{
    paths = GetChosenPaths();
    positions = m_chosen;
}

void CQVXAutoThumbBaseDlg::RunPoolCommand(UINT command)
{
    if (!m_view)
        return;
    switch (command) {
    case ID_AUTO_ROTATE_RIGHT: m_view->RotateSelection(90); break;
    case ID_AUTO_ROTATE_LEFT: m_view->RotateSelection(-90); break;
    case ID_AUTO_CHOOSE_PROGRAM: m_view->ChooseOpenWithProgram(); break;
    case ID_AUTO_OPEN_FOLDER: m_view->OpenSelectionLocation(); break;
    case ID_AUTO_REFRESH: m_view->GetPool().RefreshPaths(GetChosenPaths()); break;
    case ID_AUTO_VIEW_LIST: m_view->SwitchView(AUTOVIEW_LIST); break;
    case ID_AUTO_VIEW_LARGE: m_view->SwitchView(AUTOVIEW_LARGE); break;
    default: break;
    }
}

std::vector<int> CQVXAutoThumbBaseDlg::GetShownPoolIndexes() const
{
    if (!m_view)
        return {};
    CQVXAutoPhotoPool& pool = m_view->GetPool();
    const std::lock_guard<std::mutex> lock(pool.GetPoolLock());
    return pool.PeekShownIndexes();
}

void CQVXAutoThumbBaseDlg::MovePoolItems(int insertAt, const std::vector<int>& poolIndexes)
{
    if (m_view)
        m_view->GetPool().MovePoolItems(insertAt, poolIndexes);
}

namespace {

void AddDroppedFiles(CQVXAutoWnd* view, QWidget* parent, const CAutoPoolFolderReader::Question& question,
                     const QStringList& dropped)
{
    CAutoPoolFolderReader reader = question ? CAutoPoolFolderReader(question) : CAutoPoolFolderReader(parent);
    const QStringList files = reader.CollectDroppedPaths(dropped);
    if (!files.isEmpty() && view)
        view->AddImageFiles(files);
}

} // namespace

void CQVXAutoThumbBaseDlg::OnDropFiles(const QStringList& dropped) { AddDroppedFiles(m_view, this, m_question, dropped); }

QRect CQVXAutoNoSelectDlg::GetLabelRect() const
{
    const QFontMetrics metrics(PromptFont());
    const int w = std::min(metrics.horizontalAdvance(GetFoundationMessageText(kPromptMessage)), kLabelMaxTextWidth);
    const int x = (width() - w - 2 * kLabelCap) / 2;
    const int y = (height() - kLabelHeight) / 2;
    return QRect(x, y, w + 2 * kLabelCap, kLabelHeight);
}

void CQVXAutoNoSelectDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRect label = GetLabelRect();
    // The label's end caps and middle piece, drawn as one rounded shape.
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(label), kLabelHeight / 2.0, kLabelHeight / 2.0);
    painter.fillPath(shape, QColor(0xEE, 0xEE, 0xEE));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(PromptFont());
    painter.setPen(QColor(0x33, 0x33, 0x33));
    painter.drawText(label.adjusted(kLabelCap, 0, -kLabelCap, 0), Qt::AlignCenter | Qt::TextSingleLine,
                     GetFoundationMessageText(kPromptMessage));
    painter.setPen(QColor(0xCC, 0xCC, 0xCC));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CQVXAutoNoSelectDlg::mouseDoubleClickEvent(QMouseEvent* event)
{
    QWidget::mouseDoubleClickEvent(event);
    CAutoThumbDlgBarTop* top = m_view ? m_view->GetTopBar() : nullptr;
    if (top)
        QTimer::singleShot(0, top, [top] { top->OnCommand(1083); });
}

void CQVXAutoNoSelectDlg::OnDropFiles(const QStringList& dropped)
{
    if (m_view && m_view->GetSelvaroList())
        return;
    AddDroppedFiles(m_view, this, m_question, dropped);
}
