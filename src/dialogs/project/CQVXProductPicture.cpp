/*
 * Fetches a product picture on a worker thread and shows it from the picture folder.
 * StartProductPicture gives each job its own shared state and a generation number; the job
 * compares the stored file with the listed checksum, downloads if needed and posts a message.
 * OnPictureThreadDone joins the thread and draws, while StopProductPicture does the same without
 * waiting for the message. The join must come before a new start.
 */
#include "dialogs/project/CQVXProductPicture.h"

#include "dialogs/project/IProductImageClient.h"
#include "dialogs/project/ProductPageServices.h"

#include "foundation/AppFolders.h"
#include "foundation/ImageFileChecks.h"
#include "foundation/StringFunctions.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/widgets/CKD_ImageWndOrg.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

namespace {

constexpr int kStateRunning = 0;
// A request that the worker polls; the thread still has to be joined afterwards.
constexpr int kStateStop = 1;
constexpr int kStateIdle = 3;

void RunPictureJob(QPointer<QObject> page, WPARAM generation, QString code,
                   std::unique_ptr<IProductImageClient> client, std::shared_ptr<std::atomic<int>> state)
{
    // The destructor joins the worker, so the page is still there while this runs.
    auto report = [&](LPARAM result) {
        if (page)
            PostAppMessage(page.data(), WM_QVX_PICTURETHREADDONE, generation, result);
    };
    const QString path = CQVXProductPicture::PicturePath(code);
    TQVXProductImageEntry entry;
    if (!client || path.isEmpty() || !client->GetImageList(code, &entry, *state) || *state == kStateStop) {
        report(1);
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    bool download = true;
    if (QFileInfo::exists(path)) {
        // A stored file that cannot be read is left alone: the next change
        // tries again.
        QFile file(path);
        download = false;
        if (file.open(QIODevice::ReadOnly)) {
            QCryptographicHash hash(QCryptographicHash::Sha256);
            // toHex gives lower-case digits and the comparison minds case, so only a lower-case
            // SHA-256 checksum can match and spare the download.
            if (hash.addData(&file) && file.error() == QFileDevice::NoError)
                download = QString::fromLatin1(hash.result().toHex()) != entry.checksum;
        }
    }
    if (download && *state != kStateStop)
        client->DownloadProductImage(entry, path, *state);
    report(*state == kStateStop ? 1 : 0);
}

std::unique_ptr<CKD_DibBuffer> LoadPicture(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return nullptr;
    return LoadImageFileToDib(path, 0, 0, 0);
}

} // namespace

CQVXProductPicture::CQVXProductPicture(CKD_ImageWndOrg* window)
    : m_window(window), m_state(std::make_shared<std::atomic<int>>(kStateIdle))
{
}

CQVXProductPicture::~CQVXProductPicture()
{
    // Destroying a std::thread that is still joinable ends the program.
    if (m_thread.joinable()) {
        *m_state = kStateStop;
        m_thread.join();
    }
}

QString CQVXProductPicture::PicturePath(const QString& code)
{
    // An empty path makes the job report 1 and the display fall back to the default picture.
    if (!IsValidFileName(code, VALIDNAME_WITHOUT_EXTENSION) || code.contains(u'/'))
        return QString();
    const QString folder = GetAppFolderPath(APPFOLDER_PRODUCTIMAGE);
    if (folder.isEmpty())
        return QString();
    return QDir(folder).filePath(code + QStringLiteral(".jpg"));
}

void CQVXProductPicture::StartProductPicture(const QString& code)
{
    // Assigning to a joinable std::thread would end the program, so an earlier job is joined
    // first.
    if (m_thread.joinable())
        StopProductPicture();
    m_productCode = code;
    m_state = std::make_shared<std::atomic<int>>(kStateRunning);
    ++m_generation;
    IProductPageServices* services = GetProductPageServices();
    // With no client the job still posts its report, so a picture stored earlier is shown.
    std::unique_ptr<IProductImageClient> client = services ? services->CreateProductImageClient() : nullptr;
    m_thread = std::thread(RunPictureJob, QPointer<QObject>(this), m_generation, code, std::move(client), m_state);
}

void CQVXProductPicture::StopProductPicture()
{
    if (!m_thread.joinable())
        return;
    *m_state = kStateStop;
    // Blocks until the worker returns. If that job had generation 5, the counter then moves to 6
    // and its late message no longer matches.
    m_thread.join();
    // The report it posted is dropped by its generation; its work is done here.
    ++m_generation;
    *m_state = kStateIdle;
    OnShowProductPicture();
}

void CQVXProductPicture::OnPictureThreadDone(WPARAM generation)
{
    if (generation != m_generation || !m_thread.joinable())
        return;
    // Posting is the job's last step, so this wait is short.
    m_thread.join();
    *m_state = kStateIdle;
    OnShowProductPicture();
}

void CQVXProductPicture::OnShowProductPicture()
{
    if (!m_window)
        return;
    const QString folder = GetAppFolderPath(APPFOLDER_PRODUCTIMAGE);
    const QString defaultPath = folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("default.jpg"));
    std::unique_ptr<CKD_DibBuffer> picture;
    if (m_bookTypeChosen)
        picture = LoadPicture(PicturePath(m_productCode));
    // Covers both no book type and a picture that is missing or unreadable. If the default fails
    // too, the window is left as it is.
    if (!picture)
        picture = LoadPicture(defaultPath);
    if (picture)
        m_window->SetImage(picture.get(), true, 1.0);
}

LRESULT CQVXProductPicture::OnAppMessage(UINT message, WPARAM wParam, LPARAM)
{
    // The job's result is not looked at: after a failed fetch the stored or default picture is
    // still drawn.
    if (message == WM_QVX_PICTURETHREADDONE)
        OnPictureThreadDone(wParam);
    return 0;
}
