#pragma once
// An organizer around a page strip for the strip and cell tests: a frame
// with its window base (which is also the photo area) holding the strip, a
// five-page book of two page kinds (Cover, Inner, Inner, Inner, Cover, pages
// "P0" to "P4"), real photo files in a temporary folder, and the services
// the cells ask.

#include "organizer/CQVXOrgPageCellWnd.h"
#include "organizer/CQVXOrgPageScrollWnd.h"

#include "project/TQVXBookSpecData.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "foundation/ThumbDragPayload.h"

#include "support/FakeUiServices.h"
#include "support/TestWait.h"
#include "support/organizer/FakeOrgAutoStrip.h"
#include "support/organizer/FakeOrgBarHost.h"
#include "support/organizer/FakeOrgServices.h"
#include "support/FakeFoundationServices.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class OrgPageStripTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        for (const char* kind : {"Cover", "Inner"}) {
            auto base = std::make_unique<CPageWhiteBase>();
            base->name = QString::fromLatin1(kind);
            base->pageWidth = 2000;
            base->pageHeight = 1400;
            spec.whiteBases[base->name] = std::move(base);
        }
        const char* kinds[] = {"Cover", "Inner", "Inner", "Inner", "Cover"};
        for (int i = 0; i < 5; ++i) {
            spec.pageList.push_back(spec.whiteBases[QString::fromLatin1(kinds[i])].get());
            spec.pageNames.append(QStringLiteral("P%1").arg(i));
        }
        frame.resize(1000, 400);
        base = new CFakeOrgPhotoArea;
        base->setParent(&frame);
        base->setGeometry(0, 0, 1000, 400);
        base->m_autoStrip = &autoStrip;
        strip = new CQVXOrgPageScrollWnd(base);
        strip->SetUi(&ui);
        strip->SetServices(&services);
        strip->setGeometry(0, 0, 1000, 158);
        frame.show();
    }

    // A JPEG photo file in the temporary folder (or a sub-folder).
    QString WritePhoto(const QString& name, const QString& folder = QString())
    {
        const QString dir = folder.isEmpty() ? temp.path() : temp.path() + QLatin1Char('/') + folder;
        QDir().mkpath(dir);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir + QLatin1Char('/') + name;
        EXPECT_TRUE(image.save(path, "JPEG"));
        return path;
    }

    // A record of the path as the window base would make it.
    static std::shared_ptr<CQVXOrgThumbnailData> Photo(const QString& path)
    {
        auto photo = std::make_shared<CQVXOrgThumbnailData>();
        photo->m_path = path;
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        photo->m_displayName = path.mid(slash + 1);
        photo->m_folder = path.left(slash);
        return photo;
    }

    // The paths of the cell's photos in page order.
    static QStringList Paths(CQVXOrgPageCellWnd* cell)
    {
        TOrgCellItems photos;
        cell->GetPhotos(photos);
        QStringList paths;
        for (const auto& photo : photos)
            paths.append(photo->m_path);
        return paths;
    }

    void Fill(int cell, const QStringList& paths)
    {
        TOrgCellItems items;
        for (const QString& path : paths)
            items.push_back(Photo(path));
        strip->GetCell(cell)->InsertPhotos(items, -1);
    }

    // Drops the payload on the cell at the point and lets the strip handle
    // the cell's notice.
    DROPEFFECT Drop(int cell, int kind, const QStringList& strings, POINT point)
    {
        QStringList payload = MakeThumbDragPayload(kind, strings);
        CQVXOrgPageCellWnd* target = strip->GetCell(cell);
        const DROPEFFECT effect = target->OnDropExFiles(target, &payload, DROPEFFECT_COPY, DROPEFFECT_COPY, point);
        QCoreApplication::processEvents();
        return effect;
    }

    QTemporaryDir temp;
    TQVXBookSpecData spec;
    CFakeOrgServices services;
    CFakeFoundationServices messages;
    CFakeUiServices ui;
    CFakeOrgAutoStrip autoStrip;
    CFakeOrgFrame frame;
    CFakeOrgPhotoArea* base = nullptr;  // a child of the frame
    CQVXOrgPageScrollWnd* strip = nullptr; // a child of the base
};
