#pragma once
// A stand-in for the view dialog around a photo pool grid: it answers the
// grid's questions from a few tiny pictures and plain fields, records what
// the grid posts and sends to it, and keeps a pool of names so that a test
// sees where a drop moved the photos.

#include "autolayout/AutoPoolMessages.h"
#include "autolayout/IAutoPoolGridHost.h"

#include "platform/AppMessage.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "support/TestWait.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class CFakeAutoPoolGridHost : public QWidget,
                              public IAutoPoolPictures,
                              public IAutoPoolGridHost,
                              public CAppMessageHandler {
public:
    static constexpr UINT kSentinel = WM_APP + 0x3FD;

    struct TNotice {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
    };

    using QWidget::QWidget;

    // A tiny one-colour picture for the photo at the position.
    void SetPicture(int position, const QString& path, int width, int height, QColor colour)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        pictures[position] = {path, QImageToDibBuffer(image, 24, 0)};
    }

    TAutoGridOptions GetGridOptions() const override { return options; }
    std::mutex& GetPoolLock() override { return poolLock; }
    const CKD_DibBuffer* GetPoolPicture(int position, const QString& path) const override
    {
        const auto found = pictures.find(position);
        return found != pictures.end() && found->second.first == path ? found->second.second.get() : nullptr;
    }
    int GetCurrentView() const override { return currentView; }
    bool IsPoolBusy() const override { return busy; }
    void GetViewSelection(QStringList& paths, std::vector<int>& positions) const override
    {
        paths = selectionPaths;
        positions = selectionPositions;
    }
    void RunPoolCommand(UINT command) override { commands.push_back(command); }
    std::vector<int> GetShownPoolIndexes() const override { return shownPoolIndexes; }
    void MovePoolItems(int insertAt, const std::vector<int>& poolIndexes) override
    {
        moves.emplace_back(insertAt, poolIndexes);
        QStringList block;
        QStringList rest;
        for (int i = 0; i < pool.size(); ++i) {
            const bool dragged = std::find(poolIndexes.begin(), poolIndexes.end(), i) != poolIndexes.end();
            (dragged ? block : rest).append(pool.at(i));
        }
        for (int k = 0; k < block.size(); ++k)
            rest.insert(insertAt + k, block.at(k));
        pool = rest;
    }

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kSentinel)
            ++sentinels;
        else
            notices.push_back(TNotice{message, wParam, lParam});
        // The posted list lives only while the message is handled.
        if (message == WM_QVX_AUTOSHELLDROP && lParam)
            shellDrops.push_back(*reinterpret_cast<const QStringList*>(lParam));
        return 0;
    }
    std::vector<TNotice> Of(UINT message) const
    {
        std::vector<TNotice> found;
        for (const TNotice& n : notices) {
            if (n.message == message)
                found.push_back(n);
        }
        return found;
    }
    // Waits until everything posted before now has arrived.
    bool Flush()
    {
        const int expected = sentinels + 1;
        PostAppMessage(this, kSentinel);
        return WaitUntil([this, expected] { return sentinels >= expected; });
    }

    TAutoGridOptions options;
    std::mutex poolLock;
    std::map<int, std::pair<QString, std::unique_ptr<CKD_DibBuffer>>> pictures;
    int currentView = 0;
    bool busy = false;
    QStringList selectionPaths;
    std::vector<int> selectionPositions;
    std::vector<UINT> commands;
    std::vector<int> shownPoolIndexes;
    QStringList pool; // names in pool order
    std::vector<std::pair<int, std::vector<int>>> moves;
    std::vector<TNotice> notices;
    std::vector<QStringList> shellDrops;
    int sentinels = 0;

protected:
    bool event(QEvent* event) override { return HandleAppMessageEvent(event, this) || QWidget::event(event); }
};
