// A real book saved and opened again under the project progress dialog.

#include "dialogs/project/CDialogProgressProject.h"

#include "foundation/AppFolders.h"
#include "foundation/SaveStyle.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Box.h"
#include "project/CProject.h"
#include "project/TQVXProjectThreadParam.h"

#include "support/FakeProjectProgressFrame.h"
#include "support/FakeUiServices.h"
#include "support/ProjectFixture.h"
#include "support/TestFiles.h"
#include "support/TestImages.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// The book index used by the round trip. It is passed through MakeChecksummedXml before being
// written, so the text here can be edited without working out a checksum by hand.
const QByteArray kIndex = R"(<bookindex checksum="">
 <booktype><booktype-item val="PHOTO">Photo book</booktype-item></booktype>
 <size><size-set booktype="PHOTO"><size-item val="A4">A4</size-item></size-set></size>
 <page><page-set><page-item val="4">4</page-item></page-set></page>
 <finish><finish-set><finish-item val="matte">Matte</finish-item></finish-set></finish>
 <colorspace><colorspace-set><colorspace-item val="cmyk" filepath="color/Coated.icc">CMYK</colorspace-item></colorspace-set></colorspace>
 <spec filepath="products/photo/bookspec.xml"/>
 <orderform filepath="products/photo/orderform.xml"/>
 <ui filepath="products/photo/ui.xml"/>
 <xmlfmt filepath="products/photo/xmlfmt.xml"/>
</bookindex>
)";

// Saves and reopens with no SetWorker call, so the dialogs run their own workers on real files
// instead of a script. The saved book stays in memory and serves as the reference for the reopened
// one.
TEST(ProjectProgressRoundTripTest, ABookSavedUnderTheDialogOpensAgainWithTheSamePages)
{
    CProjectFixture fixture;
    fixture.model.activeSaveStyle = QVXSAVESTYLE_INSIDE;
    ASSERT_TRUE(fixture.CreateBook());
    WriteFixtureFile(GetAppFolderPath(APPFOLDER_DATA_ROOT) + u'/', QStringLiteral("index/bookindex.xml"),
                     MakeChecksummedXml(kIndex));
    fixture.services.bookIndexPath = QStringLiteral("index/bookindex.xml");
    // Forwards the loading state announced through the services to the fixture's model, as no
    // other object connects the two here. The hooks capture the fixture by reference and must not
    // outlive it.
    fixture.services.onSetLoadingState = [&](int version, bool asTemplate) {
        fixture.model.loadingFormatVersion = version;
        fixture.model.loadingTemplate = asTemplate;
    };
    fixture.services.onSetLoadingSaveStyle = [&](int style) { fixture.model.loadingSaveStyle = style; };
    QImage white(8, 8, QImage::Format_ARGB32);
    white.fill(Qt::white);
    const QString borders = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS);
    // The folder has to exist first, because QImage::save does not create folders.
    ASSERT_TRUE(QDir().mkpath(borders));
    ASSERT_TRUE(white.save(QDir(borders).filePath(QStringLiteral("BASE.png"))));

    const QString folder = GetAppFolderPath(APPFOLDER_USERDATA) + QStringLiteral("/books");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString photo = folder + QStringLiteral("/photo.jpg");
    ASSERT_TRUE(WriteTestJpeg(photo, 64, 48, Qt::blue));
    CProject& book = *fixture.project;
    // Pages 0 and 2 each gain a box and page 1 gains none, so pages that came back in the wrong
    // order can show up as differing object counts.
    const std::vector<int> pictured = {0, 2};
    for (const int page : pictured) {
        fixture.ChangePage(page, [&](CQVXLayerManager& state) {
            auto box = std::make_unique<CQVX_LayerObject_Box>();
            box->rect = CKD_RectW(0, 0, 1000, 1000);
            box->hasImage = 1;
            box->path = photo;
            box->originalPath = photo;
            state.AddObject(std::move(box));
        });
    }
    // Done after the boxes are added, so the thumbnails are made from the pages as they will be
    // saved.
    for (int page = 0; page < book.GetPageCount(); ++page)
        book.RefreshPageThumbnail(page);

    CFakeUiServices ui;
    CFakeProjectProgressFrame frame;
    const QString target = folder + QStringLiteral("/Trip.qv2");
    book.saveStyle = QVXSAVESTYLE_INSIDE;
    {
        CDialogProgressProject save(&frame, &ui);
        save.SetMode(kProjectModeSave);
        save.SetProject(&book);
        save.SetPath(target);
        save.SetPreviousStyle(1);
        ASSERT_EQ(save.DoModal(), IDOK);
    }

    CDialogProgressProject open(&frame, &ui);
    open.SetMode(kProjectModeOpen);
    // The open starts from an empty project, which the dialog owns until TakeOpenBook hands it
    // back.
    open.SetOpenBook(std::make_unique<CProject>());
    open.SetPath(target);
    ASSERT_EQ(open.DoModal(), IDOK);
    // Covers both runs, since the save and the open share this UI: neither may have shown a
    // message.
    EXPECT_TRUE(ui.m_shown.isEmpty());
    const std::unique_ptr<CProject> back = open.TakeOpenBook();
    ASSERT_NE(back, nullptr);
    CProject& opened = *back;
    // Stops the test on a mismatch, because the loop below uses the same page numbers in both
    // books.
    ASSERT_EQ(opened.GetPageCount(), book.GetPageCount());
    // Compares how many objects each page holds, not what is in them. The page number is printed
    // with a failure.
    for (int page = 0; page < book.GetPageCount(); ++page)
        EXPECT_EQ(opened.GetCurrentState(page)->GetObjectCount(), book.GetCurrentState(page)->GetObjectCount())
            << page;
    EXPECT_EQ(opened.projectFilePath, target);
}

} // namespace
