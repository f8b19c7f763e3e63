#pragma once
// The base of the acceptance scenarios: the real program started in this
// process, as its entry point starts it, on the fresh per-user root the test
// runner gives each test, with the data installed beside the build's
// programs and the real text-render service. The user's answers to modal
// windows are queued on `m_answers`; a window nobody expected fails the
// scenario. With QVX_ACCEPTANCE_OUT set, each scenario leaves what it made
// in a sub-folder named after it.

#include "ModalAnswers.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

class CFolderPane;
class CMainFrame;
class CQVXImageWnd;
class CQVXProgram;

class CAcceptanceTest : public ::testing::Test {
protected:
    CAcceptanceTest();
    ~CAcceptanceTest() override;

    void SetUp() override;
    void TearDown() override;

    // A new user's first start: the language and office window (English and
    // the demo's first office) and the identity window are answered; the
    // start guide that follows is answered by `guide` (null: closed).
    void StartFirstTime(const CModalAnswers::Answer& guide = nullptr);
    // A first start that goes on from the start guide to a new book of the
    // demo catalogue's first product, open in its page window.
    void StartWithNewBook();
    // Starts the program with the settings a first start left (the
    // per-user root is kept across starts of one scenario).
    void Start(const QStringList& arguments = {});
    // The exit, as when the main window closes.
    void Finish();

    CMainFrame& Frame() const;
    // The page view of the active page window; null when no page window is open.
    CQVXImageWnd* ActivePageView() const;
    // What the screen shows of `widget` once the pending repaints ran: what
    // was painted, where grab() would paint it anew.
    static QImage ShownImage(QWidget* widget);
    // Chooses a menu item of the main window by its labels, as a user does:
    // {"File", "New book..."} (labels without '&' and without the shortcut).
    void ChooseMenuItem(const QStringList& labels);

    // Every text the program's visible windows show: titles, labels,
    // buttons, lists, menus, tabs, pane titles and status bars.
    static QStringList VisibleTexts();
    // Fails on a text a user of the English session cannot read: a raw
    // reference to the definition files' texts or a text of the other
    // language. `where` names the moment in the failure.
    static void ExpectReadable(const QStringList& texts, const QString& where);
    // Only the raw references (for a list that names each language in its own script).
    static void ExpectNoRawReferences(const QStringList& texts, const QString& where);

    // The folder this scenario writes its results to; empty when the
    // environment does not ask for them.
    QString OutputFolder() const { return m_output; }
    // Keeps `image` as `name`.png in the output folder, when there is one.
    void KeepImage(const QString& name, const QImage& image) const;
    // The fixture photos (landscape, portrait, Exif-turned, CMYK, 16-bit)
    // copied to a folder of this scenario.
    QString PhotoFolder();

    // The first folder pane, showing `folder` with its photos listed (all but
    // a CMYK one, which the program refuses).
    CFolderPane& ShowFolder(const QString& folder);
    // Double-clicks the photo's thumbnail in the folder pane.
    void DoubleClickPhoto(CFolderPane& pane, const QString& path);
    // Drops the files onto `target` at `at` (its own coordinates) as a drag
    // from the program's folder pane ends there.
    static void DropFiles(QWidget* target, const QStringList& files, const QPoint& at);

    CModalAnswers m_answers;

private:
    std::unique_ptr<CQVXProgram> m_program;
    QString m_output;
    QString m_photos;
};
