// The frame as the box pane sees it: the same cases on the frame's own
// implementation, over a real book and page window, and on the fake the
// pane's tests use. Without a book or page window there is no page and no
// white base; once the book is closed neither is given out again.

#include "frame/CFrameTemplatePanes.h"

#include "editor/CQVXImageWnd.h"
#include "frame/CFramePageWindowServices.h"
#include "frame/CPageWindowSet.h"
#include "foundation/CQVXOrgThumbnailData.h"
#include "model/CPageWhiteBase.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "shared/CKD_ThumbnailDataManager.h"

#include "support/FakeBoxPaneFrame.h"
#include "support/FrameOverFakes.h"
#include "support/ProjectFixture.h"
#include "support/TestWait.h"

#include <gtest/gtest.h>

namespace {

class CRealSubject : public CProjectFixture, public CFrameOverFakes {
public:
    CRealSubject() { m_created = CreateFrame(); }

    // The frame's own, the one it hands its box pane.
    IBoxPaneFrame* Frame() const
    {
        for (QObject* child : m_created ? m_frame.children() : QObjectList())
            if (auto* panes = dynamic_cast<CFrameTemplatePanes*>(child))
                return panes;
        return nullptr;
    }
    // The white base the page window's page has; null when none opened.
    const CPageWhiteBase* OpenPage()
    {
        if (!CreateBook())
            return nullptr;
        CProject* book = project.release();
        m_frame.AttachProject(book);
        m_frame.resize(1000, 700);
        m_frame.show();
        std::vector<DWORD> pages{0};
        SendAppMessage(&m_frame, WM_QVX_PAGEWINDOWS, CPageWindowSet::kOpenPages, LPARAM(&pages));
        if (!WaitUntil([this] { return m_frame.PageWindowServices().GetActivePageView() != nullptr; }))
            return nullptr;
        return book->bookSpec.GetPageWhiteBase(0);
    }
    void CloseBook() { m_frame.RunCommand(ID_QVX_FILE_CLOSE); }
    // The organizer's photos for the page the window shows.
    void PutOrganizerPhotos(const std::vector<TQVXBoxPhoto>& photos)
    {
        CProject* book = m_frame.GetProject();
        ASSERT_NE(book, nullptr);
        ASSERT_FALSE(book->pageOrganizerLists.empty());
        auto list = std::make_unique<CKD_ThumbnailDataManager>();
        for (const TQVXBoxPhoto& photo : photos) {
            auto item = std::make_shared<CQVXOrgThumbnailData>();
            item->m_path = photo.path;
            item->m_rotation = photo.rotation;
            list->Add(item);
        }
        book->pageOrganizerLists[0] = std::move(list);
    }

private:
    bool m_created = false;
};

class CFakeSubject {
public:
    CFakeSubject()
    {
        m_fake.activePage = false;
        m_fake.whiteBase = &m_base;
    }
    IBoxPaneFrame* Frame() { return &m_fake; }
    const CPageWhiteBase* OpenPage()
    {
        m_fake.activePage = true;
        return &m_base;
    }
    void CloseBook()
    {
        m_fake.activePage = false;
        m_fake.hasPhotoList = false;
        m_fake.photos.clear();
    }
    void PutOrganizerPhotos(const std::vector<TQVXBoxPhoto>& photos)
    {
        m_fake.hasPhotoList = true;
        m_fake.photos = photos;
    }

private:
    CPageWhiteBase m_base;
    CFakeBoxPaneFrame m_fake;
};

template <class Subject>
class BoxPaneFrameContractTest : public ::testing::Test {
protected:
    Subject subject;
};

using Subjects = ::testing::Types<CRealSubject, CFakeSubject>;
TYPED_TEST_SUITE(BoxPaneFrameContractTest, Subjects);

} // namespace

TYPED_TEST(BoxPaneFrameContractTest, ThePageAndItsWhiteBaseLastAsLongAsTheBookAndItsWindow)
{
    IBoxPaneFrame* frame = this->subject.Frame();
    ASSERT_NE(frame, nullptr);
    std::vector<const CQVX_LayerObject_Box*> boxes;
    EXPECT_FALSE(frame->HasActivePage());
    EXPECT_EQ(frame->GetActiveWhiteBase(), nullptr);
    EXPECT_FALSE(frame->GetSelectedFreeImages(boxes));

    const CPageWhiteBase* shown = this->subject.OpenPage();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(frame->HasActivePage());
    EXPECT_EQ(frame->GetActiveWhiteBase(), shown);
    EXPECT_TRUE(frame->GetSelectedFreeImages(boxes));
    EXPECT_TRUE(boxes.empty());

    this->subject.CloseBook();
    EXPECT_FALSE(frame->HasActivePage());
    EXPECT_EQ(frame->GetActiveWhiteBase(), nullptr);
    EXPECT_FALSE(frame->GetSelectedFreeImages(boxes));
}

namespace {

// With the choice linked to the organizer, the pane lays out the photos the
// organizer gave the page the window shows.
TYPED_TEST(BoxPaneFrameContractTest, TheActivePagesOrganizerPhotosComeWithTheirTurns)
{
    IBoxPaneFrame* frame = this->subject.Frame();
    ASSERT_NE(frame, nullptr);
    std::vector<TQVXBoxPhoto> photos;
    EXPECT_FALSE(frame->GetActivePageThumbData(photos)) << "no page";

    ASSERT_NE(this->subject.OpenPage(), nullptr);
    const std::vector<TQVXBoxPhoto> given = {{QStringLiteral("/photos/beach.jpg"), 90.0},
                                             {QStringLiteral("/photos/dune.jpg"), 0.0}};
    this->subject.PutOrganizerPhotos(given);
    ASSERT_TRUE(frame->GetActivePageThumbData(photos));
    ASSERT_EQ(photos.size(), given.size());
    for (size_t i = 0; i < given.size(); ++i) {
        EXPECT_EQ(photos[i].path, given[i].path);
        EXPECT_EQ(photos[i].rotation, given[i].rotation);
    }

    this->subject.CloseBook();
    photos.clear();
    EXPECT_FALSE(frame->GetActivePageThumbData(photos));
    EXPECT_TRUE(photos.empty());
}

} // namespace
