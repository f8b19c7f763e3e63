/*
 * Queues a message box for the application object's thread; the number is copied into the queued
 * call, so the posting worker may end before the box appears.
 */
#include "app/CAppServiceMessages.h"

#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QMetaObject>

void CAppServiceMessages::PostServiceMessage(int messageId)
{
    QCoreApplication* application = QCoreApplication::instance();
    // Without an application object there is no event loop to queue on, and the message is
    // dropped.
    if (!application)
        return;
    QMetaObject::invokeMethod(
        application,
        [messageId] {
            if (IUiServices* ui = GetUiServices())
                ui->ShowMessage(messageId, MB_OK);
        },
        Qt::QueuedConnection);
}
