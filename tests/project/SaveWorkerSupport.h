#pragma once
// A book ready to be saved by the save workers, and the run of one save: the
// worker on its own thread, the fake progress dialog on the test's, the
// result awaited through WaitUntil.

#include "foundation/SaveStyle.h"
#include "project/ProjectContainer.h"
#include "project/ProjectSaveThread.h"
#include "project/TQVXProjectThreadParam.h"

#include "foundation/AppFolders.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"

#include "support/ProjectFixture.h"
#include "support/ProjectSaveRun.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"
#include "support/TestWait.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <memory>
#include <thread>

class SaveWorkerTest : public CProjectTest {
protected:
    void SetUp() override
    {
        CProjectTest::SetUp();
        model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
        folder = FixturePath(QStringLiteral("books"));
        QDir().mkpath(folder);
        photo = FixturePath(QStringLiteral("photos/photo.jpg"));
        QDir().mkpath(FixturePath(QStringLiteral("photos")));
        ASSERT_TRUE(WriteTestJpeg(photo, 64, 48, Qt::blue));
    }

    // Adds an image box showing the file to the page.
    void AddPicture(int page, const QString& path)
    {
        ChangePage(page, [&](CQVXLayerManager& state) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(0, 0, 1000, 1000);
            box->hasImage = 1;
            box->path = path;
            box->originalPath = path;
            state.AddObject(std::move(box));
        });
    }

    // Renders every page's picture, so that the thumbnails have bytes.
    void RenderPagePictures()
    {
        for (int i = 0; i < project->GetPageCount(); ++i)
            project->RefreshPageThumbnail(i);
    }

    SSaveRun Save(const QString& target, int style, int previousStyle, int mode = kProjectModeSave,
                  std::function<void()> onCancelCheck = {})
    {
        return RunProjectSave(*project, target, style, previousStyle, mode, std::move(onCancelCheck));
    }

    TQVXContainerFront ReadFront(const QByteArray& bytes)
    {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        TQVXContainerFront front;
        EXPECT_TRUE(ReadContainerFront(buffer, &front));
        return front;
    }

    // Everything in the folder, hidden files included, sub-folders as "name/".
    static QStringList Entries(const QString& path)
    {
        QStringList names;
        for (const QFileInfo& info :
             QDir(path).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name))
            names << info.fileName() + (info.isDir() ? QStringLiteral("/") : QString());
        return names;
    }

    QString folder;
    QString photo;
};
