#pragma once
// A dialog stand-in that shows option-form controls: it carries values set by
// the test, makes the controls of a list of descriptions in tab-index order
// at the offset (5, 10), reads their values back and records the messages
// its window receives. Header only: it is for the widget test programs.

#include "definitions/CQVXXmlUIControlBase.h"
#include "definitions/widgets/IQVXOptionFormHost.h"
#include "definitions/widgets/OptionFormControls.h"
#include "platform/AppMessage.h"

#include <QEvent>
#include <QFont>
#include <QHash>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

class CTestOptionFormHost : public IQVXOptionFormHost, public CAppMessageHandler {
public:
    struct TMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };

    CTestOptionFormHost() : m_window(this) { m_window.resize(640, 480); }

    QWidget* GetFormWindow() const override { return &m_window; }

    bool FindCarriedValue(const QString& id, QString* value) const override
    {
        const auto found = m_carried.constFind(id);
        if (found == m_carried.constEnd())
            return false;
        *value = found.value();
        return true;
    }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        m_messages.push_back({message, wParam, lParam});
        return 0;
    }

    // Makes the controls of the descriptions (not owned; they outlive the
    // host) in tab-index order; the controls are returned in the order of the
    // descriptions.
    std::vector<QWidget*> Build(const std::vector<const CQVXXmlUIControlBase*>& descriptions)
    {
        std::vector<const CQVXXmlUIControlBase*> order = descriptions;
        std::stable_sort(order.begin(), order.end(),
                         [](const auto* a, const auto* b) { return a->GetTabIndex() < b->GetTabIndex(); });
        for (const CQVXXmlUIControlBase* description : order) {
            QWidget* control =
                CreateControl(*description, *this, m_hostFont, m_hostFaceName, m_hostPointSize, POINT{5, 10});
            m_controls.push_back({description, control});
        }
        std::vector<QWidget*> made;
        for (const CQVXXmlUIControlBase* description : descriptions)
            made.push_back(ControlOf(*description));
        return made;
    }

    QWidget* ControlOf(const CQVXXmlUIControlBase& description) const
    {
        for (const auto& entry : m_controls) {
            if (entry.first == &description)
                return entry.second;
        }
        return nullptr;
    }

    QString ValueOf(const CQVXXmlUIControlBase& description, QString* displayText = nullptr) const
    {
        QString value;
        QString display;
        ReadOptionControlValue(description, ControlOf(description), &value, &display);
        if (displayText)
            *displayText = display;
        return value;
    }

    // The descriptions in the order their controls were made.
    std::vector<const CQVXXmlUIControlBase*> CreationOrder() const
    {
        std::vector<const CQVXXmlUIControlBase*> order;
        for (const auto& entry : m_controls)
            order.push_back(entry.first);
        return order;
    }

    QHash<QString, QString> m_carried;
    QFont m_hostFont;
    QString m_hostFaceName;
    int m_hostPointSize = 0;
    std::vector<TMessage> m_messages;

private:
    class CWindow : public QWidget {
    public:
        explicit CWindow(CAppMessageHandler* handler) : m_handler(handler) {}

    protected:
        bool event(QEvent* event) override
        {
            return HandleAppMessageEvent(event, m_handler) || QWidget::event(event);
        }

    private:
        CAppMessageHandler* m_handler; // not owned: the host
    };

    // The window is declared last so that it, and every control it owns, goes
    // first.
    std::vector<std::pair<const CQVXXmlUIControlBase*, QWidget*>> m_controls;
    mutable CWindow m_window;
};
