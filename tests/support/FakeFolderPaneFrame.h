/*
 * Serves folder panes from two index-based tables, the panes themselves and their thumbnail sizes,
 * and logs each request that a pane makes. The folder chooser and the size slider open nothing:
 * they note their arguments and answer at once.
 */
#pragma once
// The folder panes' frame for tests: a pool the test fills, stored sizes, and
// a record of what the panes asked of the frame.
#include "panes/IFolderPaneFrame.h"

#include <QRect>
#include <QStringList>
#include <utility>
#include <vector>

class CFakeFolderPaneFrame : public IFolderPaneFrame {
public:

    CFolderPane* GetFolderPaneAt(int index) const override
    {
        return index >= 0 && index < kPoolSize ? m_pool[size_t(index)] : nullptr;
    }
    // The index must lie within the pool, from 0 to kPoolSize - 1; only the pane lookup answers an
    // outside index, with null.
    int GetStoredThumbSize(int index) const override { return m_sizes[size_t(index)]; }
    void SetStoredThumbSize(int index, int size) override { m_sizes[size_t(index)] = size; }
    void AddFolderImages(int how, const QStringList& paths) override { m_added.emplace_back(how, paths); }
    void FolderPaneActivated(CFolderPane* pane) override { m_activated.push_back(pane); }
    void ShowImagePreview(CQVXThumbnailWnd*) override { ++m_previews; }
    bool ChooseFolder(QWidget*, const QString& start, QString* chosen) override
    {
        m_chooserStarts.append(start);
        *chosen = m_chosenFolder;
        // An empty m_chosenFolder plays a cancelled chooser; chosen is written in both cases.
        return !m_chosenFolder.isEmpty();
    }
    QWidget* OpenSizeSlider(CFolderPane*, int size, const QRect&) override
    {
        m_sliderSizes.push_back(size);
        return nullptr;
    }

    std::vector<CFolderPane*> m_pool = std::vector<CFolderPane*>(kPoolSize, nullptr);
    // The parentheses matter: braces would make a list of two numbers instead of kPoolSize entries
    // of 50.
    std::vector<int> m_sizes = std::vector<int>(kPoolSize, 50);
    std::vector<std::pair<int, QStringList>> m_added;
    std::vector<CFolderPane*> m_activated;
    int m_previews = 0;
    QString m_chosenFolder;
    QStringList m_chooserStarts;
    std::vector<int> m_sliderSizes;
};
