/*
 * Acts as both the window host and the panes, writing their calls into one list so a test can
 * check the order across the two. A window's page number lives in its "page" property, which
 * creating sets, rebinding changes and the log entries read.
 */
#pragma once
// Page windows and panes for the bookkeeping's tests: windows are plain
// objects owned here; every call is recorded as text ("create 3",
// "close 0", ...). A closing asked through ClosePageWindow is reported back
// to the set as the window's own close handler does.
#include "frame/CPageWindowSet.h"
#include "frame/IPageWindowHost.h"
#include "frame/IPageWindowPanes.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class CFakePageWindowHost : public IPageWindowHost, public IPageWindowPanes {
public:
    QObject* CreatePageWindow(int page) override
    {
        // The object lives as long as this host, since nothing removes it from the vector. The
        // returned pointer therefore stays valid after a close or destroy call, and also when the
        // vector grows.
        m_windows.push_back(std::make_unique<QObject>());
        m_windows.back()->setProperty("page", page);
        m_calls << QStringLiteral("create %1").arg(page);
        return m_windows.back().get();
    }
    void ActivatePageWindow(QObject* window) override { m_calls << QStringLiteral("activate %1").arg(PageOf(window)); }
    void ClosePageWindow(QObject* window) override
    {
        const int page = PageOf(window);
        m_calls << QStringLiteral("close %1").arg(page);
        // Reported after the log entry, so calls the set makes in response come after "close 3".
        // Without a set the closing is only logged.
        if (m_set)
            m_set->OnPageActivated(16, page);
    }
    void DestroyPageWindow(QObject* window) override
    {
        m_calls << QStringLiteral("destroy %1").arg(PageOf(window));
    }
    void RebindPageWindow(QObject* window, int page) override
    {
        // Logged before the property changes, so a window moved from page 3 to 5 gives "rebind 3
        // 5".
        m_calls << QStringLiteral("rebind %1 %2").arg(PageOf(window)).arg(page);
        window->setProperty("page", page);
    }
    bool IsPageListed(int page) const override { return !m_unlisted.contains(page); }

    void SelectPageInPagePane(int page) override { m_calls << QStringLiteral("select %1").arg(page); }
    void ShowTemplatePanes(int page) override { m_calls << QStringLiteral("templates %1").arg(page); }
    void ShowOrganizerPage(int page) override { m_calls << QStringLiteral("organizer %1").arg(page); }
    void RefreshPageTemplateList() override { m_calls << QStringLiteral("refreshTemplates"); }
    void ReloadPageTemplateCategories() override { m_calls << QStringLiteral("reloadTemplates"); }
    void ClearPageTemplateList() override { m_calls << QStringLiteral("clearTemplates"); }
    void ClearBoxPane() override { m_calls << QStringLiteral("clearBoxes"); }

    // A null window gives -1, so activating one logs "activate -1" instead of crashing.
    static int PageOf(const QObject* window) { return window ? window->property("page").toInt() : -1; }

    CPageWindowSet* m_set = nullptr; // receives the closing reports
    QSet<int> m_unlisted;
    QStringList m_calls;
    std::vector<std::unique_ptr<QObject>> m_windows;
};
