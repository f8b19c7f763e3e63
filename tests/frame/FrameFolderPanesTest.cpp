// The frame's pool of folder panes as the panes reach it, without a frame:
// the folder choice and the size slider open over the window given.

#include "frame/CFrameFolderPanes.h"

#include "dialogs/CDialogFileSelectWithThumb.h"
#include "foundation/ProgramMessages.h"
#include "panes/CFolderPane.h"
#include "ui/CDialogThumbSizeSlider.h"

#include "support/FakeFrameOptions.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

// Opens the pool's folder chooser and its size slider over a plain window and checks their parents
// and what they hand back. The chooser is modal, so a callback queued beforehand answers it from
// within the dialog's own event loop, once by rejecting it and once by confirming a folder. The
// slider call returns while the slider is still open, and the test deletes it.
TEST(FrameFolderPanesTest, TheFolderChoiceListsImagesAndGivesTheFolderConfirmed)
{
    CFakeFrameOptions options;
    options.m_messages[kMsgFileChooseFolder] = QStringLiteral("Choose a folder");
    QWidget window;
    window.show();
    CFrameFolderPanes pool(window, options, nullptr);
    QTemporaryDir dir;
    for (bool confirm : {false, true}) {
        bool seen = false;
        // Queued before ChooseFolder, which returns only once the dialog is closed; the timer
        // fires when the dialog's event loop runs. The locals captured by reference are still
        // alive then.
        QTimer::singleShot(0, &window, [&] {
            auto* dialog = dynamic_cast<CDialogFileSelectWithThumb*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this callback, not the test; seen then stays false and
            // is checked after the call.
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->parentWidget(), &window);
            EXPECT_EQ(dialog->m_strCaption, QStringLiteral("Choose a folder"));
            EXPECT_EQ(dialog->m_strInitialFolder, dir.path());
            EXPECT_EQ(dialog->m_nMode, 3);
            EXPECT_TRUE(dialog->m_arrFilters.contains(QStringLiteral("*.jpg")));
            if (!confirm) {
                dialog->reject();
                return;
            }
            dialog->GetNameEdit()->setText(dir.path());
            dialog->OnOK();
        });
        // A value no dialog would give, to show that a cancelled choice leaves the caller's string
        // untouched.
        QString chosen = QStringLiteral("unchanged");
        EXPECT_EQ(pool.ChooseFolder(nullptr, dir.path(), &chosen), confirm);
        EXPECT_TRUE(seen);
        EXPECT_EQ(chosen, confirm ? dir.path() : QStringLiteral("unchanged"));
    }
}

TEST(FrameFolderPanesTest, TheSizeSliderIsAPopupOfThePaneThatReportsToIt)
{
    CFakeFrameOptions options;
    QWidget window;
    window.setGeometry(0, 0, 800, 600);
    window.show();
    CFrameFolderPanes pool(window, options, nullptr);
    auto* pane = new CFolderPane(CFolderPane::kFirstControlId, nullptr, &window);
    pane->show();

    QWidget* slider = pool.OpenSizeSlider(pane, 70, QRect(100, 100, 20, 20));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->parentWidget(), pane);
    EXPECT_TRUE(slider->isVisible());
    EXPECT_NE(dynamic_cast<CDialogThumbSizeSlider*>(slider), nullptr);
    // Without a pane there is no parent for the popup, and the answer is null.
    EXPECT_EQ(pool.OpenSizeSlider(nullptr, 70, QRect()), nullptr);
    // Deleting a child takes it out of its parent, so the pane does not delete it a second time.
    delete slider;
}
