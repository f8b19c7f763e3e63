#include "ui/CTranslucentDialog.h"

#include "ui/CStandardDialog.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

// Qt hands the drawing of a picture's rows to its thread pool when there are
// more than about 96 of them, and waits for the pool: on a machine whose
// processors are all busy the pool's threads wait long for one. Bands of
// fewer rows are drawn on the painting thread itself.
constexpr int kBandRows = 64;

} // namespace

CTranslucentDialog::CTranslucentDialog(UINT templateId, std::unique_ptr<QImage> image, QWidget* parent)
    : CQVXDialog(parent, Qt::Window | Qt::FramelessWindowHint), m_templateId(templateId)
{
    // The converted copy is kept and the passed image is freed on return. A null picture leaves
    // m_image null, with size 0 x 0.
    if (image && !image->isNull())
        m_image = image->convertToFormat(QImage::Format_ARGB32_Premultiplied);
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(false);
}

CTranslucentDialog::~CTranslucentDialog() = default;

// The hooks run here because a virtual call in the constructor would not reach the derived class.
bool CTranslucentDialog::Create(const QPoint& position)
{
    const QSize size = m_image.size();
    QPoint topLeft = position;
    if (m_centerOnWorkArea) {
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            const QRect work = screen->availableGeometry();
            // A picture 400 wide on a work area 1920 wide starting at 0 gets left (1920 - 400) / 2
            // = 760.
            topLeft = QPoint(work.left() + (work.width() - size.width()) / 2,
                             work.top() + (work.height() - size.height()) / 2);
        }
    }

    if (!m_controlDialog) {
        if (std::unique_ptr<CStandardDialog> control = CreateControlDialog()) {
            // Ownership passes from the unique_ptr to Qt's parent-child tree. show comes after
            // setParent, which hides a widget when it changes its parent.
            m_controlDialog = control.release();
            m_controlDialog->setParent(this);
            m_controlDialog->setGeometry(QRect(QPoint(), size));
            m_controlDialog->show();
        }
    }
    setGeometry(QRect(topLeft, size));

    OnTranslucentInit();
    UpdateView();
    return true;
}

void CTranslucentDialog::UpdateView()
{
    if (size() != m_image.size())
        resize(m_image.size());
    update();
}

void CTranslucentDialog::OnRenderRequest()
{
    if (!m_suppressRedraw)
        UpdateView();
}

void CTranslucentDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The picture's alpha replaces whatever is beneath, so transparent pixels stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int top = 0; top < m_image.height(); top += kBandRows)
        painter.drawImage(QPoint(0, top), m_image,
                          QRect(0, top, m_image.width(), std::min(kBandRows, m_image.height() - top)));
}

void CTranslucentDialog::resizeEvent(QResizeEvent* event)
{
    CQVXDialog::resizeEvent(event);
    if (m_controlDialog)
        m_controlDialog->setGeometry(rect());
}

void CTranslucentDialog::mousePressEvent(QMouseEvent* event)
{
    if (m_dragMove && event->button() == Qt::LeftButton) {
        // The window system carries out the move; there is no handle before the native window
        // exists.
        if (QWindow* window = windowHandle())
            window->startSystemMove();
        event->accept();
        return;
    }
    CQVXDialog::mousePressEvent(event);
}
