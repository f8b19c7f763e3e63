#pragma once
// What the application object keeps from its start to its exit: the instance
// lock, the command line, the main window with the application's sides of
// its roles, the hand-over channel, the text-render service client and the
// connection to the maker's service.

#include "app/CAppBookHistory.h"
#include "app/CAppEndRequest.h"
#include "app/CAppBoxOutputLibrary.h"
#include "app/CAppEffectPanelHost.h"
#include "app/CAppFrameCommandRoles.h"
#include "app/CAppFrameEditSettings.h"
#include "app/CAppFrameHooks.h"
#include "app/CAppFrameOutputServices.h"
#include "app/CAppFrameRoles.h"
#include "app/CAppFrameServices.h"
#include "app/CAppOptionsDialog.h"
#include "app/CAppServiceMessages.h"
#include "app/CAppSideWindows.h"
#include "app/CQVXInstanceReceiver.h"
#include "app/CQuentarisZuzav2App.h"
#include "app/CTextRenderClient.h"
#include "app/StartCommandLine.h"
#include "frame/CFrameBookDialogs.h"
#include "frame/CFrameOutputPrompts.h"
#include "app/CAppOutputDialogFrame.h"
#include "frame/CFrameConvertPrompts.h"
#include "frame/CFrameProjectPrompts.h"
#include "frame/CFrameProjectSave.h"
#include "frame/CMainFrame.h"
#include "platform/NamedMutex.h"
#include "ui/CModalWindowOrder.h"
#include "web/CServiceConnection.h"

#include <atomic>
#include <future>

struct CQuentarisZuzav2App::SStart {
    explicit SStart(CQuentarisZuzav2App& app)
        : renderClient(serviceMessages), frameRoles(app), optionsDialog(app, frameRoles), frameServices(app),
          editSettings(app),
          effectPanelHost(app.EffectPresetLists(), app.LastEffectValues(), &app), bookHistory(app),
          outputServices(app)
    {
    }

    bool initComplete = false;
    bool otherInstance = false;
    int exitCode = 0;
    int startPause = 1000;
    TQVXCommandLine commandLine; // its book path is replaced by a handed-over book
    QString selvaroPath;
    // Read by the open worker too.
    std::atomic<bool> selvaro{false};
    std::unique_ptr<CNamedMutex> mutex;
    // A request to end that nobody answers, from the first instance's start
    // to the end of its exit; and whether the end it made kept the work
    // folder for the next start.
    std::unique_ptr<CAppEndRequest> endRequest;
    bool keepWorkFolder = false;
    // What the start prepares on a worker while the window thread goes on.
    std::future<void> warming;
    std::future<void> fonts;
    std::future<void> fontNames;
    // Message boxes and dialogs above the progress windows and the splash;
    // outlives every window of the program.
    CModalWindowOrder modalOrder;
    // The one connection to the maker's service, lent to every window that
    // talks to it; its requests stop before the windows go at the exit.
    CServiceConnection serviceConnection;
    CAppServiceMessages serviceMessages;
    CTextRenderClient renderClient;
    CAppFrameRoles frameRoles;
    // The options dialog as the settings command and the identity prompts run it.
    CAppOptionsDialog optionsDialog;
    CAppFrameHooks frameHooks;
    // The frame's book and edit roles outlive it.
    CAppFrameServices frameServices;
    CAppFrameEditSettings editSettings;
    CAppEffectPanelHost effectPanelHost;
    std::unique_ptr<CFrameProjectPrompts> projectPrompts;
    std::unique_ptr<CFrameProjectSave> projectSave;
    // The frame's open and new roles outlive it too.
    CAppBookHistory bookHistory;
    std::unique_ptr<CFrameBookDialogs> bookDialogs;
    // The output commands' roles outlive the frame as well.
    CAppFrameOutputServices outputServices;
    std::unique_ptr<CAppBoxOutputLibrary> boxOutputLibrary;
    std::unique_ptr<CFrameOutputPrompts> outputPrompts;
    std::unique_ptr<CAppOutputDialogFrame> outputDialogFrame;
    // The conversion dialogs and the side windows of the frame outlive it.
    CFrameConvertPrompts convertPrompts;
    std::unique_ptr<CAppSideWindows> sideWindows;
    // The frame's options, update and link roles outlive it as well.
    std::unique_ptr<CAppFrameCommandRoles> commandRoles;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CQVXInstanceReceiver> receiver;
    // The instance channel's socket, made on a worker during the pause and
    // taken by the receiver when it listens.
    CCopyDataChannel instanceChannel;
};
