// The active book as the application object, the order output dialogs and
// the project dialogs reach it through the main window (its product values
// and finish, the option form's text variables, the book and its colour
// space) as the fakes of tests/support answer and as the application's
// adapters answer over a main frame with a book of the demo catalogue. The
// same cases run on both.

#include "app/CAppFrameRoles.h"
#include "app/CAppOptionsDialog.h"
#include "app/CAppOutputDialogFrame.h"
#include "app/IAppFrameHooks.h"
#include "dialogs/IProofBookFrame.h"
#include "dialogs/project/IOutputDialogFrame.h"
#include "frame/CFrameActiveBook.h"

#include "support/FakeAppFrameHooks.h"
#include "support/FakeOutputDialogFrame.h"
#include "support/FakeProofBookFrame.h"

#include "RealBookWorld.h"

#include <gtest/gtest.h>

namespace {

TQVXBookSpecKey KeyOf(const CProject& book)
{
    TQVXBookSpecKey key;
    key.fileId = book.GetFileId();
    key.booktype = book.bookType.value;
    key.size = book.size.value;
    key.page = book.pageCount.value;
    key.finish = book.finish.value;
    key.colorspace = book.colorSpace.value;
    return key;
}

// The application's adapters over the frame of a real world.
class CRealActiveBookRoles {
public:
    IAppFrameHooks& Hooks() { return world.hooks; }
    IOutputDialogFrame& Output() { return m_output; }
    IProofBookFrame& Dialogs() { return m_dialogs; }
    CProject* OpenBook() { return world.Open(world.NewBook()); }
    QString TextVariable(const QString& name) const { return world.app->GetTextVariable(name); }

    CRealBookWorld world;

private:
    CAppFrameRoles m_roles{*world.app};
    CAppOptionsDialog m_options{*world.app, m_roles};
    CAppOutputDialogFrame m_output{*world.app, world.frame, m_options};
    CFrameActiveBook m_dialogs{&world.frame};
};

// The fakes, set up with the book the main window opened.
class CFakeActiveBookRoles {
public:
    IAppFrameHooks& Hooks() { return m_hooks; }
    IOutputDialogFrame& Output() { return m_output; }
    IProofBookFrame& Dialogs() { return m_dialogs; }
    CProject* OpenBook()
    {
        m_book = m_world.NewBook();
        m_hooks.m_activeBook = KeyOf(*m_book);
        m_output.project = m_book.get();
        m_dialogs.activeProject = m_book.get();
        m_dialogs.colorSpaceProfile = m_book->GetColorSpaceProfilePath(QString());
        return m_book.get();
    }
    // The option form's values read back as the variables the output keeps.
    QString TextVariable(const QString& name) const { return m_output.variables.value(name); }

private:
    CRealBookWorld m_world; // the catalogue and services the book is made with
    CFakeAppFrameHooks m_hooks;
    CFakeOutputDialogFrame m_output;
    CFakeProofBookFrame m_dialogs;
    std::unique_ptr<CProject> m_book;
};

template <class TSubject>
class ActiveBookRolesContract : public ::testing::Test {
protected:
    TSubject subject;
};

using Subjects = ::testing::Types<CFakeActiveBookRoles, CRealActiveBookRoles>;
TYPED_TEST_SUITE(ActiveBookRolesContract, Subjects);

TYPED_TEST(ActiveBookRolesContract, WithoutABookThereIsNoActiveBook)
{
    EXPECT_EQ(this->subject.Hooks().GetActiveBookKey(), std::nullopt);
    EXPECT_EQ(this->subject.Dialogs().GetActiveProject(), nullptr);
    EXPECT_EQ(this->subject.Dialogs().GetColorSpaceProfilePath(), QString());
}

TYPED_TEST(ActiveBookRolesContract, TheOpenBookIsTheActiveOne)
{
    CProject* book = this->subject.OpenBook();
    ASSERT_NE(book, nullptr);
    const std::optional<TQVXBookSpecKey> key = this->subject.Hooks().GetActiveBookKey();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(*key, KeyOf(*book));
    EXPECT_FALSE(key->booktype.isEmpty());
    EXPECT_EQ(this->subject.Dialogs().GetActiveProject(), book);
    EXPECT_EQ(this->subject.Output().GetOutputProject(), book);
    EXPECT_FALSE(this->subject.Dialogs().GetColorSpaceProfilePath().isEmpty());
    EXPECT_EQ(this->subject.Dialogs().GetColorSpaceProfilePath(), book->GetColorSpaceProfilePath(QString()));
}

TYPED_TEST(ActiveBookRolesContract, TheFinishTheMainWindowIsGivenIsTheBooks)
{
    this->subject.OpenBook();
    this->subject.Hooks().SetActiveBookFinish(QStringLiteral("matte"), QStringLiteral("Matte"));
    const std::optional<TQVXBookSpecKey> key = this->subject.Hooks().GetActiveBookKey();
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->finish, QStringLiteral("matte"));
}

TYPED_TEST(ActiveBookRolesContract, OptionFormValuesBecomeTextVariables)
{
    this->subject.OpenBook();
    IOutputDialogFrame& output = this->subject.Output();
    output.SetTextVariable(QStringLiteral("finish"), QStringLiteral("matte"), QStringLiteral("Matte"));
    output.SetTextVariable(QStringLiteral("delivery"), QStringLiteral("express"), QStringLiteral("Express"));
    EXPECT_EQ(this->subject.TextVariable(QStringLiteral("finish")), QStringLiteral("matte"));
    EXPECT_EQ(this->subject.TextVariable(QStringLiteral("delivery")), QStringLiteral("express"));
}

// The order output's option form gives the open book its finish, value and
// text, which the saved book keeps.
TEST(ActiveBookOptionForm, TheFinishOfTheOptionFormReachesTheBook)
{
    CRealActiveBookRoles roles;
    CProject* book = roles.OpenBook();
    ASSERT_NE(book, nullptr);
    roles.Output().SetTextVariable(QStringLiteral("finish"), QStringLiteral("matte"), QStringLiteral("Matte"));
    EXPECT_EQ(book->finish.value, QStringLiteral("matte"));
    EXPECT_EQ(book->finish.text, QStringLiteral("Matte"));
}

} // namespace
