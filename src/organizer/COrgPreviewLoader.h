#pragma once
// The full-size preview of the organizer's current photo, loaded on one
// worker thread. A new request abandons the running one at its next check;
// the worker posts its result, which owns the loaded picture, and only this
// object's thread replaces the preview the panes were given.

#include "platform/AppMessage.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

struct CKD_DibBuffer;

constexpr UINT WM_QVX_ORGPREVIEWLOADED = 0x0400 + 0x1F4;

struct TQVXOrgPreviewImage {
    std::unique_ptr<CKD_DibBuffer> picture;
    QString path;
    double rotation = 0.0;
};

class COrgPreviewLoader : public CAppMessageObject {
public:
    // Runs on the worker; may give up early when stopAsked() turns true.
    using LoadFunction =
        std::function<std::unique_ptr<CKD_DibBuffer>(const QString& path, const std::function<bool()>& stopAsked)>;

    // Without a load function the photo file is read whole.
    explicit COrgPreviewLoader(LoadFunction load = {}, QObject* parent = nullptr);
    ~COrgPreviewLoader() override;

    // Whether a request for the path would start a load: not while that
    // photo is being loaded or, with no load running, is shown already.
    bool WouldLoad(const QString& path) const;
    void LoadPreviewImage(const QString& path, double rotation);
    // Asks the running load to stop and waits for the worker's end.
    void CancelPreviewLoad();

    bool IsLoading() const { return m_worker.joinable() && !m_loadingPath.isEmpty(); }
    const QString& GetLoadingPath() const { return m_loadingPath; }
    // Valid until the next preview replaces it or the loader goes.
    const TQVXOrgPreviewImage* GetPreview() const { return m_preview.get(); }

    // Called on this object's thread once a new preview is in place.
    std::function<void(const TQVXOrgPreviewImage*)> onReady;

    LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct TResult {
        int job = 0;
        std::shared_ptr<TQVXOrgPreviewImage> image; // null: not loaded
    };

    LoadFunction m_load;
    std::thread m_worker;
    // 3 nothing asked yet, 0 loading, 1 the running load is to be abandoned.
    std::atomic<int> m_loadState{3};
    int m_job = 0;
    QString m_loadingPath;
    std::unique_ptr<TQVXOrgPreviewImage> m_preview;
};
