/*
 * Hands out picture clients that share one server object with the test, so the test can set
 * pictures and read the counters while a client works on another thread. A client first looks up
 * an entry by code, then downloads the bytes by that entry's code. A save style written through
 * the services is also passed to the linked project settings, if there are any.
 */
#pragma once
// Product-page services for tests of the new-project dialog: plain fields for
// the save style, colour-space position and Selvaro product, and a fake
// maker's service for product pictures (entries and picture bytes by code;
// null `server` means offline). It installs itself for its lifetime.

#include "dialogs/project/IProductImageClient.h"
#include "dialogs/project/ProductPageServices.h"
#include "foundation/SaveStyle.h"

#include "definitions/TQVXSelvaroProduct.h"

#include "support/FakeProjectSettings.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

// The mutex guards only `pictures`; the counters and flags are atomic and are read without it.
struct SFakePictureServer {
    std::mutex mutex;
    QHash<QString, QByteArray> pictures; // by code
    std::atomic<int> listCalls{0};
    std::atomic<int> downloads{0};
    // While set, a download waits until the job is stopped.
    std::atomic<bool> slow{false};
    // Set on entering a download and not reset here, so a test can wait for it before stopping the
    // job.
    std::atomic<bool> downloadStarted{false};

    void SetPicture(const QString& code, const QByteArray& bytes)
    {
        std::lock_guard lock(mutex);
        pictures.insert(code, bytes);
    }
};

class CFakeProductImageClient : public IProductImageClient {
public:
    explicit CFakeProductImageClient(std::shared_ptr<SFakePictureServer> server) : m_server(std::move(server)) {}

    // An unknown code returns false and leaves `entry` untouched, but the call is still counted.
    bool GetImageList(const QString& code, TQVXProductImageEntry* entry, const std::atomic<int>&) override
    {
        ++m_server->listCalls;
        std::lock_guard lock(m_server->mutex);
        const auto found = m_server->pictures.constFind(code);
        if (found == m_server->pictures.constEnd())
            return false;
        entry->code = code;
        // Taken from the bytes held now; a picture replaced before the download no longer matches
        // it.
        entry->checksum =
            QString::fromLatin1(QCryptographicHash::hash(found.value(), QCryptographicHash::Sha256).toHex());
        entry->url = QStringLiteral("https://example.invalid/") + code;
        return true;
    }

    bool DownloadProductImage(const TQVXProductImageEntry& entry, const QString& path,
                              const std::atomic<int>& stopState) override
    {
        ++m_server->downloads;
        m_server->downloadStarted = true;
        // Clearing `slow` also ends the wait; of the stop states only 1 does.
        while (m_server->slow && stopState != 1)
            std::this_thread::yield();
        // Tested before the file is opened, so a stopped job leaves an existing file as it was.
        if (stopState == 1)
            return false;
        QByteArray bytes;
        {
            std::lock_guard lock(m_server->mutex);
            // A code without a picture gives empty bytes: 0 written equals size 0, so the result
            // is an empty file and true.
            bytes = m_server->pictures.value(entry.code);
        }
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

private:
    std::shared_ptr<SFakePictureServer> m_server;
};

class CFakeProductPageServices : public IProductPageServices {
public:
    explicit CFakeProductPageServices(CFakeProjectSettings* projectSettings = nullptr)
        : m_projectSettings(projectSettings)
    {
        // The destructor installs null, not an earlier object, so keep one instance alive at a
        // time.
        SetProductPageServices(this);
    }
    ~CFakeProductPageServices() override { SetProductPageServices(nullptr); }
    CFakeProductPageServices(const CFakeProductPageServices&) = delete;
    CFakeProductPageServices& operator=(const CFakeProductPageServices&) = delete;

    int GetFileSaveStyle() const override { return fileSaveStyle; }
    void SetFileSaveStyle(int style) override
    {
        fileSaveStyle = style;
        ++saveStyleWrites;
        // Keeps both fakes in step after a write; a value set directly in `fileSaveStyle` is not
        // passed on.
        if (m_projectSettings)
            m_projectSettings->currentSaveStyle = style;
    }
    int GetDefaultColorSpace() const override { return defaultColorSpace; }
    void SetDefaultColorSpace(int position) override { defaultColorSpace = position; }
    bool GetSelvaroProduct(TQVXSelvaroProduct* product) const override
    {
        if (!selvaro)
            return false;
        *product = *selvaro;
        return true;
    }
    std::unique_ptr<IProductImageClient> CreateProductImageClient() override
    {
        if (!server)
            return nullptr;
        // The client shares ownership, so the server outlives a reset of `server` while a client
        // remains.
        return std::make_unique<CFakeProductImageClient>(server);
    }

    int fileSaveStyle = QVXSAVESTYLE_INSIDE;
    int saveStyleWrites = 0;
    int defaultColorSpace = 0;
    std::optional<TQVXSelvaroProduct> selvaro;
    std::shared_ptr<SFakePictureServer> server; // null: offline

private:
    CFakeProjectSettings* m_projectSettings; // not owned
};
