// The photo area's views and commands as the bars, menus and page cells
// reach them (IOrgPhotoViews, IOrgPhotoAreaCommands), as the fakes of
// tests/support answer and as the real photo area answers inside a window
// base. The same cases run on both.

#include "organizer/CQVXOrganizerWnd.h"
#include "organizer/IOrgPhotoViews.h"

#include "support/organizer/FakeOrgBarHost.h"
#include "support/organizer/FakeOrgPhotoArea.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The real photo area, a child of a stand-in window base inside a frame.
class CRealPhotoViews {
public:
    CRealPhotoViews()
    {
        base = new CFakeOrgPhotoArea();
        base->setParent(&frame);
        area = new CQVXOrganizerWnd(&frame, nullptr, base);
        area->SetAutoLoad(false);
        frame.resize(400, 300);
        base->resize(400, 300);
        area->resize(400, 300);
        frame.show();
        base->show();
    }
    ~CRealPhotoViews() { area->StopImageLoader(); }
    IOrgPhotoViews& Views() { return *area; }
    IOrgPhotoAreaCommands& Commands() { return *area; }
    // Two photo files taken into the pool.
    void AddPhotos()
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QStringList paths;
        for (const QString& name : {QStringLiteral("a.jpg"), QStringLiteral("b.jpg")}) {
            paths << temp.filePath(name);
            ASSERT_TRUE(image.save(paths.last(), "JPEG"));
        }
        ASSERT_TRUE(area->AddFilesToPool(paths));
    }

private:
    QTemporaryDir temp;
    CFakeOrgFrame frame;
    CFakeOrgPhotoArea* base = nullptr; // a child of the frame
    CQVXOrganizerWnd* area = nullptr;  // a child of the window base
};

class CFakePhotoViews {
public:
    IOrgPhotoViews& Views() { return area; }
    IOrgPhotoAreaCommands& Commands() { return area; }
    void AddPhotos()
    {
        area.AddPhoto(QStringLiteral("/p/a.jpg"));
        area.AddPhoto(QStringLiteral("/p/b.jpg"));
    }

private:
    CFakeOrgBarArea area;
};

template <class TSubject>
class OrgPhotoViewsContract : public ::testing::Test {
protected:
    TSubject subject;
};

using OrgPhotoViewsSubjects = ::testing::Types<CFakePhotoViews, CRealPhotoViews>;
TYPED_TEST_SUITE(OrgPhotoViewsContract, OrgPhotoViewsSubjects);

TYPED_TEST(OrgPhotoViewsContract, WithoutPhotosNoViewIsShown)
{
    IOrgPhotoViews& views = this->subject.Views();
    for (const int view : {int(ORGVIEW_LIST), int(ORGVIEW_LARGE)}) {
        SCOPED_TRACE(view);
        views.SwitchView(view);
        EXPECT_EQ(views.GetCurrentView(), -1);
        EXPECT_TRUE(views.GetViewSelection().isEmpty());
    }
}

TYPED_TEST(OrgPhotoViewsContract, TheViewSwitchedToIsTheCurrentOne)
{
    this->subject.AddPhotos();
    IOrgPhotoViews& views = this->subject.Views();
    for (const int view : {int(ORGVIEW_KEYWORD), int(ORGVIEW_FOLDER), int(ORGVIEW_LARGE), int(ORGVIEW_LIST)}) {
        SCOPED_TRACE(view);
        views.SwitchView(view);
        EXPECT_EQ(views.GetCurrentView(), view);
    }
    // A view the area does not have shows none.
    views.SwitchView(ORGVIEW_LARGE + 1);
    EXPECT_EQ(views.GetCurrentView(), -1);
}

TYPED_TEST(OrgPhotoViewsContract, AViewJustShownHasNothingSelected)
{
    this->subject.AddPhotos();
    IOrgPhotoViews& views = this->subject.Views();
    views.SwitchView(ORGVIEW_LIST);
    EXPECT_TRUE(views.GetViewSelection().isEmpty());
}

TYPED_TEST(OrgPhotoViewsContract, WithoutPhotosNoViewCountsAnyAndTheSearchModeIsTheLastSet)
{
    IOrgPhotoAreaCommands& commands = this->subject.Commands();
    EXPECT_EQ(commands.GetViewItemCount(), 0);
    EXPECT_EQ(commands.GetSearchMode(), 0);
    for (int mode : {2, 1, 0}) {
        commands.SetSearchMode(mode);
        EXPECT_EQ(commands.GetSearchMode(), mode);
    }
}

TYPED_TEST(OrgPhotoViewsContract, EveryViewCountsThePhotosTakenIn)
{
    this->subject.AddPhotos();
    for (const int view : {int(ORGVIEW_LIST), int(ORGVIEW_KEYWORD), int(ORGVIEW_FOLDER), int(ORGVIEW_LARGE)}) {
        SCOPED_TRACE(view);
        this->subject.Views().SwitchView(view);
        EXPECT_EQ(this->subject.Commands().GetViewItemCount(), 2);
    }
}

} // namespace
