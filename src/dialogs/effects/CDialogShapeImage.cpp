/*
 * Runs the image-effect panel: a check list of effects on the left, the selected effect's page on
 * the right, and changes written straight into the target objects through CQVXObjectEffect.
 * Effects are known by kind: 0 drop shadow, 1 key line, 2 colour tone, 3 overlay, 4 transparency.
 * m_rowKinds maps list rows to kinds, because some kinds may have no row. m_open.object supplies
 * the values first shown, while m_open.targets are the objects changed. Opening follows a fixed
 * order: fill the list, prefill the object, let the pages read it, then set the checks.
 */
#include "dialogs/effects/CDialogShapeImage.h"

#include "dialogs/effects/CDialogColorEffect.h"
#include "dialogs/effects/CDialogDropshadowEffect.h"
#include "dialogs/effects/CDialogKeyLineEffect.h"
#include "dialogs/effects/CDialogOverlayEffect.h"
#include "dialogs/effects/CDialogTransparentEffect.h"
#include "dialogs/effects/CQVXCheckListBox.h"
#include "dialogs/effects/EffectPanelRules.h"
#include "dialogs/effects/IQVXEffectPanelHost.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "model/CQVXObjectEffect.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/IQVXEffectRedraw.h"
#include "model/ObjectLock.h"
#include "platform/AppMessageNumbers.h"
#include "ui/UiServices.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>

namespace {

constexpr int kListWidth = 170;

// Relies on the five label messages being numbered in the order of the kinds: overlay, kind 3, is
// kMsgEffectDropShadow + 3.
int LabelNumber(int kind) { return kMsgEffectDropShadow + kind; }

bool IsImageBox(const CKD_LayerObjBase* object) { return dynamic_cast<const CQVX_LayerObject_Box*>(object); }

} // namespace

CDialogShapeImage::CDialogShapeImage(const SEffectPanelOpen& open, IQVXEffectPanelHost* host, QWidget* parent)
    : CQVXDialog(parent), m_open(open), m_host(host)
{
    // Any page number outside 0 to 4 becomes -1, which opens the panel with no row selected.
    if (m_open.page < 0 || m_open.page > 4)
        m_open.page = -1;
    setWindowTitle(GetFoundationMessageText(kMsgEffectTitle));
    m_list = new CQVXCheckListBox(this);
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { ShowSelectedPage(); });
    m_shadowPage = new CDialogDropshadowEffect(this, host, this);
    m_keyLinePage = new CDialogKeyLineEffect(this, host, this);
    m_colorPage = new CDialogColorEffect(this, host, this);
    m_overlayPage = new CDialogOverlayEffect(this, host, this);
    m_transparencyPage = new CDialogTransparentEffect(this, host, this);
    // The order here does not matter, as PageOfKind asks each page for its kind. All pages stay
    // hidden until ShowSelectedPage picks one.
    m_pages = {m_shadowPage, m_keyLinePage, m_colorPage, m_overlayPage, m_transparencyPage};
    for (CQVXEffectPage* page : m_pages)
        page->hide();
    resize(620, 380);
}

CDialogShapeImage::~CDialogShapeImage() = default;

CQVXEffectPage* CDialogShapeImage::PageOfKind(int kind) const
{
    for (CQVXEffectPage* page : m_pages)
        if (page->Kind() == kind)
            return page;
    return nullptr;
}

// Colour tone and overlay get rows only if at least one target is an image box. Without one the
// rows hold kinds 0, 1 and 4, so transparency is on row 2; never use a row number as a kind.
void CDialogShapeImage::FillList()
{
    m_list->clear();
    m_rowKinds.clear();
    bool anyBox = false;
    for (CKD_LayerObjBase* target : m_open.targets)
        anyBox = anyBox || IsImageBox(target);
    for (int kind = 0; kind < 5; ++kind) {
        if ((kind == 2 || kind == 3) && !anyBox)
            continue;
        if (!PageOfKind(kind))
            continue; // no page yet for this effect
        m_list->AddRow(GetFoundationMessageText(LabelNumber(kind)));
        m_rowKinds.push_back(kind);
    }
}

// The reverse of m_rowKinds, or -1 for a kind without a row.
int CDialogShapeImage::RowOfKind(int kind) const
{
    for (size_t row = 0; row < m_rowKinds.size(); ++row)
        if (m_rowKinds[row] == kind)
            return int(row);
    return -1;
}

// Colour tone values are taken from the page and not from the object, so m_colorPage must have
// read the object before this is called.
bool CDialogShapeImage::HaveSameEffectValues(int kind) const
{
    return ::HaveSameEffectValues(kind, m_open.object, m_open.targets, m_colorPage->Values());
}

// Gives a single object the last used values for those effects that are off on it, so that the
// pages open with them. The effects stay off, and an effect that is on keeps its own values. With
// several targets nothing is filled in.
void CDialogShapeImage::Prefill()
{
    CKD_LayerObjBase* object = m_open.object;
    SEffectLastValues last;
    if (!object || m_open.targets.size() != 1 || !m_host || !m_host->GetLastEffectValues(*object, &last))
        return;
    if (!object->dropShadow.enable) {
        CKD_DropShadow& shadow = object->dropShadow;
        shadow.size = last.dropShadow.size;
        shadow.distance = last.dropShadow.distance;
        shadow.color = last.dropShadow.color;
        shadow.diffusion = last.dropShadow.diffusion;
        shadow.angle = last.dropShadow.angle;
    }
    // Asked once, before any line field is written, so the answer describes the object as it was
    // opened.
    const bool lineOn = CQVXObjectEffect{nullptr, object}.HasKeyLine() != 0;
    if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object)) {
        if (!lineOn) {
            box->keyLineColor = last.lineColour;
            box->keyLinePixelWidth = last.lineWidth;
        }
        if (!box->overlay.enable) {
            box->overlay = last.overlay;
            // The copied record brings its own enable flag, which could switch the overlay on; it
            // is cleared again at once. Transparency below is treated the same way.
            box->overlay.enable = 0;
        }
    } else if (auto* rectangle = dynamic_cast<CQVX_LayerObject_Rectangle*>(object); rectangle && !lineOn) {
        rectangle->lineColor = last.lineColour;
        rectangle->keyLineWidth = last.lineWidth;
    } else if (auto* ellipse = dynamic_cast<CQVX_LayerObject_Ellipse*>(object); ellipse && !lineOn) {
        ellipse->lineColor = last.lineColour;
        ellipse->keyLineWidth = last.lineWidth;
    }
    // The colour tone takes the last box's values and stays off; the shown
    // picture is made again from the unfiltered one.
    if (auto* box = dynamic_cast<CQVX_LayerObject_Box*>(object);
        box && box->picture && last.hasColorTone && !(box->colorTone && box->colorTone->enabled)) {
        CQVXObjectEffect{m_open.redraw, box}.SetColorTone(last.colorTone, 0);
    }
    // Objects of other types keep their transparency values untouched.
    if (IsImageBox(object) || dynamic_cast<CQVX_LayerObject_Rectangle*>(object)
        || dynamic_cast<CQVX_LayerObject_Ellipse*>(object)) {
        if (!object->transparency.enable) {
            object->transparency = last.transparency;
            object->transparency.enable = 0;
        }
    }
}

// Gives 0 for off, 1 for on and 2 for mixed. Mixed needs more than one target: two objects with
// different shadows give 2, two with the same shadow switched on give 1.
int CDialogShapeImage::InitialCheck(int kind) const
{
    const CKD_LayerObjBase* object = m_open.object;
    if (!object)
        return 0;
    const bool one = m_open.targets.size() == 1;
    bool on = false;
    switch (kind) {
    case 0:
        on = object->dropShadow.enable != 0;
        break;
    case 1:
        on = CQVXObjectEffect{nullptr, const_cast<CKD_LayerObjBase*>(object)}.HasKeyLine() != 0;
        break;
    case 2: {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
        on = box && box->colorTone && box->colorTone->enabled;
        break;
    }
    case 3:
        on = object->overlay.enable != 0;
        break;
    case 4:
        on = object->transparency.enable != 0;
        break;
    default:
        break;
    }
    if (one || HaveSameEffectValues(kind))
        return on ? 1 : 0;
    return 2;
}

// Fails only for an empty target list, and DoModal then returns IDCANCEL without showing the
// panel.
bool CDialogShapeImage::OnInitDialog()
{
    if (m_open.targets.empty())
        return false;
    FillList();
    // Has to come before the pages read the object, or they would show its old values for effects
    // that are off.
    Prefill();
    if (m_open.object)
        m_shadowPage->SetValues(DropShadowValuesOf(*m_open.object));
    m_shadowPage->UpdateControls();
    m_keyLinePage->ReadFromObject(m_open.object);
    if (m_open.object) {
        OverlayData overlay;
        CQVXObjectEffect{nullptr, m_open.object}.GetOverlay(&overlay);
        m_overlayPage->SetValues(overlay);
    }
    m_overlayPage->UpdateControls();
    m_colorPage->ReadFromObject(m_open.object);
    m_colorPage->UpdateControls();
    m_transparencyPage->ReadFromObject(m_open.object);
    // Left until the pages are filled, because InitialCheck compares colour tones against the
    // values of the colour page.
    for (size_t row = 0; row < m_rowKinds.size(); ++row)
        m_list->SetCheck(int(row), InitialCheck(m_rowKinds[row]));

    // A requested kind can lack a row, such as overlay when no target is an image box. The row is
    // then -1: no page is shown and nothing is applied.
    const int row = m_open.page >= 0 ? RowOfKind(m_open.page) : -1;
    m_list->setCurrentRow(row);
    // Called directly because setCurrentRow emits no signal when the row stays the same, as with
    // -1 on a fresh list.
    ShowSelectedPage();
    if (m_open.apply && row >= 0)
        ApplyPage(m_open.page);

    // Gives the pages their size before they arrange their controls. The null event marks a call
    // for layout only, which the base class must not receive.
    resizeEvent(nullptr);
    for (CQVXEffectPage* page : m_pages) {
        page->ArrangeControls();
        // Places in page coordinates, alike for all pages: reset and save above, OK and cancel
        // below. A button that a page does not have is skipped.
        const struct {
            QWidget* button;
            int x;
            int y;
        } buttons[] = {{page->m_btnReset, 40, 314},
                       {page->m_btnSave, 170, 314},
                       {page->m_btnOk, 40, 345},
                       {page->m_btnCancel, 170, 345}};
        for (const auto& b : buttons)
            if (b.button)
                b.button->setGeometry(b.x, b.y, 100, 25);
    }
    return true;
}

int CDialogShapeImage::DoModal()
{
    if (!OnInitDialog())
        return IDCANCEL;
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CDialogShapeImage::resizeEvent(QResizeEvent* event)
{
    if (event)
        CQVXDialog::resizeEvent(event);
    const QRect client = rect();
    // At 620 by 380 the list takes 170 pixels and each page the other 450. All pages share the
    // same rectangle, so only one may be visible at a time.
    m_list->setGeometry(0, 0, kListWidth, client.height());
    for (CQVXEffectPage* page : m_pages)
        page->setGeometry(kListWidth, 0, std::max(0, client.width() - kListWidth), client.height());
}

void CDialogShapeImage::ShowSelectedPage()
{
    const int selected = m_list->currentRow();
    for (size_t row = 0; row < m_rowKinds.size(); ++row) {
        if (CQVXEffectPage* page = PageOfKind(m_rowKinds[row]))
            page->setVisible(int(row) == selected);
    }
}

// A press outside the check zone only selects the row. Inside it the effect is switched as well.
void CDialogShapeImage::OnRowPressed(int row, bool inCheckZone)
{
    if (row < 0 || row >= int(m_rowKinds.size()))
        return;
    m_list->setCurrentRow(row);
    ShowSelectedPage();
    if (!inCheckZone)
        return;
    const int kind = m_rowKinds[size_t(row)];
    // Only a full check turns off. Off and mixed both turn on, so pressing a mixed row gives every
    // target it applies to the page's values.
    const int check = m_list->GetCheck(row) == 1 ? 0 : 1;
    if (check == 0)
        SwitchOff(kind);
    else
        ApplyPage(kind);
    // SwitchOff leaves the check alone, so it is set here for both directions.
    SetEffectCheck(kind, check);
}

// Turns one effect off on the targets. For overlay and transparency just the flag is cleared and
// the values stay in the object. Colour tone and overlay are touched on image boxes only, even
// when other objects are among the targets.
void CDialogShapeImage::SwitchOff(int kind)
{
    for (CKD_LayerObjBase* target : m_open.targets) {
        // Locked and fixed objects are left as every set operation leaves them.
        if (!target || IsObjectLocked(*target))
            continue;
        CQVXObjectEffect effect{m_open.redraw, target};
        switch (kind) {
        case 0:
            effect.CancelDropShadow();
            break;
        case 1:
            effect.SetKeyLineEnabled(0);
            break;
        case 2:
            if (IsImageBox(target))
                effect.CancelColorTone();
            break;
        case 3:
            if (IsImageBox(target))
                target->overlay.enable = 0;
            break;
        case 4:
            target->transparency.enable = 0;
            break;
        default:
            break;
        }
    }
    // Those two kinds are switched off by a bare flag, which redraws nothing, so one redraw is
    // asked for after all targets are done.
    if ((kind == 3 || kind == 4) && m_open.redraw)
        m_open.redraw->RedrawEffects();
}

// Applies the page's current values with the effect on. A kind outside 0 to 4 does nothing.
void CDialogShapeImage::ApplyPage(int kind)
{
    if (kind == 0)
        ApplyDropShadowToObjects(m_shadowPage->Values(), 1);
    else if (kind == 1)
        ApplyKeyLineToObjects(m_keyLinePage->Values());
    else if (kind == 2)
        m_colorPage->ApplyColorTone(1, nullptr);
    else if (kind == 3)
        ApplyOverlayToObjects(m_overlayPage->Values(), 1);
    else if (kind == 4)
        ApplyTransparencyToObjects(m_transparencyPage->Values(), 1);
}

// With enable 0 the targets are not touched and only the row's check is cleared; SwitchOff is what
// turns the effect off in the objects. The drop shadow, overlay and transparency versions work the
// same way.
void CDialogShapeImage::ApplyColorToneToObjects(const EffectData& values, BOOL enable)
{
    if (enable) {
        for (CKD_LayerObjBase* target : m_open.targets)
            if (target && IsImageBox(target))
                CQVXObjectEffect{m_open.redraw, target}.SetColorTone(values, enable);
    }
    SetEffectCheck(2, enable ? 1 : 0);
}

void CDialogShapeImage::ApplyTransparencyToObjects(const TransparentData& values, BOOL enable)
{
    if (enable) {
        for (CKD_LayerObjBase* target : m_open.targets)
            if (target)
                CQVXObjectEffect{m_open.redraw, target}.SetTransparency(values, enable);
    }
    SetEffectCheck(4, enable ? 1 : 0);
}

// Key line values come without an enable argument, so this always ends with the row checked.
void CDialogShapeImage::ApplyKeyLineToObjects(const KeyLineData& values)
{
    for (CKD_LayerObjBase* target : m_open.targets)
        if (target)
            CQVXObjectEffect{m_open.redraw, target}.SetKeyLine(values);
    SetEffectCheck(1, 1);
}

void CDialogShapeImage::ApplyOverlayToObjects(const OverlayData& values, BOOL enable)
{
    if (enable) {
        for (CKD_LayerObjBase* target : m_open.targets)
            if (target && IsImageBox(target))
                CQVXObjectEffect{m_open.redraw, target}.SetOverlay(values, enable);
    }
    SetEffectCheck(3, enable ? 1 : 0);
}

// Hands a colour tried in the picker on to the page of the current row. With no row selected it is
// dropped.
LRESULT CDialogShapeImage::OnAppMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_QVX_COLORPICKED)
        return 0;
    const int row = m_list->currentRow();
    CQVXEffectPage* page = row >= 0 && row < int(m_rowKinds.size()) ? PageOfKind(m_rowKinds[size_t(row)]) : nullptr;
    if (page && page->isVisibleTo(this))
        SendAppMessage(page, message, wParam, lParam);
    return 0;
}

bool CDialogShapeImage::event(QEvent* event)
{
    if (HandleAppMessageEvent(event, this))
        return true;
    return CQVXDialog::event(event);
}

void CDialogShapeImage::ApplyDropShadowToObjects(const DropShadowData& values, BOOL enable)
{
    if (enable) {
        for (CKD_LayerObjBase* target : m_open.targets)
            if (target)
                CQVXObjectEffect{m_open.redraw, target}.SetDropShadow(values, enable);
    }
    SetEffectCheck(0, enable ? 1 : 0);
}

// A kind without a row is ignored, so callers need not ask whether the effect is listed.
void CDialogShapeImage::SetEffectCheck(int kind, int state)
{
    const int row = RowOfKind(kind);
    if (row >= 0) {
        m_list->SetCheck(row, state);
        m_list->viewport()->update();
    }
}

// Can also give 2 for mixed. A kind without a row counts as off.
int CDialogShapeImage::GetEffectCheck(int kind) const
{
    const int row = RowOfKind(kind);
    return row >= 0 ? m_list->GetCheck(row) : 0;
}

// Reads the bound object itself and not the list, so it never answers mixed. Any kind not named in
// the switch is answered as key line.
BOOL CDialogShapeImage::IsBoundEffectOn(int kind) const
{
    const CKD_LayerObjBase* object = m_open.object;
    if (!object)
        return 0;
    switch (kind) {
    case 0:
        return object->dropShadow.enable != 0;
    case 3:
        return object->overlay.enable != 0;
    case 4:
        return object->transparency.enable != 0;
    case 2: {
        const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(object);
        return box && box->colorTone && box->colorTone->enabled;
    }
    default:
        // CQVXObjectEffect takes a non-const object, hence the cast; it gets no redraw interface
        // because this is only a question.
        return CQVXObjectEffect{nullptr, const_cast<CKD_LayerObjBase*>(object)}.HasKeyLine();
    }
}

void CDialogShapeImage::EndPanel(int result)
{
    done(result == IDOK ? QDialog::Accepted : QDialog::Rejected);
}

bool CDialogShapeImage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        // Below the last row itemAt gives null and row turns that into -1, so such a press goes on
        // to the list.
        const int row = m_list->row(m_list->itemAt(at));
        if (mouse->button() == Qt::LeftButton && row >= 0) {
            OnRowPressed(row, at.x() < CQVXCheckListBox::CHECK_ZONE);
            // The press is consumed, so the list does not act on it too; OnRowPressed has already
            // moved the current row. Row changes made by keyboard reach ShowSelectedPage through
            // currentRowChanged.
            return true;
        }
    }
    return CQVXDialog::eventFilter(watched, event);
}

// Blocks until the panel closes and returns IDOK or IDCANCEL. The panel keeps the host pointer
// without owning it, so the host must last through the call.
int RunEffectPanel(const SEffectPanelOpen& open, IQVXEffectPanelHost* host, QWidget* parent)
{
    CDialogShapeImage panel(open, host, parent);
    return panel.DoModal();
}
