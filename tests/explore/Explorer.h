#pragma once
// The explorer: the real program, started as the acceptance scenarios start
// it, driven by user actions chosen at random from what it offers at that
// moment (the enabled commands of its menus and tool bars, the page view's
// mouse, keys and context menu, drags out of the panes, the property bar's
// fields, the panes and floating bars, the organizer's and the automatic
// layout's windows), every modal window answered with a random choice. After
// each action it checks what must always hold (see ExploreChecks.h).
//
// An action is one line of text ("command ID_QVX_FILE_SAVE #17"), so a run
// is a list that can be replayed: Replay({...}) in an ordinary test plays
// such a list and fails where the run failed. The number after '#' seeds the
// answers to the windows the action opens.

#include "acceptance/AcceptanceTest.h"

#include "support/TestWait.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <random>

class CHttpsTestServer;
class QMainWindow;
class QWidget;

// Takes the addresses the program hands to the desktop (a browser, a file
// manager), so that no run opens a program outside it.
class CDesktopOpenSink : public QObject {
    Q_OBJECT
public:
    CDesktopOpenSink();
    ~CDesktopOpenSink() override;
    QStringList opened;
public slots:
    void Open(const QUrl& url);
};

// Sees the quit the program asks its event loop for.
class CQuitWatch : public QObject {
public:
    bool asked = false;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Sees the order in which top-level windows are shown.
class CShowWatch : public QObject {
public:
    // The window's place in the order of showing; 0 for one not seen shown.
    quint64 Shown(QObject* window) const { return m_shown.value(window); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, quint64> m_shown;
    quint64 m_count = 0;
};

class CExplorer : public CAcceptanceTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Plays `count` actions chosen from `seed`; stops at the first failure.
    void Explore(quint32 seed, int count);
    // Plays the actions as written, each start of the program a process of
    // its own; an action the program does not offer at its turn fails.
    // `start` is the number the run began from (its seed; see
    // CExplorer::StartFromTheRunsBeginning).
    void Replay(const QStringList& actions, int start = 1);

    // Where the actions and the first failure go, line by line, flushed as
    // they happen (a crashed run leaves the list that led to it).
    void SetLog(const QString& path);

private:
    // A first start that goes on to a new book, with the seed's answers;
    // false when no page window came.
    bool StartPlaying(quint32 seed);
    // One action, written out; empty when nothing can be done now.
    QString ChooseAction();
    // The first start of a run, from where the seed begins it.
    void StartFromTheRunsBeginning(quint32 seed);
    // Plays `actions` from inside the program's event loop; the program's
    // exit follows (the user's at the end of the run), and its result and
    // its service's end are checked.
    void PlayInTheEventLoop(const std::function<void()>& actions);
    // The actions, then the end of the program (the user's exit when the
    // run's actions are all played).
    void PlayTheActions(const std::function<void()>& actions);
    // The action, its checks; false when the program ended with it (the run
    // goes on in a start of its own) or the run failed.
    bool PlayAction(const QString& action, bool recorded);
    void EndAfterTheMainWindow();
    // The program asked its loop to end: once the loop is back, a refused end
    // (a window that would not close, hidden ones too) fails the run instead
    // of holding it.
    void WatchTheEnd();
    // The window a user works in now: the main window, or the side window
    // shown in its place; null when none is.
    QWidget* ShownWindow() const;
    // Whether the main window was closed (not hidden behind a side window).
    bool MainWindowClosed() const;
    // False when the action could not be played now (skipped).
    bool Perform(const QString& action);
    // Handles events until no window is modal and the work of the action is
    // under way.
    void Settle();
    // The invariants; false with the failure recorded.
    bool CheckInvariants();
    void Fail(const QString& what);
    void Log(const QString& line);

    // ---- What the program offers now ----------------------------------
    QStringList OfferedCommands() const;
    QList<QWidget*> OfferedPanes() const;

    // ---- Actions -------------------------------------------------------
    bool RunCommand(const QStringList& args);
    bool RunSideWindowItem(const QStringList& args);
    bool PageMouse(const QString& kind, const QStringList& args);
    bool PageContextMenu(const QStringList& args);
    bool PressKey(const QStringList& args);
    bool DragFromPane(const QStringList& args);
    bool EditField(const QStringList& args);
    bool ArrangePane(const QStringList& args);
    bool ClickBarButton(const QStringList& args);
    bool PaneContextMenu(const QStringList& args);
    bool RunMenuItem(const QStringList& args);
    bool TypeText(const QStringList& args);
    bool DropFiles(const QStringList& args);
    bool SideMouse(const QStringList& args);
    bool SideKey(const QStringList& args);
    bool CloseBox(const QStringList& args);
    // Opens a menu with `open` and chooses its `choice`-th item (sub-menus
    // opened on the way) from inside the menu's own loop; false when no menu
    // came.
    bool ChooseInPopup(const std::function<void()>& open, int choice);

    // ---- Choosing the new kinds of action ------------------------------
    QString ChooseBarButton(const QString& answer);
    QString ChoosePaneContext(const QString& answer);
    QString ChooseMenuItem(const QString& answer);
    QString ChooseSideSurface(QMainWindow* side, const QString& answer);
    QString ChooseDrop(const QString& answer);
    // Lets the program end as its event loop ends, and checks that its
    // service ended with it.
    void EndProgram();

    // ---- Answers to modal windows --------------------------------------
    bool Answer(QWidget* window);
    void AnswerNow(QWidget* window, quint32 seed);
    void FollowUp(QPointer<QWidget> window, quint32 seed, int attempt);
    // OK (or the close box) on a progress window whose work has ended; false
    // while it still runs.
    bool AnswerFinishedProgress(QWidget* window, quint32 seed);
    void WatchModals();
    void WatchStuckLoops();
    QPointer<QObject> m_stuck;
    qint64 m_stuckSince = 0;
    bool NameFile(QWidget* window, std::mt19937& rng);

    // ---- Saves and their reopening ---------------------------------------
    void NoteSave();
    // The saved file against what the editor holds right after the save.
    void CompareSaveWithEditor(const QString& path);

public:
    // A save question's answer, as the answering noted it (the checks after
    // the action judge what it did).
    void NoteAnswer(QWidget* box, int role, int button);

private:
    // ---- What the answers must have done --------------------------------
    void CheckAnswers();
    void CheckPictures();
    // On a display with a window manager: what only it shows.
    void CheckWindowManager();
    // A failure that names a fault known and being mended elsewhere is
    // written down as known, not failed; its issue, or empty.
    QString KnownFault(const QString& what) const;
    struct TSaveQuestion {
        enum EAnswer { Yes, No, Cancel } answer = Cancel;
        QString path;
        QByteArray bytes;
        bool existed = false;
        const void* book = nullptr;
    };
    QList<TSaveQuestion> m_questions;
    // Every picture path the open book's boxes named at the last check.
    QSet<QString> m_pictures;
    QString m_action;
    QDateTime m_actionBegan;
    // The windows whose place beside the main window was checked.
    QSet<WId> m_managerChecked;
    // The windows a user could use as the action began.
    QList<QPointer<QWidget>> m_enabledBefore;
    void NoteEnabledWindows();
    QStringList m_known;

    std::mt19937 m_rng;
    quint32 m_answerSeed = 0;
    int m_answerCount = 0;
    QFile m_log;
    QStringList m_played;
    QStringList m_failures;
    // When each modal window was first met.
    QHash<QWidget*, std::pair<QPointer<QWidget>, qint64>> m_modalSince;
    // The time the machine had to spare: how long a window waited for its
    // answer counts on it, so that a busy machine fails no run.
    CSpareClock m_clock;
    QTimer* m_watch = nullptr;
    QString m_root;
    QString m_books;
    QString m_outputs;
    int m_fileCount = 0;
    // The last book file saved and when it was written.
    QString m_savedPath;
    qint64 m_savedStamp = 0;
    int m_reopenChecks = 0;
    // Which start of the run this process is (0: the first).
    int m_segment = 0;
    // Whether actions are left for a later start.
    bool m_moreStarts = false;
    std::unique_ptr<CQuitWatch> m_quitWatch;
    std::unique_ptr<CShowWatch> m_showWatch;
    // Whether the run ended a program that would have gone on.
    bool m_leftRunning = false;
    std::unique_ptr<CDesktopOpenSink> m_desktop;
    // The print service as a local test service (sign-in, order upload,
    // update check, help pages), on this machine only.
    std::unique_ptr<CHttpsTestServer> m_service;
    // Points the program's service setting at the local service.
    void UseLocalService();
};
