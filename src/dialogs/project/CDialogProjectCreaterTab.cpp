#include "dialogs/project/CDialogProjectCreaterTab.h"

#include "dialogs/project/CAutoProjectCreater.h"
#include "dialogs/project/CDialogProjectCreater.h"
#include "dialogs/project/CDialogProjectFavoriteCreater.h"
#include "dialogs/project/CDialogProjectFavoriteTable.h"
#include "dialogs/project/ProductPageServices.h"

#include "dialogs/DialogSupport.h"

#include "definitions/TQVXSelvaroProduct.h"
#include "foundation/ProgramMessages.h"
#include "project/CProject.h"

#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

CDialogProjectCreaterTab::CDialogProjectCreaterTab(const QString& dataRoot, const QString& bookIndexPath, int mode,
                                                   QWidget* parent)
    : CQVXDialog(parent), m_mode(mode), m_dataRoot(dataRoot), m_bookIndexPath(bookIndexPath)
{
    // The caption is a text of the message table like every other one, so that
    // it reads in the session's language.
    setWindowTitle(GetDialogMessage(kMsgNewBookTitle));
    SetTemplateFont(9, GetDialogFont().family());

    m_tabs = new QTabBar(this);
    m_tabs->addTab(GetDialogMessage(kMsgNewBookNew));
    m_tabs->addTab(GetDialogMessage(kMsgNewBookFavorites));
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab { min-width: 130px; min-height: 30px; }"));
    m_stack = new QStackedWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_stack, 1);

    if (mode == 0)
        m_productPage = new CDialogProjectCreater(dataRoot, bookIndexPath, m_stack);
    else
        m_productPage = new CAutoProjectCreater(dataRoot, bookIndexPath, m_stack);
    m_editor = new CDialogProjectFavoriteCreater(dataRoot, bookIndexPath, m_stack);
    m_table = new CDialogProjectFavoriteTable(m_stack);
    m_stack->addWidget(m_productPage);
    m_stack->addWidget(m_table);
    m_stack->addWidget(m_editor);
    // The pages are laid out in pixels; the dialog is exactly as large as they
    // and its tab strip, whatever size its font gives a dialog unit, so that
    // no part of it stays empty.
    QSize pages;
    for (const QWidget* page : {static_cast<QWidget*>(m_productPage), static_cast<QWidget*>(m_table),
                                static_cast<QWidget*>(m_editor)})
        pages = pages.expandedTo(page->size());
    setFixedSize(pages.width(), m_tabs->sizeHint().height() + pages.height());

    m_productPage->onOK = [this] { accept(); };
    m_productPage->onCancel = [this] { reject(); };
    m_table->onRegister = [this] { OnNewFavorite(); };
    m_table->onChange = [this] { OnEditFavorite(); };
    m_table->onSelect = [this] { OnSelectFavorite(); };
    m_editor->onOK = [this] { OnFavoriteEditorOK(); };
    m_editor->onCancel = [this] { OnFavoriteEditorCancel(); };

    m_productPage->OnInitDialog();
    m_editor->OnInitDialog();
    m_table->OnInitDialog();

    TQVXSelvaroProduct selvaro;
    IProductPageServices* services = GetProductPageServices();
    const bool selvaroLoaded = services && services->GetSelvaroProduct(&selvaro);
    const QSignalBlocker blocker(m_tabs);
    if (selvaroLoaded || m_table->GetFavorites().empty()) {
        m_tabs->setCurrentIndex(0);
        if (selvaroLoaded)
            m_productPage->ApplySelvaroProduct(selvaro);
        ShowPage(m_productPage);
    } else {
        m_tabs->setCurrentIndex(1);
        ShowPage(m_table);
    }
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { OnTabSelChange(tab); });
}

CDialogProjectCreaterTab::~CDialogProjectCreaterTab() = default;

std::unique_ptr<CProject> CDialogProjectCreaterTab::TakeProject()
{
    // A cancelled or still open dialog gives null. After IDOK the product page hands the book over
    // once.
    if (result() != QDialog::Accepted)
        return nullptr;
    return m_productPage->TakeProject();
}

QWidget* CDialogProjectCreaterTab::GetShownPage() const { return m_stack->currentWidget(); }

void CDialogProjectCreaterTab::ShowPage(QWidget* page) { m_stack->setCurrentWidget(page); }

void CDialogProjectCreaterTab::OnTabSelChange(int tab)
{
    // Returning to tab 1 during an edit shows the editor again with its entries, not the list.
    if (tab == 1) {
        ShowPage(m_editorOpen ? static_cast<QWidget*>(m_editor) : m_table);
    } else if (m_editorOpen) {
        // A favourite being edited is finished or cancelled first.
        const QSignalBlocker blocker(m_tabs);
        // The strip has already moved to tab 0, so it is set back with its signals blocked. The
        // stack was not switched, so the editor stays visible.
        m_tabs->setCurrentIndex(1);
    } else {
        ShowPage(m_productPage);
    }
}

void CDialogProjectCreaterTab::OnNewFavorite()
{
    m_editorOpen = true;
    // No list row belongs to a new favourite; OnFavoriteEditorOK passes this -1 on to SetFavorite.
    m_editedIndex = -1;
    m_editor->ResetForNew();
    ShowPage(m_editor);
}

void CDialogProjectCreaterTab::OnEditFavorite()
{
    _tagFavorite favorite;
    // The row is kept until the editor's OK, so that the changed favourite goes back to where it
    // came from.
    m_editedIndex = m_table->GetSelectedFavorite(&favorite);
    m_editor->LoadFavorite(favorite);
    m_editorOpen = true;
    ShowPage(m_editor);
}

void CDialogProjectCreaterTab::OnFavoriteEditorOK()
{
    // The table receives its own copy, so later use of the editor does not alter the stored
    // favourite.
    m_table->SetFavorite(std::make_unique<_tagFavorite>(m_editor->GetResultFavorite()), m_editedIndex);
    m_editorOpen = false;
    ShowPage(m_table);
}

void CDialogProjectCreaterTab::OnFavoriteEditorCancel()
{
    // SetFavorite is not called, so the list keeps what it had before the edit.
    m_editorOpen = false;
    ShowPage(m_table);
}

void CDialogProjectCreaterTab::OnSelectFavorite()
{
    _tagFavorite favorite;
    m_table->GetSelectedFavorite(&favorite);
    {
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    ShowPage(m_productPage);
    if (!m_productPage->ApplyFavorite(favorite) && !m_productPage->IsEnded())
        ShowDialogMessageBox(kMsgNewBookCatalogueNoLongerOffers);
}

void CDialogProjectCreaterTab::accept()
{
    // An IDOK that is not the product page's successful OK (Enter on the tab
    // strip) leaves the dialog open.
    if (!m_productPage->HasCreatedProject())
        return;
    // Written before the base class ends the dialog; reject does the same, so favourite changes
    // survive a cancelled project.
    m_table->SaveFavorites();
    CQVXDialog::accept();
}

void CDialogProjectCreaterTab::reject()
{
    // Escape and the close box come here without passing the page's Cancel button, so the book is
    // discarded here too. After that button it is a harmless repeat.
    m_productPage->DiscardProject();
    m_table->SaveFavorites();
    CQVXDialog::reject();
}
