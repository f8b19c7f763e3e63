#pragma once
// The book's pictures for model tests: answered from fields by path.

#include "model/IModelPictures.h"

#include <QHash>

class CFakeModelPictures : public IModelPictures {
public:
    std::shared_ptr<CKD_DibBuffer> GetMountPicture(const QString& path, double, double, bool) override
    {
        return mountPictures.value(path);
    }
    std::shared_ptr<CKD_DibBuffer> GetDecorationPicture(const QString& framePath, int, COLORREF) override
    {
        return decorationPictures.value(framePath);
    }
    std::shared_ptr<CKD_DibBuffer> GetBorderBaseImage(int, const QString&) override { return borderBaseImage; }
    CIslInterface* GetImageKit() const override { return imageKit; }

    QHash<QString, std::shared_ptr<CKD_DibBuffer>> mountPictures;
    QHash<QString, std::shared_ptr<CKD_DibBuffer>> decorationPictures;
    std::shared_ptr<CKD_DibBuffer> borderBaseImage;
    CIslInterface* imageKit = nullptr;
};
