#pragma once
// What the linked-image list needs of the dialog that embeds it and of the
// current book: the linked pictures, where each is used, and the hand-over
// of the missing file the user double-clicked. The dialog implements it;
// tests use a fake.
#include <QString>
#include <QStringList>

#include <vector>

// One use of a picture: its page and the image box's rectangle there (page units).
struct TQVXLinkImageUse {
    QString pageName;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

class ILinkImageListHost {
public:
    virtual ~ILinkImageListHost() = default;
    // The paths of the current book's linked pictures, one per use, pages in
    // order; empty without a book.
    virtual QStringList GetLinkedImagePaths() const = 0;
    // The uses of the path in the current book, pages in order.
    virtual std::vector<TQVXLinkImageUse> GetImageUses(const QString& path) const = 0;
    // The missing file chosen for relinking, with its use.
    virtual void SetChosenMissingImage(const QString& name, const TQVXLinkImageUse& use) = 0;
    // The dialog ends as if OK had been pressed (posted by the dialog).
    virtual void ConfirmDialog() = 0;
};
