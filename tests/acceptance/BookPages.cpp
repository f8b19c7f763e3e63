/*
 * Reads a book's page documents straight from its file, and paints a live page off screen once
 * PicturesLoaded finds no box still lacking its picture.
 */
#include "BookPages.h"

#include "model/CQVXLayerManager.h"
#include "model/CQVX_LayerObject_Box.h"
#include "project/ProjectContainer.h"

#include "support/ComparablePageDocument.h"

#include <QFile>
#include <QList>
#include <QPainter>

std::vector<QByteArray> BookPageDocuments(const QString& path)
{
    std::vector<QByteArray> pages;
    QFile file(path);
    TQVXContainerFront front;
    TQVXContainerSections sections;
    if (!file.open(QIODevice::ReadOnly) || !ReadContainerFront(file, &front)
        || !LocateContainerSections(front, file.size(), &sections))
        return pages;
    // Page i of the front pairs with offset i of the sections, so the documents keep the front's
    // order.
    for (size_t i = 0; i < front.pages.size(); ++i) {
        file.seek(sections.pageXmlOffsets[i]);
        pages.push_back(ComparablePageDocument(file.read(qint64(front.pages[i].xmlLength))));
    }
    return pages;
}

bool PicturesLoaded(const CQVXLayerManager& page)
{
    // Objects without an image are passed over, so a page with no photos counts as loaded.
    for (int i = 0; i < page.GetObjectCount(); ++i)
        if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(page.GetObjectAt(i)); box && box->hasImage
            && !box->picture)
            return false;
    return true;
}

QImage PageRender(CQVXLayerManager& page, int width)
{
    // The height is cut to whole pixels: a 300 by 200 page at width 800 gives 533.
    QImage image(width, int(width * page.GetPageHeight() / page.GetPageWidth()), QImage::Format_RGB32);
    // A new QImage starts with uninitialised pixels, which would show wherever the page paints
    // nothing.
    image.fill(Qt::white);
    QPainter painter(&image);
    page.DrawScaled(painter, width / page.GetPageWidth(), CKD_PointW(0, 0), CKD_RectW());
    return image;
}
