#pragma once
// A window that holds toolbars and records what reaches it: the commands
// sent to it and, for bars it watches, the keys the bars get, in one log.

#include "platform/AppMessageNumbers.h"

#include <QEvent>
#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <QVBoxLayout>
#include <QWidget>

class CToolBarTestFrame : public QWidget, public CAppMessageHandler {
public:
    CToolBarTestFrame()
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }

    void AddBar(QWidget* bar)
    {
        layout()->addWidget(bar);
        bar->installEventFilter(this);
    }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM) override
    {
        if (message == WM_COMMAND)
            log.append(QStringLiteral("command %1").arg(wParam));
        return 0;
    }

    int CountCommands() const { return int(log.filter(QStringLiteral("command")).size()); }

    QStringList log;

protected:
    bool event(QEvent* event) override
    {
        if (HandleAppMessageEvent(event, this))
            return true;
        return QWidget::event(event);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress)
            log.append(QStringLiteral("key %1").arg(static_cast<QKeyEvent*>(event)->key()));
        return false;
    }
};
