#pragma once
// The main window as the material and guide-line panes see it: the owner of
// the docked panes that takes their apply and remove messages. Sent lists and
// guide-line sets are copied while the message is handled.
#include "model/TQVXGuideLineSet.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"

#include <QEvent>
#include <QMainWindow>
#include <QStringList>

#include <vector>

class CFakePaneOwnerFrame : public QMainWindow, public CAppMessageHandler {
public:
    struct TMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        QStringList paths;
        TQVXGuideLineSet guides;
    };

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        TMessage record{message, wParam, {}, {}};
        if (message == WM_QVX_APPLYGUIDELINES && lParam)
            record.guides = *reinterpret_cast<const TQVXGuideLineSet*>(lParam);
        else if (lParam)
            record.paths = *reinterpret_cast<const QStringList*>(lParam);
        messages.push_back(record);
        return 0;
    }

    std::vector<TMessage> messages;

protected:
    bool event(QEvent* event) override
    {
        if (HandleAppMessageEvent(event, this))
            return true;
        return QMainWindow::event(event);
    }
};
