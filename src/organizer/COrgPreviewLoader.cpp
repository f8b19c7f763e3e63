/*
 * Loads one preview picture at a time on a worker thread and takes it over in OnAppMessage. A new
 * load first stops and joins the old worker, and the job number tells a current report from one
 * left in the queue. The shown preview is replaced only by a picture that loaded.
 */
#include "organizer/COrgPreviewLoader.h"

#include "foundation/ImageFileChecks.h"
#include "shared/CKD_DibBuffer.h"

#include <QFileInfo>

COrgPreviewLoader::COrgPreviewLoader(LoadFunction load, QObject* parent)
    : CAppMessageObject(parent)
    , m_load(std::move(load))
{
    if (!m_load) {
        // This default ignores the stop callback, so a cancel waits until the file is read.
        m_load = [](const QString& path, const std::function<bool()>&) {
            return LoadImageFileToDib(path, 0, 0, 0);
        };
    }
}

COrgPreviewLoader::~COrgPreviewLoader()
{
    // The worker uses this object, and destroying a joinable std::thread ends the program.
    CancelPreviewLoad();
}

bool COrgPreviewLoader::WouldLoad(const QString& path) const
{
    if (IsLoading())
        return m_loadingPath != path;
    return !(m_preview && !m_preview->path.isEmpty() && m_preview->path == path);
}

void COrgPreviewLoader::LoadPreviewImage(const QString& path, double rotation)
{
    CancelPreviewLoad();
    // Reset only after the old worker is joined, or it could miss its stop request.
    m_loadState = 0;
    const int job = ++m_job;
    m_loadingPath = path;
    m_worker = std::thread([this, job, path, rotation] {
        TResult result;
        result.job = job;
        const std::function<bool()> stopAsked = [this] { return m_loadState == 1; };
        if (QFileInfo::exists(path) && !stopAsked()) {
            std::unique_ptr<CKD_DibBuffer> picture = m_load(path, stopAsked);
            if (picture && !stopAsked()) {
                result.image = std::make_shared<TQVXOrgPreviewImage>();
                result.image->picture = std::move(picture);
                result.image->path = path;
                result.image->rotation = rotation;
            }
        }
        // Sent without a picture too, so that OnAppMessage can join the worker and end the loading
        // state.
        PostAppMessageRecord(this, WM_QVX_ORGPREVIEWLOADED, WPARAM(job), std::move(result));
    });
}

void COrgPreviewLoader::CancelPreviewLoad()
{
    if (!m_worker.joinable())
        return;
    m_loadState = 1;
    m_worker.join();
    // The worker's report may still be queued; it belongs to a finished job.
    ++m_job;
    m_loadingPath.clear();
}

LRESULT COrgPreviewLoader::OnAppMessage(UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_QVX_ORGPREVIEWLOADED || !lParam)
        return 0;
    const TResult& result = *reinterpret_cast<const TResult*>(lParam);
    // If job 5 is cancelled the number becomes 6 and the next load is 7, so a late report of 5 is
    // dropped here.
    if (result.job != m_job)
        return 0;
    if (m_worker.joinable())
        m_worker.join();
    m_loadingPath.clear();
    if (!result.image)
        return 0; // the previous preview stays
    // The event owns the result; the picture moves out of it once.
    auto& image = const_cast<TQVXOrgPreviewImage&>(*result.image);
    auto preview = std::make_unique<TQVXOrgPreviewImage>();
    preview->picture = std::move(image.picture);
    preview->path = image.path;
    preview->rotation = image.rotation;
    m_preview = std::move(preview);
    if (onReady)
        onReady(m_preview.get());
    return 0;
}
