/*
 * Runs the dialog that writes a page's boxes of one kind to a text file. OnInitDialog works out an
 * extent for each box definition in the order of boxAreas, so one row number picks the combo
 * entry, the extent and the definition alike. Choosing a kind redraws the preview through
 * ShowExtent and decides whether OK can be pressed. OnSave then asks for a name, fills the file,
 * writes it and tells the library. The category list and the two buttons come from the base class;
 * the constructor here just places them.
 */
#include "dialogs/project/CDialogOutputBox.h"

#include "definitions/DefinitionServices.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/project/BoxFileWriter.h"
#include "dialogs/project/CQVXOutputCategoryList.h"
#include "dialogs/project/IBoxOutputLibrary.h"
#include "foundation/FolderOperations.h"
#include "foundation/ProgramMessages.h"
#include "model/CPageWhiteBase.h"
#include "model/CQVXLayerManager.h"
#include "model/LengthUnits.h"
#include "platform/ProfileFile.h"
#include "shared/PathUtilities.h"
#include "ui/ControlIds.h"
#include "ui/CQVXBoxPreviewWnd.h"
#include "ui/UiResources.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

TOutputCategoryTexts BoxCategoryTexts()
{
    TOutputCategoryTexts texts;
    texts.rootItem = kMsgBoxLibraryAllBoxes;
    texts.favoriteItem = kMsgBoxFavorites;
    texts.newCaption = kMsgBoxLibraryFolderName;
    texts.okText = kMsgBoxLibraryInputOk;
    texts.cancelText = kMsgBoxLibraryInputCancel;
    texts.exists = kMsgBoxLibraryExistsAlready;
    texts.createFailed = kMsgBoxLibraryCategoryCannotMade;
    texts.deleteQuestion = kMsgBoxLibraryDeleteCategory;
    texts.deleteFailed = kMsgBoxLibraryCategoryCannotDeleted;
    return texts;
}

QString Resolve(const QString& text) { return ResolveDefinitionText(text); }

} // namespace

CDialogOutputBox::CDialogOutputBox(const CPageWhiteBase* spec, CQVXLayerManager* page, const QString& root,
                                   IBoxOutputLibrary* library, QWidget* parent)
    : CQVXOutputSaveDialog(BoxCategoryTexts(), root, parent), m_spec(spec), m_page(page), m_library(library),
      m_label(new QLabel(this)), m_boxKinds(new QComboBox(this)), m_preview(new CQVXBoxPreviewWnd(this))
{
    SetTemplateSize(236, 222);
    SetDlgCtrlID(m_label, 1184);
    SetDlgCtrlID(m_boxKinds, 1013);
    SetDlgCtrlID(m_preview, CQVXBoxPreviewWnd::kControlId);
    // Positions share the 236 by 222 grid of the template. The preview ends at 7 + 222 = 229 and
    // Cancel at 179 + 50 = 229, so the right margin is 7 like the left one.
    PlaceControl(m_label, 7, 7, 150, 8);
    PlaceControl(m_categories->Combo(), 7, 17, 166, 12);
    PlaceControl(m_boxKinds, 7, 35, 222, 12);
    PlaceControl(m_preview, 7, 53, 222, 132);
    PlaceControl(m_ok, 125, 201, 50, 14);
    PlaceControl(m_cancel, 179, 201, 50, 14);
    m_categories->PlaceButtons();
    m_preview->setFrameShape(QFrame::Box);
    m_preview->SetPlaceholder(LoadUiIcon(480, 65, 40));
    m_preview->SetBoxPage(page);
    // The library pointer is tested when a folder goes, not here, so a dialog without a library
    // still accepts the callback and does nothing in it.
    m_categories->onFolderDeleted = [this](const QString& folder) {
        if (m_library)
            m_library->RemoveBoxFolderFromLibrary(folder);
    };
    // Qt emits activated for a choice by the user, not for setCurrentIndex, which is why
    // OnInitDialog calls the handler itself.
    connect(m_boxKinds, &QComboBox::activated, this, [this] { OnBoxKindChanged(); });
}

bool CDialogOutputBox::OnInitDialog()
{
    setWindowTitle(GetDialogMessage(kMsgBoxLibraryBoxCategories));
    m_label->setText(GetDialogMessage(kMsgBoxLibraryFolderName));
    m_ok->setText(GetDialogMessage(kMsgBoxLibraryOk));
    m_cancel->setText(GetDialogMessage(kMsgBoxLibraryCancel));
    m_categories->Fill(m_startFolder);
    // A null definition still takes a slot, as an empty rectangle here and a blank name in the
    // list. With definitions A, null, C, row 2 must go on meaning C.
    m_extents.clear();
    if (m_spec)
        for (const auto& definition : m_spec->boxAreas)
            m_extents.push_back(definition ? BoxSetExtent(*definition) : RECT{0, 0, 0, 0});
    if (!m_spec || !m_page || m_extents.empty()) {
        m_ok->setEnabled(false);
        return false;
    }
    ShowExtent(0);
    for (const auto& definition : m_spec->boxAreas)
        m_boxKinds->addItem(definition ? Resolve(definition->name) : QString());
    m_boxKinds->setCurrentIndex(0);
    OnBoxKindChanged();
    return true;
}

// Needs a valid index and non-null m_spec and m_page; both callers check this first. The
// conversion depends on the page's unit and the definition's dpi, so it is done at each call
// instead of being stored.
void CDialogOutputBox::ShowExtent(int index)
{
    const RECT extent = BoxAreaInPageUnit(m_extents[size_t(index)], m_page->GetUnit(), m_spec->dpi);
    m_preview->CreateLayerManager(extent.right - extent.left, extent.bottom - extent.top, 1.0, 0xFFFFFF);
    m_preview->SetAreaRect(extent);
    m_preview->viewport()->update();
}

void CDialogOutputBox::OnBoxKindChanged()
{
    const int index = m_boxKinds->currentIndex();
    if (index < 0 || !m_spec || !m_page || index >= int(m_extents.size()) || !m_spec->boxAreas[size_t(index)])
        return;
    ShowExtent(index);
    // A kind with no box of the page in its areas would give a file without boxes, so OK is off
    // for it.
    m_ok->setEnabled(CountBoxesInAreas(*m_spec, *m_page, *m_spec->boxAreas[size_t(index)]) != 0);
}

void CDialogOutputBox::OnSave()
{
    const int kind = m_boxKinds->currentIndex();
    if (m_categories->CurrentItem() < 0 || kind < 0 || !m_spec || !m_page || kind >= int(m_spec->boxAreas.size())
        || !m_spec->boxAreas[size_t(kind)])
        return;
    QString path;
    if (!AskFilePath(kMsgBoxLibraryCategoryName, kMsgBoxLibraryInputOk, kMsgBoxLibraryInputCancel,
                     QStringLiteral("txt"), &path))
        return;
    // Built whole: an overwrite keeps nothing of an older, longer box.
    CProfileFile file;
    FillBoxFile(*m_spec, *m_page, *m_spec->boxAreas[size_t(kind)], file);
    const QString folder = QFileInfo(path).absolutePath();
    // The folder has to exist before the write, and a failure there skips Save. Either failure
    // keeps the dialog open, with m_savedPath and the library unchanged.
    if (!CreateFolderTree(folder) || !file.Save(path)) {
        ShowDialogMessageBox(kMsgWriteFailed);
        return;
    }
    if (m_library)
        m_library->AddBoxToLibrary(path);
    m_savedPath = path;
    done(IDOK);
}

void CDialogOutputBox::paintEvent(QPaintEvent* event)
{
    // The base paints first so that the separator lies on top. A grey row with a white one below
    // it looks engraved: for a preview at y 80 and 200 high, they fall on 295 and 296.
    CQVXOutputSaveDialog::paintEvent(event);
    const QRect preview = m_preview->geometry();
    const int y = preview.y() + preview.height() + 15;
    QPainter painter(this);
    painter.setPen(QColor(0xA6, 0xA6, 0xA6));
    painter.drawLine(preview.left(), y, preview.left() + preview.width(), y);
    painter.setPen(Qt::white);
    painter.drawLine(preview.left() + preview.width(), y + 1, preview.left(), y + 1);
}
