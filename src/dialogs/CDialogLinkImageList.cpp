/*
 * Shows the linked pictures of the open project in a thumbnail list and runs the relink of a
 * missing one. The list view calls back through the host interface: it gets paths and page uses
 * from here, and hands over the double-clicked picture with SetChosenMissingImage before
 * ConfirmDialog. That posts OnRelink, which asks for a file, relinks under a progress window and
 * reloads title and list. The project is looked up through the frame on each use, so every user of
 * it copes with null.
 */
#include "dialogs/CDialogLinkImageList.h"

#include "dialogs/CDialogLinkImageListFileSelect.h"
#include "dialogs/CQVXLinkImageListThumb.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/IDialogFrame.h"
#include "dialogs/ImageRelink.h"
#include "foundation/ProgramMessages.h"
#include "project/CProject.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/ControlIds.h"
#include "ui/UiServices.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

CDialogLinkImageList::CDialogLinkImageList(IDialogFrame* frame, IUiServices* ui, QWidget* parent)
    : CQVXDialog(parent), m_frame(frame), m_ui(ui), m_btnClose(new QPushButton(this)), m_hint(new QLabel(this))
{
    setModal(true);
    m_font = GetDialogFont();
    SetDlgCtrlID(m_btnClose, 8);
    SetDlgCtrlID(m_hint, 1384);
    // An auto-default button would be pressed by Enter in a QDialog; turned off, Enter does not
    // close the list.
    m_btnClose->setAutoDefault(false);
    connect(m_btnClose, &QPushButton::clicked, this, [this] { OnCancel(); });
    setMinimumSize(750, 450);
}

int CDialogLinkImageList::DoModal() { return exec() == QDialog::Accepted ? IDOK : IDCANCEL; }

void CDialogLinkImageList::setVisible(bool visible)
{
    if (visible && !m_bInitialized)
        OnInitDialog();
    CQVXDialog::setVisible(visible);
}

CProject* CDialogLinkImageList::Project() const { return m_frame ? m_frame->GetDialogProject() : nullptr; }

void CDialogLinkImageList::UpdateTitle()
{
    const CProject* project = Project();
    const int missing = project ? project->CountMissingLinkedImages() : 0;
    // The two messages are joined before formatting, so the count fills its place whichever of
    // them holds it.
    setWindowTitle(
        FormatText(GetDialogMessage(kMsgLinksPictures) + QLatin1Char(' ') + GetDialogMessage(kMsgLinks), {missing}));
}

bool CDialogLinkImageList::OnInitDialog()
{
    resize(750, 450);
    UpdateTitle();
    const CProject* project = Project();
    const int missing = project ? project->CountMissingLinkedImages() : 0;
    if (missing > 0)
        ShowDialogMessageBox(CountMessage(missing, kMsgRelink1PictureMissing, kMsgRelinkPicturesMissing), {missing});
    m_btnClose->setText(GetDialogMessage(kMsgLinksClose));
    m_hint->setText(GetDialogMessage(kMsgLinksDoubleClickPictureShow));
    m_pListView = new CQVXLinkImageListThumb(this, this);
    // The list gets the address of the member, not a copy, so both work on the same names. It is
    // set before OnInitialUpdate starts the list.
    m_pListView->SetMissingNames(&m_arrMissingNames);
    m_pListView->show();
    ApplyDialogFont(this, m_font);
    m_pListView->OnInitialUpdate();
    // Set only once the list exists; resizeEvent skips the layout until then, which is why Layout
    // is called by hand next.
    m_bInitialized = true;
    Layout();
    return true;
}

QStringList CDialogLinkImageList::GetLinkedImagePaths() const
{
    QStringList paths;
    if (const CProject* project = Project())
        project->GetLinkedImagePaths(paths);
    return paths;
}

std::vector<TQVXLinkImageUse> CDialogLinkImageList::GetImageUses(const QString& path) const
{
    std::vector<TQVXLinkImageUse> uses;
    const CProject* project = Project();
    if (!project)
        return uses;
    QStringList names;
    std::vector<CKD_RectW> rects;
    project->GetPageNamesUsingImage(path, names, true, &rects);
    // Names and boxes are parallel lists, paired by index. The shorter one ends the loop: 3 names
    // with 2 boxes give 2 uses.
    for (qsizetype i = 0; i < names.size() && size_t(i) < rects.size(); ++i) {
        const CKD_RectW& r = rects[size_t(i)];
        uses.push_back({names[i], r.left, r.top, r.right, r.bottom});
    }
    return uses;
}

// Keeps the picture, page and box in members, because OnRelink runs later from the event loop and
// takes no parameters.
void CDialogLinkImageList::SetChosenMissingImage(const QString& name, const TQVXLinkImageUse& use)
{
    m_strClickedName = name;
    m_strClickedPage = use.pageName;
    m_rcClickedBox = CKD_RectW(use.left, use.top, use.right, use.bottom);
}

void CDialogLinkImageList::ConfirmDialog()
{
    // Posted: the list is inside its double-click handler.
    QTimer::singleShot(0, this, [this] { OnRelink(); });
}

QString CDialogLinkImageList::ChooseReplacement()
{
    static const QStringList patterns = {QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"), QStringLiteral("*.tiff"),
                                         QStringLiteral("*.tif"),  QStringLiteral("*.png"),  QStringLiteral("*.bmp"),
                                         QStringLiteral("*.psd"),  QStringLiteral("*.qv2m")};
    // Its own title: the shared one of the photo pickers says they add photos.
    CDialogLinkImageListFileSelect pick(patterns, GetDialogMessage(kMsgRelinkRelinkMissingPicture), m_frame, m_ui,
                                        this);
    // An Ok without a file counts as a cancel. Only the first file is used, however many were
    // selected.
    if (pick.DoModal() != IDOK || pick.m_arrResult.isEmpty())
        return QString();
    return pick.m_arrResult.first();
}

void CDialogLinkImageList::OnRelink()
{
    const QString chosen = ChooseReplacement();
    if (chosen.isEmpty())
        return;
    // Fetched after the pick has closed, so no project pointer is held while that modal dialog
    // runs its own event loop.
    CProject* project = Project();
    if (!project || !m_frame)
        return;
    CQVXProgressDlg progress(this);
    progress.Create();
    progress.SetCaptionById(kMsgProgressWritingPageTemplates);
    progress.SetTextById(kMsgProgressWait);
    // The relink's callback passes its position straight to the bar, so positions are on this 0 to
    // 1000 scale.
    progress.m_progress->setRange(0, 1000);
    progress.m_progress->setValue(0);
    // Must be set before show to have an effect; the progress window then appears without taking
    // the focus.
    progress.setAttribute(Qt::WA_ShowWithoutActivating);
    progress.show();
    progress.Pump();
    const TQVXRelinkRequest request{chosen, m_arrMissingNames, m_strClickedName, m_strClickedPage, m_rcClickedBox};
    RelinkMissingImages(*project, request, *m_frame, m_ui, [&progress](int position) {
        progress.m_progress->setValue(position);
        progress.Pump();
    });
    UpdateTitle();
    // Emptied before the reload, so names from before the relink do not linger in the list the
    // view shares.
    m_arrMissingNames.clear();
    if (m_pListView) {
        m_pListView->SetMissingNames(&m_arrMissingNames);
        m_pListView->ReloadFromProject();
    }
    progress.hide();
}

void CDialogLinkImageList::resizeEvent(QResizeEvent* event)
{
    CQVXDialog::resizeEvent(event);
    if (m_bInitialized)
        Layout();
}

void CDialogLinkImageList::Layout()
{
    const int w = width();
    // Keeps a 50 pixel strip below the list. At 750 by 450 the list is 400 high and the button
    // sits at 655, 410. The max stops a negative height.
    const int bottom = std::max(0, height() - 50);
    if (m_pListView)
        m_pListView->setGeometry(0, 0, w, bottom);
    m_btnClose->setGeometry(w - 95, bottom + 10, 85, 25);
    m_hint->setGeometry(10, bottom + 17, 610, 25);
}
