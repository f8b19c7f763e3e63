#include "ui/OwnedWindow.h"

#include <QWidget>
#include <QWindow>

void MakeWindowOwnedBy(QWidget& window, QWidget& owner)
{
    // A window manager keeps a dialog's kind of window above the window it
    // is transient for; a plain window it would let the owner cover.
    window.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window.setWindowModality(Qt::WindowModal);
    QWidget* ownerWindow = owner.window();
    ownerWindow->winId();
    window.winId();
    if (QWindow* native = window.windowHandle())
        native->setTransientParent(ownerWindow->windowHandle());
}
