/*
 * Checks how photos get from folders and drops into the pool: which files are collected, when the
 * question about a subfolder is asked, and how slider positions are kept in range. The folder
 * tests build a real directory tree on disk and answer the question from a script, which also
 * records what was asked. The same script is plugged into the prompt of a whole view to follow a
 * dropped list as far as the pool's count. The dialog that puts the question to a user is run
 * modally on its own, with a timer supplying its input.
 */
#include "autolayout/AutoPoolBarRules.h"
#include "autolayout/AutoPoolFolderReader.h"
#include "autolayout/CQVXAutoPhotoPool.h"
#include "autolayout/CQVXAutoSubfolderCheckDlg.h"
#include "autolayout/CQVXAutoThumbBaseDlg.h"
#include "autolayout/CQVXAutoWnd.h"
#include "foundation/ProgramMessages.h"

#include "definitions/TQVXSelvaroPhotoList.h"

#include "ui/UiServices.h"

#include "support/FakeAutoPoolOwner.h"
#include "support/FakeFoundationServices.h"
#include "support/TestImages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

namespace {

// root/a.jpg, root/._x.jpg, root/note.txt, root/s1/p1.jpg, root/s2/p2.png,
// root/s3/p3.jpg and root/s3/back -> root (a link loop).
struct SPhotoTree {
    // Owns the directory and removes it with everything in it when the tree goes out of scope, so
    // the paths made by Path() are good only while the tree lives.
    QTemporaryDir temp;
    QString root;

    SPhotoTree()
    {
        root = temp.path();
        QDir dir(root);
        dir.mkdir(QStringLiteral("s1"));
        dir.mkdir(QStringLiteral("s2"));
        dir.mkdir(QStringLiteral("s3"));
        WriteTestJpeg(dir.filePath(QStringLiteral("a.jpg")), 8, 8);
        // The content is a proper JPEG, so a reader that leaves this file out can only be going by
        // its name.
        WriteTestJpeg(dir.filePath(QStringLiteral("._x.jpg")), 8, 8);
        QFile text(dir.filePath(QStringLiteral("note.txt")));
        text.open(QIODevice::WriteOnly);
        text.write("not a photo");
        text.close();
        WriteTestJpeg(dir.filePath(QStringLiteral("s1/p1.jpg")), 8, 8);
        QImage png(8, 8, QImage::Format_RGB32);
        png.fill(Qt::blue);
        png.save(dir.filePath(QStringLiteral("s2/p2.png")));
        WriteTestJpeg(dir.filePath(QStringLiteral("s3/p3.jpg")), 8, 8);
        QFile::link(root, dir.filePath(QStringLiteral("s3/back")));
    }
    QString Path(const char* relative) const { return QDir(root).filePath(QString::fromUtf8(relative)); }
};

// Stands in for the subfolder dialog. Answers are used up from the front, and asked keeps one
// entry for each question, so a test can check both the number and the order of questions.
struct SScriptedQuestions {
    std::deque<SAutoSubfolderAnswer> answers;
    QStringList asked;

    CAutoPoolFolderReader::Question Function()
    {
        // The lambda captures this, so the script must outlive each call made through the returned
        // function and must not be moved meanwhile.
        return [this](const QString& folderPath, const QString& name) {
            // The two parts are joined with nothing between them, so an entry such as "/s1" after
            // the root proves that the folder path came with its own separator.
            asked.append(folderPath + name);
            // With no answer left the reply is Cancel, so an unexpected extra question adds no
            // photos and shows up in the size of asked.
            SAutoSubfolderAnswer answer{IDCANCEL, 0};
            if (!answers.empty()) {
                answer = answers.front();
                answers.pop_front();
            }
            return answer;
        };
    }
};

// The second value is the "take all" flag: with 1 the reader takes the remaining subfolders
// without asking again, with 0 the OK covers one subfolder.
constexpr SAutoSubfolderAnswer kAll{IDOK, 1};
constexpr SAutoSubfolderAnswer kOk{IDOK, 0};
constexpr SAutoSubfolderAnswer kCancel{IDCANCEL, 0};

} // namespace

// The expected lists are in order: the folder's own photos come first, then the subfolders by
// name. With OK, Cancel, OK the photos of s1 and s3 are taken and s2 is left out. Three questions
// for three subfolders also show that the link s3/back raises none.
TEST(AutoPoolFolderReader, SubfolderAnswersDecideWhichFoldersAreRead)
{
    SPhotoTree tree;
    ASSERT_TRUE(tree.temp.isValid());
    struct Case {
        const char* name;
        std::vector<SAutoSubfolderAnswer> answers;
        int questions;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"all at the first question", {kAll}, 1,
         {tree.Path("a.jpg"), tree.Path("s1/p1.jpg"), tree.Path("s2/p2.png"), tree.Path("s3/p3.jpg")}},
        {"ok, cancel, ok", {kOk, kCancel, kOk}, 3, {tree.Path("a.jpg"), tree.Path("s1/p1.jpg"), tree.Path("s3/p3.jpg")}},
        {"cancel each", {kCancel, kCancel, kCancel}, 3, {tree.Path("a.jpg")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SScriptedQuestions script;
        script.answers.assign(c.answers.begin(), c.answers.end());
        CAutoPoolFolderReader reader(script.Function());
        QStringList out;
        ASSERT_TRUE(reader.CollectFolderImages(tree.root, &out, true));
        EXPECT_EQ(out, c.expected);
        EXPECT_EQ(script.asked.size(), c.questions);
        // The folder asked about ends in a separator before the name.
        EXPECT_EQ(script.asked.value(0), tree.root + QStringLiteral("/s1"));
    }
}

TEST(AutoPoolFolderReader, WithoutSubfoldersAndOnBadInputNothingIsAsked)
{
    SPhotoTree tree;
    SScriptedQuestions script;
    CAutoPoolFolderReader reader(script.Function());
    QStringList out;
    EXPECT_TRUE(reader.CollectFolderImages(tree.root, &out, false));
    EXPECT_EQ(out, QStringList{tree.Path("a.jpg")});
    // Subfolders are requested in these three calls, so the empty list of questions at the end
    // shows that an empty path, a null output list and a missing folder are turned down before the
    // first question.
    EXPECT_FALSE(reader.CollectFolderImages(QString(), &out, true));
    EXPECT_FALSE(reader.CollectFolderImages(tree.root, nullptr, true));
    EXPECT_FALSE(reader.CollectFolderImages(tree.Path("missing"), &out, true));
    EXPECT_TRUE(script.asked.isEmpty());
}

TEST(AutoPoolFolderReader, EachDroppedFolderAsksAnewAndFilesAreFiltered)
{
    SPhotoTree tree;
    SScriptedQuestions script;
    // Two answers are supplied though one question is expected, so a question wrongly raised for
    // s3 would still be answered and would be seen in asked.
    script.answers = {kAll, kAll};
    CAutoPoolFolderReader reader(script.Function());
    const QStringList dropped = {tree.Path("s3"), tree.Path("note.txt"), tree.Path("._x.jpg"), tree.root,
                                 tree.Path("a.jpg")};
    const QStringList files = reader.CollectDroppedPaths(dropped);
    // s3 has no subfolder (its link back is not followed): the root's first
    // subfolder is the one question, and its answer does not outlive the drop.
    EXPECT_EQ(script.asked, QStringList{tree.root + QStringLiteral("/s1")});
    EXPECT_FALSE(reader.GetRememberedAnswer());
    // Drop order is kept and duplicates stay: p3.jpg comes once through s3 and once through the
    // root, and a.jpg once through the root and once by itself.
    EXPECT_EQ(files, (QStringList{tree.Path("s3/p3.jpg"), tree.Path("a.jpg"), tree.Path("s1/p1.jpg"),
                                  tree.Path("s2/p2.png"), tree.Path("s3/p3.jpg"), tree.Path("a.jpg")}));

    // A second drop of the root asks again.
    script.answers = {kCancel, kCancel, kCancel};
    reader.CollectDroppedPaths({tree.root});
    // One question from the first drop and three from the second, as each Cancel covers a single
    // subfolder.
    EXPECT_EQ(script.asked.size(), 4);
}

TEST(AutoSubfolderCheckDlg, KeysAndButtonsGiveTheirAnswers)
{
    struct Case {
        const char* name;
        int how; // 0 Escape, 1 Enter, 2 button 1038, 3 Cancel button
        int result;
        int flag;
    };
    const Case cases[] = {
        {"escape", 0, IDCANCEL, 0},
        {"enter", 1, IDOK, 0},
        {"take all", 2, IDOK, 1},
        {"cancel", 3, IDCANCEL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQVXAutoSubfolderCheckDlg dlg(QStringLiteral("/photos/"), QStringLiteral("trip"));
        // The timer has to be set before DoModal blocks; it fires inside the dialog's own event
        // loop. Without input from there DoModal would not return.
        QTimer::singleShot(0, &dlg, [&dlg, &c] {
            if (c.how == 0 || c.how == 1) {
                QKeyEvent press(QEvent::KeyPress, c.how == 0 ? Qt::Key_Escape : Qt::Key_Return, Qt::NoModifier);
                QCoreApplication::sendEvent(&dlg, &press);
            } else if (c.how == 2) {
                dlg.GetIncludeButton()->click();
            } else {
                dlg.GetCancelButton()->click();
            }
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(dlg.GetIncludeSubfolders(), c.flag);
    }
}

// A stored start outside 15 to 200 falls back to 15 even when it is too large (250 gives 15, not
// 200), and without a stored value the start is 50. Steps are clamped to the nearer end instead:
// 195 + 10 gives 200 and 20 - 10 gives 15.
TEST(AutoPoolBarRules, ThumbSliderStartsAndSteps)
{
    struct Start {
        bool stored;
        int value;
        int expected;
    };
    const Start starts[] = {{true, 5, 15}, {true, 250, 15}, {true, -3, 15}, {false, 0, 50}, {true, 120, 120},
                            {true, 200, 200}, {true, 0, 15}};
    for (const Start& s : starts)
        EXPECT_EQ(GetStartThumbSliderPos(s.stored, s.value), s.expected) << s.stored << " " << s.value;
    struct Step {
        int pos;
        int delta;
        int expected;
    };
    const Step steps[] = {{195, 10, 200}, {200, 10, 200}, {20, -10, 15}, {15, -10, 15}, {100, -10, 90}};
    for (const Step& s : steps)
        EXPECT_EQ(StepThumbSliderPos(s.pos, s.delta), s.expected) << s.pos << " " << s.delta;
}

TEST(AutoPoolPrompt, DropsTakeOnlyUsablePhotosAndNothingInSelvaroMode)
{
    SPhotoTree tree;
    // The project file lies in the tree's root, so the folder case passes over it as well: its
    // four photos are a.jpg, p1.jpg, p2.png and p3.jpg.
    QFile project(tree.Path("book.qvx"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("<book/>");
    project.close();
    struct Case {
        const char* name;
        QStringList dropped;
        bool selvaro;
        int questions;
        int added;
    };
    const Case cases[] = {
        {"project file", {tree.Path("book.qvx")}, false, 0, 0},
        {"text file", {tree.Path("note.txt")}, false, 0, 0},
        {"dot-underscore photo", {tree.Path("._x.jpg")}, false, 0, 0},
        {"folder with subfolders", {tree.root}, false, 1, 4},
        {"selvaro mode", {tree.root, tree.Path("a.jpg")}, true, 0, 0},
    };
    const TQVXSelvaroPhotoList selvaro;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeAutoPoolOwner owner;
        // A non-null list is what switches the mode on here; the list itself is empty.
        owner.selvaro = c.selvaro ? &selvaro : nullptr;
        CQVXAutoWnd view(&owner, &owner);
        SScriptedQuestions script;
        script.answers = {kAll};
        view.GetNoSelectDlg()->SetSubfolderQuestion(script.Function());
        view.GetNoSelectDlg()->OnDropFiles(c.dropped);
        EXPECT_EQ(script.asked.size(), c.questions);
        EXPECT_EQ(view.GetPool().GetCount(), c.added);
        view.CloseView();
    }
}

TEST(AutoPoolPrompt, LabelStaysCentredForEachClientSize)
{
    CFakeFoundationServices messages;
    messages.m_messages.insert(kMsgOrgPrompt, QStringLiteral("Drop photos or folders here"));
    FakeAutoPoolOwner owner;
    CQVXAutoWnd view(&owner, &owner);
    CQVXAutoNoSelectDlg* prompt = view.GetNoSelectDlg();
    int labelWidth = -1;
    for (const QSize size : {QSize(400, 300), QSize(900, 500)}) {
        prompt->resize(size);
        const QRect label = prompt->GetLabelRect();
        EXPECT_EQ(label.height(), 28);
        // QRect::right() is left + width - 1, hence the extra 1. In a width of 400, a label of 100
        // at 150 has its right at 249, leaving 400 - 249 - 1 = 150 on that side. The tolerance of
        // 1 allows for an odd remainder that cannot be split evenly.
        EXPECT_LE(std::abs(label.left() - (size.width() - label.right() - 1)), 1) << size.width();
        EXPECT_LE(std::abs(label.top() - (size.height() - label.bottom() - 1)), 1) << size.height();
        EXPECT_GT(label.width(), 30);
        // The first round has no width to compare with; the second checks that the label keeps its
        // width when the window grows.
        if (labelWidth >= 0) {
            EXPECT_EQ(label.width(), labelWidth);
        }
        labelWidth = label.width();
        QImage image(size, QImage::Format_ARGB32);
        prompt->render(&image);
        EXPECT_EQ(image.pixelColor(0, 0), QColor(0xCC, 0xCC, 0xCC));
    }
}

TEST(AutoPoolPrompt, ShellDropOfAUriListAddsThePhotos)
{
    SPhotoTree tree;
    FakeAutoPoolOwner owner;
    CQVXAutoWnd view(&owner, &owner);
    CQVXAutoNoSelectDlg* prompt = view.GetNoSelectDlg();
    // Both events hold a plain pointer to this object, so it must live until the drop has been
    // handled.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(tree.Path("a.jpg")), QUrl::fromLocalFile(tree.Path("note.txt"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(prompt, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(prompt, &drop);
    EXPECT_EQ(view.GetPool().GetCount(), 1);
    view.CloseView();
}
