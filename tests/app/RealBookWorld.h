#pragma once
// The world the contract tests ask the application's real adapters in: the
// application object with its services installed, a main frame made with
// the application's roles where the program gives it theirs (image copies,
// options) and fakes for the rest, and books of the installed demo catalogue
// that the frame opens. The user is CFakeUiServices. Header only, for
// test_app.

#include "app/CAppFrameCommandRoles.h"
#include "app/CAppFrameHooks.h"
#include "app/CAppFrameServices.h"
#include "app/CAppModelServices.h"
#include "app/CAppProjectServices.h"
#include "app/CQuentarisZuzav2App.h"
#include "foundation/AppFolders.h"
#include "definitions/TQVXSelvaroPhotoList.h"
#include "frame/CFramePhotoPanes.h"
#include "frame/CFrameCommandGroups.h"
#include "frame/CMainFrame.h"
#include "frame/CPageWindowSet.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/LengthUnits.h"
#include "platform/AppMessageNumbers.h"
#include "project/CProject.h"
#include "project/TQVXBookSpecData.h"

#include "support/DemoCatalogue.h"
#include "support/FakeFrameFolders.h"
#include "support/FakeFrameOptionSettings.h"
#include "support/FakeFrameOptions.h"
#include "support/FakeFrameProjectDialogs.h"
#include "support/FakeFrameProjectSave.h"
#include "support/FakeFrameQuestions.h"
#include "support/FakeUiServices.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The materials of the installed demo data a page can be decorated with.
inline QString DemoBoardPath() { return QStringLiteral(QVX_SOURCE_DIR "/data/Data/Board/#category_basic/linen.png"); }
inline QString DemoMaskPath() { return QStringLiteral(QVX_SOURCE_DIR "/data/Data/Mask/#category_basic/oval.png"); }
inline QString DemoBorderPath()
{
    return QStringLiteral(QVX_SOURCE_DIR "/data/Data/SloppyBorders/#category_basic/brush.jpg");
}

// The page's size in whole pixels at its white base's resolution, as the
// page drawing asks for its board.
inline void PageBoardSize(const CPageWhiteBase& whiteBase, double* width, double* height)
{
    *width = ConvertFromInternalLength(QVXUNIT_PIXEL, whiteBase.pageWidth, whiteBase.dpi) * 0.001;
    *height = ConvertFromInternalLength(QVXUNIT_PIXEL, whiteBase.pageHeight, whiteBase.dpi) * 0.001;
}

class CRealBookWorld {
public:
    CRealBookWorld()
    {
        EXPECT_TRUE(InstallDemoCatalogue());
        app = std::make_unique<CQuentarisZuzav2App>(settingsFolder.filePath(QStringLiteral("registry.ini")));
        app->InstallServices();
        TQVXSystemSetting setting = app->GetSystemSetting();
        setting.office.bookIndex = DemoBookIndexPath();
        app->SetSystemSetting(setting);
        frameServices = std::make_unique<CAppFrameServices>(*app);
        EXPECT_TRUE(frame.Create());
        frame.Groups().SetProjectRoles(*frameServices, questions, dialogs, save);
        commandRoles = std::make_unique<CAppFrameCommandRoles>(*app);
        frame.SetCommandRoles(*commandRoles, optionsDialog, *commandRoles, *commandRoles);
        app->ModelServices().SetEditorFrame(&frame);
        app->ProjectServices().SetFrame(&frame);
        CFramePhotoPanes::SetSelvaroPhotoList(&selvaroList);
        hooks.SetFrame(&frame);
        app->AttachFrame(&hooks);
    }
    ~CRealBookWorld()
    {
        app->AttachFrame(nullptr);
        CFramePhotoPanes::SetSelvaroPhotoList(nullptr);
        app->ModelServices().SetEditorFrame(nullptr);
        app->ProjectServices().SetFrame(nullptr);
    }
    CRealBookWorld(const CRealBookWorld&) = delete;
    CRealBookWorld& operator=(const CRealBookWorld&) = delete;

    // A new book of the demo catalogue's first product, not yet open.
    std::unique_ptr<CProject> NewBook() const { return MakeDemoBook(GetAppFolderPath(APPFOLDER_DATA_ROOT)); }

    // The book becomes the main window's open book (the frame owns it).
    CProject* Open(std::unique_ptr<CProject> book)
    {
        CProject* raw = book.release();
        frame.AttachProject(raw);
        return raw;
    }

    void OpenPageWindows(std::vector<DWORD> pages)
    {
        SendAppMessage(&frame, WM_QVX_PAGEWINDOWS, CPageWindowSet::kOpenPages, LPARAM(&pages));
    }

    QTemporaryDir settingsFolder;
    CFakeUiServices user;
    CFakeFrameOptions options;
    CFakeFrameFolders folders;
    CFakeFrameQuestions questions;
    CFakeFrameProjectDialogs dialogs;
    CFakeFrameProjectSave save;
    CFakeFrameOptionsDialog optionsDialog;
    std::unique_ptr<CQuentarisZuzav2App> app;
    std::unique_ptr<CAppFrameServices> frameServices;    // the application's image copies
    std::unique_ptr<CAppFrameCommandRoles> commandRoles; // the application's options
    // The photo list of a Selvaro hand-over, as the application keeps it.
    TQVXSelvaroPhotoList selvaroList;
    CAppFrameHooks hooks; // the application's view of the frame
    CMainFrame frame{options, folders};
};
