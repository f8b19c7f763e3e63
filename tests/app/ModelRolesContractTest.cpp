// The page model's roles (the active book, its pictures and colour space, the
// user, the editor's notices) as the fakes of tests/support answer them and
// as the application's adapter answers them over a main frame with a book of
// the demo catalogue. The same cases run on both: a fake may answer only
// what the adapter answers, and an adapter that answers as if no book were
// open fails.

#include "model/IModelBook.h"
#include "model/IModelColourProfiles.h"
#include "model/IModelEditorState.h"
#include "model/IModelPictures.h"
#include "model/IModelPrompts.h"
#include "model/ModelServices.h"
#include "project/CQVXDecoration.h"
#include "shared/CKD_DibBuffer.h"

#include "support/FakeModelServices.h"
#include "support/TestWait.h"

#include "RealBookWorld.h"

#include <gtest/gtest.h>

namespace {

// What a page of the active book shows: a board of the page's size, a mask
// and a sloppy border in a colour.
struct TPageMaterials {
    QString board;
    double boardWidth = 0;
    double boardHeight = 0;
    QString mask;
    QString border;
    COLORREF borderColour = 0;
};

constexpr COLORREF kBorderColour = 0x3060C0;

// The application's adapter over the frame of a real world.
class CRealModelRoles {
public:
    IModelServices& Roles() { return world.app->ModelServices(); }
    std::unique_ptr<CProject> NewBook() { return world.NewBook(); }
    void Activate(std::unique_ptr<CProject> book, const TPageMaterials&) { m_active = world.Open(std::move(book)); }
    CProject* Active() const { return m_active; }
    void AnswerWith(int answer) { world.user.m_answers = {answer}; }
    std::vector<int> ShownMessages() const { return world.user.ShownNumbers(); }
    // The main window marks the book changed.
    bool HasHeardChangeOf(int) const { return world.frame.IsBookModified(); }

    CRealBookWorld world;

private:
    CProject* m_active = nullptr; // the frame's
};

// The fakes, set up with what the active book holds.
class CFakeModelRoles {
public:
    // The border base the book builds its borders on, as the application has it.
    CFakeModelRoles() { m_fake.borderBaseImage = m_world.app->ModelServices().GetBorderBaseImage(4, QString()); }
    IModelServices& Roles() { return m_fake; }
    std::unique_ptr<CProject> NewBook() { return m_world.NewBook(); }
    void Activate(std::unique_ptr<CProject> book, const TPageMaterials& materials)
    {
        m_active = std::move(book);
        m_fake.activeSaveStyle = m_active->saveStyle;
        m_fake.templateLock = m_active->templateLock;
        m_fake.captionText = m_active->captionText;
        m_fake.colorSpaceProfile = m_active->GetColorSpaceProfilePath(QString());
        m_fake.mountPictures.insert(materials.board, m_active->GetMountPicture(materials.board, materials.boardWidth,
                                                                               materials.boardHeight, false));
        m_fake.decorationPictures.insert(materials.mask,
                                         m_active->GetDecorationPicture(materials.mask, DECORATION_MASK, 0, 0));
        m_fake.decorationPictures.insert(
            materials.border, m_active->GetDecorationPicture(materials.border, DECORATION_SLOPPYBORDER,
                                                             materials.borderColour, materials.borderColour));
    }
    CProject* Active() const { return m_active.get(); }
    void AnswerWith(int answer) { m_fake.messageAnswer = answer; }
    std::vector<int> ShownMessages() const { return m_fake.shownMessages; }
    bool HasHeardChangeOf(int page) const
    {
        for (const auto& change : m_fake.viewChanges)
            if (change.pageIndex == page)
                return true;
        return false;
    }

private:
    CRealBookWorld m_world; // the catalogue and services the book is made with
    CFakeModelServices m_fake;
    std::unique_ptr<CProject> m_active;
};

template <class TSubject>
class ModelRolesContract : public ::testing::Test {
protected:
    // A book whose first page shows a board; its save style, template lock and
    // caption differ from a new book's.
    void ActivateDecoratedBook()
    {
        std::unique_ptr<CProject> book = subject.NewBook();
        ASSERT_NE(book, nullptr);
        const CQVXLayerManager* page = book->GetCurrentState(0);
        ASSERT_TRUE(page && page->GetPageSpec());
        materials.board = DemoBoardPath();
        PageBoardSize(*page->GetPageSpec(), &materials.boardWidth, &materials.boardHeight);
        book->PrepareBoardMount(materials.board, QString(), *page->GetPageSpec());
        materials.mask = DemoMaskPath();
        materials.border = DemoBorderPath();
        materials.borderColour = kBorderColour;
        book->saveStyle = 2;
        book->templateLock = 1;
        book->captionText = QStringLiteral("Summer 2025");
        subject.Activate(std::move(book), materials);
    }

    TSubject subject;
    TPageMaterials materials;
};

using Subjects = ::testing::Types<CFakeModelRoles, CRealModelRoles>;
TYPED_TEST_SUITE(ModelRolesContract, Subjects);

TYPED_TEST(ModelRolesContract, WithoutABookEveryBookAnswerIsNeutral)
{
    IModelServices& roles = this->subject.Roles();
    EXPECT_FALSE(roles.GetBook().HasActiveBook());
    EXPECT_EQ(roles.GetBook().GetActiveSaveStyle(), 0);
    EXPECT_EQ(roles.GetBook().GetActiveTemplateLock(), 0);
    EXPECT_EQ(roles.GetBook().GetActiveCaptionText(), QString());
    EXPECT_EQ(roles.GetColourProfiles().GetColorSpaceProfilePath(), QString());
    EXPECT_EQ(roles.GetPictures().GetMountPicture(DemoBoardPath(), 2480, 3508, false), nullptr);
    EXPECT_EQ(roles.GetPictures().GetDecorationPicture(DemoMaskPath(), DECORATION_MASK, 0, 0), nullptr);
}

TYPED_TEST(ModelRolesContract, TheActiveBookAnswersWithItsValuesAndColourSpace)
{
    this->ActivateDecoratedBook();
    const CProject* book = this->subject.Active();
    ASSERT_NE(book, nullptr);
    IModelServices& roles = this->subject.Roles();
    EXPECT_TRUE(roles.GetBook().HasActiveBook());
    EXPECT_EQ(roles.GetBook().GetActiveSaveStyle(), 2);
    EXPECT_EQ(roles.GetBook().GetActiveTemplateLock(), 1);
    EXPECT_EQ(roles.GetBook().GetActiveCaptionText(), QStringLiteral("Summer 2025"));
    const QString profile = roles.GetColourProfiles().GetColorSpaceProfilePath();
    EXPECT_FALSE(profile.isEmpty());
    EXPECT_EQ(profile, book->GetColorSpaceProfilePath(QString()));
}

TYPED_TEST(ModelRolesContract, TheActiveBookDrawsItsBoardsMasksAndBorders)
{
    this->ActivateDecoratedBook();
    IModelPictures& pictures = this->subject.Roles().GetPictures();
    const TPageMaterials& m = this->materials;

    const std::shared_ptr<CKD_DibBuffer> board = pictures.GetMountPicture(m.board, m.boardWidth, m.boardHeight, false);
    ASSERT_NE(board, nullptr);
    // The display picture of a board is a quarter of the page.
    EXPECT_NEAR(GetDibWidth(board.get()), m.boardWidth / 4, 1);
    EXPECT_NEAR(GetDibHeight(board.get()), m.boardHeight / 4, 1);
    EXPECT_EQ(pictures.GetMountPicture(DemoMaskPath(), m.boardWidth, m.boardHeight, false), nullptr);

    const std::shared_ptr<CKD_DibBuffer> mask = pictures.GetDecorationPicture(m.mask, DECORATION_MASK, 0, 0);
    ASSERT_NE(mask, nullptr);
    EXPECT_GT(GetDibWidth(mask.get()), 0);
    const std::shared_ptr<CKD_DibBuffer> border =
        pictures.GetDecorationPicture(m.border, DECORATION_SLOPPYBORDER, m.borderColour, m.borderColour);
    ASSERT_NE(border, nullptr);
    EXPECT_GT(GetDibWidth(border.get()), 0);
}

TYPED_TEST(ModelRolesContract, RefusalsReachTheUserAndTheUsersAnswerComesBack)
{
    this->subject.AnswerWith(IDNO);
    EXPECT_EQ(this->subject.Roles().GetPrompts().ShowMessage(30042, MB_YESNO), IDNO);
    EXPECT_EQ(this->subject.ShownMessages(), std::vector<int>{30042});
}

TYPED_TEST(ModelRolesContract, AChangeFromOutsideReachesTheMainWindow)
{
    this->ActivateDecoratedBook();
    auto info = std::make_unique<TQVXSelChangeInfo>();
    info->pageIndex = 0;
    ASSERT_FALSE(this->subject.HasHeardChangeOf(0));
    // A page replaced while no window shows it.
    this->subject.Roles().GetEditorState().PostViewChanged(4, std::move(info));
    EXPECT_TRUE(WaitUntil([this] { return this->subject.HasHeardChangeOf(0); }));
}

} // namespace
