// The removal choice of a book conversion: the organizer's strip of page
// cells while the organizer runs, else the page list; the chosen pages in
// book order either way.

#include "frame/CFrameConvertPrompts.h"

#include "dialogs/CDialogDeletePage.h"
#include "organizer/CQVXOrgDelPageCellWnd.h"
#include "organizer/CQVXOrgDelPageScrollWnd.h"
#include "panes/CQVXPageDelThumbnailWnd.h"

#include "project/CProject.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeProjectServices.h"
#include "support/FakeUiServices.h"
#include "support/TestWait.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// The prompt blocks in its modal dialog, so a timer does the clicking while it runs. Two of the
// three inner pages are chosen in reverse, and the answer must still be in book order.
TEST(OrgPageRemovalPrompt, TheOrganizersStripGivesTheChosenPagesInBookOrder)
{
    CFakeFoundationServices messages;
    CFakeProjectServices projectServices;
    CFakeUiServices ui;
    CProject book;
    for (const char* kind : {"Cover", "Inner"}) {
        auto base = std::make_unique<CPageWhiteBase>();
        base->name = QString::fromLatin1(kind);
        // The key can still be read here: std::move merely casts, and base is emptied by the
        // assignment itself, after its name was looked at.
        book.bookSpec.whiteBases[base->name] = std::move(base);
    }
    const char* kinds[] = {"Cover", "Inner", "Inner", "Inner", "Cover"};
    for (int i = 0; i < 5; ++i) {
        // The page list holds plain pointers to bases owned by the map, so the pages of one kind
        // share one base.
        book.bookSpec.pageList.push_back(book.bookSpec.whiteBases[QString::fromLatin1(kinds[i])].get());
        book.bookSpec.pageNames.append(QStringLiteral("P%1").arg(i));
    }

    // Scripts the dialog once it runs; a dialog the script cannot finish is
    // closed so that the test ends.
    bool scripted = false;
    QTimer script;
    script.setInterval(0);
    // The timer fires again and again until the dialog is the active modal widget; before that
    // there is nothing to script.
    QObject::connect(&script, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<CDialogOrgDeletePage*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped first, because waiting below handles events and the script would otherwise be
        // entered a second time.
        script.stop();
        CQVXOrgDelPageScrollWnd* strip = nullptr;
        for (QWidget* child : dialog->findChildren<QWidget*>()) {
            if (auto* found = dynamic_cast<CQVXOrgDelPageScrollWnd*>(child))
                strip = found;
        }
        // Three cells, one for each inner page: the two covers must not be offered.
        if (strip && strip->GetCellCount() == 3) {
            // The last inner page first, then the first.
            for (int cell : {2, 0})
                QTest::mouseClick(strip->GetCell(cell)->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
            // Two pages were asked for, so the remaining count has to fall from 2 to 0 before OK
            // is pressed.
            scripted = WaitUntil([dialog] { return dialog->m_nRemaining == 0; });
            dialog->OnOK();
        }
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
    script.start();
    CFrameConvertPrompts prompts;
    std::vector<WORD> pages;
    EXPECT_TRUE(prompts.AskPagesToRemove(book, "inner", 2, true, &pages));
    EXPECT_TRUE(scripted);
    // The cells count the inner pages alone: cell 0 is page 1 and cell 2 is page 3, as page 0 is a
    // cover. They were clicked as 3, 1 and come back as 1, 3.
    EXPECT_EQ(pages, (std::vector<WORD>{1, 3}));
}

// The same book and the same choice with the organizer flag false, which must bring up the other
// dialog. The kind is passed as "inner" and still finds the pages whose base is named "Inner".
TEST(PageRemovalPrompt, ThePageListGivesTheChosenPagesInBookOrder)
{
    CFakeFoundationServices messages;
    CFakeProjectServices projectServices;
    CFakeUiServices ui;
    CProject book;
    for (const char* kind : {"Cover", "Inner"}) {
        auto base = std::make_unique<CPageWhiteBase>();
        base->name = QString::fromLatin1(kind);
        book.bookSpec.whiteBases[base->name] = std::move(base);
    }
    const char* kinds[] = {"Cover", "Inner", "Inner", "Inner", "Cover"};
    for (int i = 0; i < 5; ++i) {
        book.bookSpec.pageList.push_back(book.bookSpec.whiteBases[QString::fromLatin1(kinds[i])].get());
        book.bookSpec.pageNames.append(QStringLiteral("P%1").arg(i));
    }

    bool scripted = false;
    QTimer script;
    script.setInterval(0);
    QObject::connect(&script, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<CDialogDeletePage*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        script.stop();
        CQVXPageDelThumbnailWnd* list = nullptr;
        for (QWidget* child : dialog->findChildren<QWidget*>())
            if (auto* found = dynamic_cast<CQVXPageDelThumbnailWnd*>(child))
                list = found;
        // The list too offers just the three inner pages. Its items are toggled by a direct call,
        // with no mouse click needed.
        if (list && list->GetItemCount() == 3) {
            // The last inner page first, then the first.
            for (int item : {2, 0})
                list->ToggleItem(item);
            scripted = WaitUntil([dialog] { return dialog->m_nRemaining == 0; });
            dialog->OnOK();
        }
        if (dialog->isVisible())
            dialog->done(QDialog::Rejected);
    });
    script.start();
    CFrameConvertPrompts prompts;
    std::vector<WORD> pages;
    EXPECT_TRUE(prompts.AskPagesToRemove(book, "inner", 2, false, &pages));
    // Tells a finished script from a dialog that was closed because its list was missing or had
    // another number of items.
    EXPECT_TRUE(scripted);
    EXPECT_EQ(pages, (std::vector<WORD>{1, 3}));
}
