/*
 * Runs the dialog that writes a page's guide lines to a text file in a chosen unit. The
 * constructor hands the page and the lines to the preview, and OnInitDialog sizes the white page
 * from the first box definition and fills the unit list. OnSave passes the selected unit row to
 * FillGuideLineFile and saves the result under the name the user gives. HasBoxDefinition guards
 * all three steps, since the extent and the file both depend on that first definition.
 */
#include "dialogs/project/CDialogOutputGuideLine.h"

#include "dialogs/DialogSupport.h"
#include "dialogs/project/BoxFileWriter.h"
#include "dialogs/project/CQVXOutputCategoryList.h"
#include "dialogs/project/GuideLineFileWriter.h"
#include "foundation/ProgramMessages.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/TQVXGuideLineSet.h"
#include "platform/ProfileFile.h"
#include "shared/PathUtilities.h"
#include "ui/ControlIds.h"
#include "ui/CQVXGuideLinePreviewWnd.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// The favourites entry has a guide-line message of its own; the other texts are those of the mount
// library.
TOutputCategoryTexts GuideLineCategoryTexts()
{
    TOutputCategoryTexts texts;
    texts.rootItem = kMsgMountLibraryAllMounts;
    texts.favoriteItem = kMsgGuideLineFavorites;
    texts.newCaption = kMsgMountLibraryCategory;
    texts.okText = kMsgMountLibraryInputOk;
    texts.cancelText = kMsgMountLibraryInputCancel;
    texts.exists = kMsgMountLibraryExistsAlready;
    texts.createFailed = kMsgMountLibraryCategoryCannotMade;
    texts.deleteQuestion = kMsgMountLibraryDeleteCategory;
    texts.deleteFailed = kMsgMountLibraryCategoryCannotDeleted;
    return texts;
}

// The order of the tests matters: front() on an empty vector is undefined, and the first entry may
// itself be null.
bool HasBoxDefinition(const CPageWhiteBase* spec)
{
    return spec && !spec->boxAreas.empty() && spec->boxAreas.front();
}

} // namespace

CDialogOutputGuideLine::CDialogOutputGuideLine(const CPageWhiteBase* spec, CQVXLayerManager* page,
                                               TQVXGuideLineSet* guides, const QString& root, QWidget* parent)
    : CQVXOutputSaveDialog(GuideLineCategoryTexts(), root, parent), m_spec(spec), m_page(page), m_guides(guides),
      m_label(new QLabel(this)), m_unitLabel(new QLabel(this)), m_units(new QComboBox(this)),
      // Without a box definition there is no extent to show: no page.
      m_preview(new CQVXGuideLinePreviewWnd(HasBoxDefinition(spec) && page ? page : nullptr,
                                            guides ? &guides->lines : nullptr, this))
{
    SetTemplateSize(236, 222);
    SetDlgCtrlID(m_label, 1184);
    SetDlgCtrlID(m_unitLabel, 1185);
    SetDlgCtrlID(m_units, 1362);
    SetDlgCtrlID(m_preview, 1363);
    PlaceControl(m_label, 7, 7, 150, 8);
    PlaceControl(m_categories->Combo(), 7, 17, 166, 12);
    PlaceControl(m_unitLabel, 7, 37, 40, 8);
    PlaceControl(m_units, 50, 35, 80, 12);
    PlaceControl(m_preview, 7, 53, 222, 140);
    PlaceControl(m_ok, 125, 201, 50, 14);
    PlaceControl(m_cancel, 179, 201, 50, 14);
    m_categories->PlaceButtons();
    m_preview->setFrameShape(QFrame::Box);
}

bool CDialogOutputGuideLine::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgMountLibraryTitle));
    m_label->setText(GetDialogMessage(kMsgMountLibraryCategory));
    m_unitLabel->setText(GetDialogMessage(kMsgMountLibraryUnit));
    m_ok->setText(GetDialogMessage(kMsgMountLibraryOk));
    m_cancel->setText(GetDialogMessage(kMsgMountLibraryCancel));
    m_categories->Fill(m_startFolder);
    // The file names the first box definition as its type: without one
    // there is nothing to save.
    if (!HasBoxDefinition(m_spec) || !m_page || !m_guides) {
        m_ok->setEnabled(false);
        return false;
    }
    // The definition's extent is in the internal unit, the preview page in the page's unit. Just
    // the width and height are passed on, so an extent from 10 to 110 gives a page 100 wide.
    const RECT extent = BoxAreaInPageUnit(BoxSetExtent(*m_spec->boxAreas.front()), m_page->GetUnit(), m_spec->dpi);
    m_preview->CreateLayerManager(extent.right - extent.left, extent.bottom - extent.top, 1.0, 0xFFFFFF);
    // Rows follow the order of kGuideLineUnits, and OnSave passes on the row, not the unit.
    // Sorting or filtering this list would make the file use another unit than the one shown.
    for (const TGuideLineUnit& unit : kGuideLineUnits)
        m_units->addItem(GetDialogMessage(unit.message));
    // SetPageUnit must have run by now; otherwise the lookup gets the initial -1.
    m_units->setCurrentIndex(GuideLineUnitRow(m_pageUnit));
    return true;
}

void CDialogOutputGuideLine::OnSave()
{
    const int row = m_units->currentIndex();
    // The page is not tested because the file is filled from the definition, the guide lines and
    // the unit row alone.
    if (m_categories->CurrentItem() < 0 || row < 0 || !HasBoxDefinition(m_spec) || !m_guides)
        return;
    QString path;
    if (!AskFilePath(kMsgMountLibraryMountName, kMsgMountLibraryInputOk, kMsgMountLibraryInputCancel,
                     QStringLiteral("txt"), &path))
        return;
    CProfileFile file;
    // A refusal here ends the save without a message from this dialog, before anything is written,
    // and the dialog stays open.
    if (!FillGuideLineFile(*m_spec, *m_guides, row, file))
        return;
    // m_savedPath is set after a successful write, so a failed try leaves the path of an earlier
    // save in place.
    if (!CreateFolderTree(QFileInfo(path).absolutePath()) || !file.Save(path)) {
        ShowDialogMessageBox(kMsgWriteFailed);
        return;
    }
    m_savedPath = path;
    done(IDOK);
}
