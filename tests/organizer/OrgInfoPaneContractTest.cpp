// The organizer's information pane as its tabs reach it (IOrgInfoPane), as
// the fake of tests/support answers and as the real pane answers beside a
// real photo area. The same cases run on both.

#include "organizer/COrgPreviewLoader.h"
#include "organizer/CQVXOrgThumbBaseDlg.h"
#include "organizer/CQVXOrganizerInfoWnd.h"
#include "organizer/CQVXOrganizerWnd.h"

#include "shared/CKD_DibBuffer.h"
#include "shared/DibImage.h"

#include "support/FakeModelServices.h"
#include "support/FakeOrgInfoPane.h"
#include "support/IccProfileFixture.h"
#include "support/organizer/FakeOrgBarHost.h"
#include "support/organizer/FakeOrgPhotoArea.h"
#include "support/organizer/FakeOrgServices.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The real pane and photo area, children of a stand-in frame; the window
// base's look-ups answer from the area's master list.
class CRealInfoPane {
public:
    CRealInfoPane()
    {
        model.srgbProfile = temp.filePath(QStringLiteral("srgb.icc"));
        EXPECT_TRUE(WriteSrgbProfile(model.srgbProfile, QStringLiteral("Built-in sRGB")));
        area = new CQVXOrganizerWnd(&frame, &services);
        area->SetAutoLoad(false);
        pane = new CQVXOrganizerInfoWnd(&base, &frame);
        pane->SetColourProfiles(&model);
        pane->SetPhotoArea(area);
        frame.resize(600, 400);
        area->resize(400, 300);
        frame.show();
        pane->OnInitialUpdate();
    }
    ~CRealInfoPane() { area->StopImageLoader(); }

    IOrgInfoPane& Pane() { return *pane; }
    QStringList AddPhotos(const QStringList& names)
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QStringList paths;
        for (const QString& name : names) {
            paths << temp.filePath(name);
            EXPECT_TRUE(image.save(paths.last(), "JPEG"));
        }
        EXPECT_TRUE(area->AddFilesToPool(paths));
        base.m_master = area->GetMasterList();
        area->SwitchView(ORGVIEW_LIST);
        return paths;
    }
    // The window base's loaded picture of the photo reaches the pane.
    void Show(const QString& path)
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(qRgb(0, 0, 255));
        TQVXOrgPreviewImage preview;
        preview.path = path;
        preview.picture = QImageToDibBuffer(image, 24, 0);
        pane->OnShowImageInfo(&preview);
    }
    // Chosen in the current view, added one by one.
    void Choose(const QStringList& paths)
    {
        for (const QString& path : paths)
            area->GetViewDialog(area->GetCurrentView())->SelectPath(path);
    }

private:
    QTemporaryDir temp;
    CFakeModelServices model;
    CFakeOrgServices services;
    CFakeOrgFrame frame;
    CFakeOrgPhotoArea base;
    CQVXOrganizerWnd* area = nullptr;     // a child of the frame
    CQVXOrganizerInfoWnd* pane = nullptr; // a child of the frame
};

class CFakeInfoPaneSubject {
public:
    IOrgInfoPane& Pane() { return pane; }
    QStringList AddPhotos(const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names)
            paths << QStringLiteral("/p/") + name;
        return paths;
    }
    void Show(const QString& path) { pane.currentPath = path; }
    void Choose(const QStringList& paths) { pane.chosen += paths; }

private:
    CFakeOrgInfoPane pane;
};

template <class TSubject>
class OrgInfoPaneContract : public ::testing::Test {
protected:
    TSubject subject;
};

using Subjects = ::testing::Types<CFakeInfoPaneSubject, CRealInfoPane>;
TYPED_TEST_SUITE(OrgInfoPaneContract, Subjects);

TYPED_TEST(OrgInfoPaneContract, WithNothingShownNoPhotoIsChosenForAKeyword)
{
    const QStringList photos = this->subject.AddPhotos({QStringLiteral("a.jpg"), QStringLiteral("b.jpg")});
    this->subject.Choose(photos);
    EXPECT_TRUE(this->subject.Pane().GetCurrentPath().isEmpty());
    EXPECT_TRUE(this->subject.Pane().GetChosenPaths().isEmpty());
}

TYPED_TEST(OrgInfoPaneContract, TheShownPhotoComesFirstThenTheOthersChosenWithIt)
{
    const QStringList photos =
        this->subject.AddPhotos({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    this->subject.Show(photos[1]);
    EXPECT_EQ(this->subject.Pane().GetCurrentPath(), photos[1]);
    // Nothing chosen: the shown photo alone.
    EXPECT_EQ(this->subject.Pane().GetChosenPaths(), QStringList{photos[1]});

    this->subject.Choose({photos[0], photos[1], photos[2]});
    EXPECT_EQ(this->subject.Pane().GetChosenPaths(), (QStringList{photos[1], photos[0], photos[2]}));
}

TYPED_TEST(OrgInfoPaneContract, AShownPhotoOutsideTheChoiceGoesAlone)
{
    const QStringList photos =
        this->subject.AddPhotos({QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")});
    this->subject.Show(photos[2]);
    this->subject.Choose({photos[0], photos[1]});
    EXPECT_EQ(this->subject.Pane().GetChosenPaths(), QStringList{photos[2]});
}

} // namespace
