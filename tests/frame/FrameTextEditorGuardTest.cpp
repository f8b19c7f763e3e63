// The guard of the page views' running text editor, without a frame: which
// presses it takes, the left press beside the editor that ends it, and an
// editor that is gone.

#include "frame/CFrameTextEditorGuard.h"

#include "dialogs/CDialogEditText.h"
#include "dialogs/CQVXEditText.h"

#include "support/TestWait.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>

TEST(FrameTextEditorGuardTest, WithoutAShownEditorNoPressIsTakenAndAGoneEditorIsForgotten)
{
    CFrameTextEditorGuard guard;
    EXPECT_EQ(guard.GetTextEditor(), nullptr);
    EXPECT_FALSE(guard.OnTextEditorPress(QPoint(10, 10), true));
    EXPECT_FALSE(guard.OnTextEditorPress(QPoint(10, 10), false));

    auto editor = std::make_unique<CDialogEditText>();
    guard.SetTextEditor(editor.get());
    EXPECT_EQ(guard.GetTextEditor(), editor.get());
    // Not shown: nothing is taken.
    EXPECT_FALSE(guard.OnTextEditorPress(QPoint(10, 10), true));
    editor.reset();
    EXPECT_EQ(guard.GetTextEditor(), nullptr);
    EXPECT_FALSE(guard.OnTextEditorPress(QPoint(10, 10), true));
}

TEST(FrameTextEditorGuardTest, AShownEditorTakesThePressesBesideItAndALeftOneEndsIt)
{
    CFrameTextEditorGuard guard;
    CDialogEditText editor;
    editor.show();
    ASSERT_TRUE(WaitUntil([&] { return editor.isVisible(); }));
    // Where the editor stands once shown (it places itself as it opens).
    editor.setGeometry(100, 100, 240, 120);
    guard.SetTextEditor(&editor);
    ASSERT_NE(editor.m_edit, nullptr);
    const QPoint beside = editor.frameGeometry().bottomRight() + QPoint(40, 40);

    // Each event is made just before it is given: events of the same
    // pointing device share its point.
    const auto filter = [&](QWidget* target, QEvent::Type type, const QPoint& global) {
        const QPointF local = target->mapFromGlobal(QPointF(global));
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
        return guard.FilterTextEditorPress(target, &event);
    };

    // Presses Qt delivers elsewhere, a left press inside (the edit's caret)
    // and a release are not the guard's.
    QWidget elsewhere;
    EXPECT_FALSE(filter(&elsewhere, QEvent::MouseButtonPress, beside));
    QWidget* edit = editor.m_edit->viewport();
    EXPECT_FALSE(filter(edit, QEvent::MouseButtonPress, edit->mapToGlobal(edit->rect().center())));
    EXPECT_FALSE(filter(&editor, QEvent::MouseButtonRelease, beside));

    // A right press beside it is taken and changes nothing.
    EXPECT_TRUE(guard.OnTextEditorPress(beside, false));
    QCoreApplication::processEvents();
    EXPECT_TRUE(editor.isVisible());

    // A left press beside it is taken and ends the editor as its OK does.
    EXPECT_TRUE(filter(&editor, QEvent::MouseButtonPress, beside));
    EXPECT_TRUE(WaitUntil([&] { return !editor.isVisible(); }));
    EXPECT_FALSE(guard.OnTextEditorPress(beside, true));
}
