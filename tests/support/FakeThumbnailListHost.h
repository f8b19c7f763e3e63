#pragma once
// The thumbnail lists' host for tests: use counts and page names by path, the
// show-extension option, and a record of what the lists asked of their panes.
// Installs itself for its lifetime.
#include "ui/IThumbnailListHost.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class CFakeThumbnailListHost : public IThumbnailListHost {
public:
    CFakeThumbnailListHost() { SetThumbnailListHost(this); }
    ~CFakeThumbnailListHost() override { SetThumbnailListHost(nullptr); }

    int CountImageUses(const QString& path) const override { return m_book ? m_uses.value(path, 0) : 0; }
    bool HasCurrentBook() const override { return m_book; }
    QStringList GetPageNamesUsingImage(const QString& path) const override
    {
        return m_book ? m_pages.value(path) : QStringList();
    }
    bool GetShowExtension() const override { return m_showExtension; }
    QString GetMessageText(int number) const override { return QStringLiteral("text %1").arg(number); }
    void ShowFolderInPane(QWidget* pane, const QString& folder) override { m_shownFolders.emplace_back(pane, folder); }
    int GetPaneSortKind(QWidget*) const override { return m_sortKind; }
    void SyncPaneSortCombo(QWidget*) override { ++m_sortSyncs; }

    bool m_book = false;
    bool m_showExtension = true;
    QMap<QString, int> m_uses;
    QMap<QString, QStringList> m_pages;
    int m_sortKind = -1;
    int m_sortSyncs = 0;
    std::vector<std::pair<QWidget*, QString>> m_shownFolders;
};
