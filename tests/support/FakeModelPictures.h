/*
 * Looks pictures up by path in hashes the test fills, ignoring sizes and the other arguments; a
 * path with no entry gives a null pointer. Decoration requests are also logged, under a mutex.
 */
#pragma once
// The book's pictures for model tests: answered from fields by path.

#include "model/IModelPictures.h"

#include <QHash>

#include <mutex>
#include <vector>

class CFakeModelPictures : public IModelPictures {
public:
    std::shared_ptr<CKD_DibBuffer> GetMountPicture(const QString& path, double, double, bool) override
    {
        return mountPictures.value(path);
    }
    // Records the colours of each request.
    std::shared_ptr<CKD_DibBuffer> GetDecorationPicture(const QString& framePath, int, COLORREF colour,
                                                        COLORREF previousColour) override
    {
        // Held for the log and the lookup, so requests from several threads do not disturb the
        // vector. GetMountPicture takes no lock, so fill the hashes before any such thread starts.
        std::lock_guard lock(requestsMutex);
        decorationRequests.push_back({framePath, colour, previousColour});
        return decorationPictures.value(framePath);
    }
    std::shared_ptr<CKD_DibBuffer> GetBorderBaseImage(int, const QString&) override { return borderBaseImage; }
    CIslInterface* GetImageKit() const override { return imageKit; }

    QHash<QString, std::shared_ptr<CKD_DibBuffer>> mountPictures;
    QHash<QString, std::shared_ptr<CKD_DibBuffer>> decorationPictures;
    struct DecorationRequest {
        QString framePath;
        COLORREF colour = 0;
        COLORREF previousColour = 0;
    };
    std::vector<DecorationRequest> decorationRequests;
    std::shared_ptr<CKD_DibBuffer> borderBaseImage;
    // Held as a plain pointer and not deleted here; null until a test sets it.
    CIslInterface* imageKit = nullptr;

private:
    std::mutex requestsMutex;
};
