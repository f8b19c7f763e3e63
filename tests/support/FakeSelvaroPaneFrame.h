#pragma once
// The Selvaro folder pane's frame for tests: a photo list and mode the test
// sets, and a record of what the pane asked.
#include "panes/ISelvaroPaneFrame.h"

#include <QStringList>

#include <utility>
#include <vector>

class CFakeSelvaroPaneFrame : public ISelvaroPaneFrame {
public:

    const TQVXSelvaroPhotoList* GetSelvaroPhotoList() const override { return m_list; }
    bool IsSelvaroMode() const override { return m_mode; }
    void AddSelvaroPhotos(int how, const QStringList& paths) override { m_added.emplace_back(how, paths); }
    void ShowImagePreview(CQVXThumbnailWnd*) override { ++m_previews; }
    void SetStoredSelvaroThumbSize(int size) override { m_storedSize = size; }

    const TQVXSelvaroPhotoList* m_list = nullptr;
    bool m_mode = true;
    std::vector<std::pair<int, QStringList>> m_added;
    int m_previews = 0;
    int m_storedSize = 0;
};
