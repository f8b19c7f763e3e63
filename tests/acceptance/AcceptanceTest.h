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
#include <QRect>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

class CFolderPane;
class CKD_ThumbnailWnd;
class CMaterialPane;
class QFileDialog;
class QMimeData;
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
    // Queues the answers of a first start, up to the start guide's; a window
    // the guide's answer opens (its new book) is queued after it, before
    // Start(): it may open while the start still waits for the guide.
    void ExpectFirstStart(const CModalAnswers::Answer& guide = nullptr);
    // A first start that goes on from the start guide to a new book of the
    // demo catalogue's first product, open in its page window.
    void StartWithNewBook();
    // Starts the program with the settings a first start left (the
    // per-user root is kept across starts of one scenario).
    void Start(const QStringList& arguments = {});
    // The user closes the main window: the program settles the book (the
    // scenario queues the answers it expects), keeps the session and exits
    // as its entry point does (RunUntilExit).
    void Quit();
    // The exit without the main window's closing (the end of a scenario).
    void Finish();
    // The program's end as its entry point runs it: `step` runs from the
    // event loop, which goes on until the program ends it (the last window
    // closed); then the program finishes and goes. The exit's result, or -1
    // when the loop did not end within `limitMs`.
    int RunUntilExit(const std::function<void()>& step, int limitMs = 120000);

    CMainFrame& Frame() const;
    // Whether the program was started and not finished yet.
    bool IsRunning() const { return m_program != nullptr; }
    // The page view of the active page window; null when no page window is open.
    CQVXImageWnd* ActivePageView() const;
    // The user closes the pages pane below the page windows: on the test
    // screen (800 x 800) the page window gets the free window's least height
    // instead of the short rest the panes leave. False when it did not.
    bool GivePageWindowRoom();
    // What the screen shows of `widget` once the pending repaints ran and
    // the start's splash has gone: what was painted, where grab() would
    // paint it anew.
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

    // How a user chooses an item of a thumbnail list.
    enum class EActivation { DoubleClick, Enter };
    // Clicks the item's thumbnail, then double-clicks it or presses Enter.
    static void ActivateItem(CKD_ThumbnailWnd* list, const QString& path, EActivation how);
    // The material pane (mounts, masks, sloppy borders, illustrations) that
    // sends `applyMessage`.
    CMaterialPane& MaterialPane(unsigned applyMessage);
    // Shows the pane with its materials listed and selects the first; its path.
    static QString ShowMaterials(CMaterialPane& pane);
    // Drops `data` onto `target` at `at` (its own coordinates) as a drag ends there.
    static void DropData(QWidget* target, QMimeData& data, const QPoint& at);
    // The share of the pixels of `region` (the whole image when empty) that
    // differ between the two images; 1 when their sizes differ.
    static double ChangedShare(const QImage& before, const QImage& after, const QRect& region = QRect());

    // Names `path` in the file window as a user types it, and waits until
    // the window shows it as its choice; false (a failure) when it does not.
    static bool TypeFileName(QFileDialog* dialog, const QString& path);
    // Answers to the windows of a save or an open: the book file window
    // named and confirmed, the progress window left to end by itself, the
    // start guide closed.
    static CModalAnswers::Answer NameBookFile(const QString& path);
    static bool LetProgressRun(QWidget* window);
    static bool CloseGuide(QWidget* window);

    CModalAnswers m_answers;

private:
    std::unique_ptr<CQVXProgram> m_program;
    QString m_output;
    QString m_photos;
};
