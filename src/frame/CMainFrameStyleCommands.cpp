// The frame's side of the property toolbar's style controls: the shape
// buttons, the colour button, line width, font size, the text formats and
// filling every page with the background colour. Several selected objects
// change in the working copy and are committed once: one undo step.

#include "frame/CMainFrame.h"

#include "frame/CFrameToolCommands.h"

#include "editor/CDocumentWnd.h"
#include "editor/CMenuExtention.h"
#include "editor/CQVXImageWnd.h"
#include "frame/FrameTexts.h"
#include "frame/IFrameEditSettings.h"
#include "frame/PropertyCommandRules.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/IModelSettings.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "model/TQVXSelChangeInfo.h"
#include "project/CProject.h"
#include "shared/CKD_LayerObject_Shape.h"
#include "shared/NumericUtils.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/UiServices.h"

#include <QApplication>
#include <QProgressBar>

#include <cmath>

namespace {

// Lengths, sizes and angles that differ by less than this count as equal.
constexpr double kTolerance = 0.00001;

// A remembered colour of the colour command, with its object.
struct TRememberedColour {
    CKD_LayerObjBase* object = nullptr;  // in the working copy; not owned
    // Kept without the top byte, so that it can be compared directly with the colour from the
    // dialog, which is masked in the same way.
    COLORREF colour = 0;
    bool locked = false;
};

// Points at the colour inside the object, so callers can both read and change it. Null means that
// the object is neither text, line nor shape and has no colour for this command.
COLORREF* ColourOf(CKD_LayerObjBase& object)
{
    if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(&object))
        return &text->textColor;
    if (auto* line = dynamic_cast<CQVX_LayerObject_Line*>(&object))
        return &line->lineColor;
    if (auto* shape = dynamic_cast<CKD_LayerObject_Shape*>(&object))
        return &shape->fillColor;
    return nullptr;
}

// Keeps the order of the selection and leaves out everything that is not text. The pointers refer
// to the view's objects and are not owned by the caller.
std::vector<CQVX_LayerObject_Text*> SelectedTexts(const CQVXImageWnd& view)
{
    std::vector<TQVXLayerObjWithIndex> selected;
    view.Session().GetSelectedObjectList(selected);
    std::vector<CQVX_LayerObject_Text*> texts;
    for (const TQVXLayerObjWithIndex& o : selected)
        if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(o.object))
            texts.push_back(text);
    return texts;
}

} // namespace

// With the selection tool active, the tool and the selection stay as they are, and only the bar's
// colour and mode change. With another tool active, the selection is dropped and the tool becomes
// the chosen shape.
void CMainFrame::OnPropShape(UINT command)
{
    CQVXImageWnd* view = GetActiveEditView();
    CMenuExtention* bar = PropertyBar();
    if (!view || !bar)
        return;
    if (m_editState.tool != QVXTOOL_SELECT) {
        view->Session().SelectLayerObject(-1, false);
        // Any command other than rectangle or ellipse selects the line tool.
        m_editState.tool = command == IDC_PROP_SHAPE_RECT ? QVXTOOL_RECTANGLE
                  : command == IDC_PROP_SHAPE_ELLIPSE ? QVXTOOL_ELLIPSE
                                                      : QVXTOOL_LINE;
    }
    // The bar shows the colour last used for shapes before its mode changes.
    bar->SetColor(bar->m_crShape);
    m_toolCommands->SetPropertyMode(command == IDC_PROP_SHAPE_LINE ? 4 : 3);
}

// Remembers the colours of the selected objects, asks for a new one, and then either applies it to
// the unlocked objects as one undo step or puts the remembered colours back.
void CMainFrame::OnPropColor()
{
    CQVXImageWnd* view = GetActiveEditView();
    CMenuExtention* bar = PropertyBar();
    if (!view || !bar)
        return;
    const bool templateEditing = GetModelSettings().IsTemplateEditing();
    std::vector<TQVXLayerObjWithIndex> selected;
    view->Session().GetSelectedObjectList(selected);
    std::vector<TRememberedColour> remembered;
    for (const TQVXLayerObjWithIndex& o : selected) {
        // Entries without an object, and objects without a colour, are not remembered and so play
        // no part in the lock test below.
        if (!o.object)
            continue;
        const COLORREF* colour = ColourOf(*o.object);
        if (!colour)
            continue;
        bool locked = IsObjectLocked(*o.object);
        // A text whose description is not 0 counts as locked here unless a template is being
        // edited.
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(o.object))
            locked = locked || (text->description != 0 && !templateEditing);
        remembered.push_back({o.object, *colour & 0xFFFFFF, locked});
    }
    // True for an empty list as well, so with the selection tool the dialog does not open when
    // nothing selected has a colour. Other tools go on, since the chosen colour still reaches the
    // bar.
    const bool allLocked =
        std::all_of(remembered.begin(), remembered.end(), [](const TRememberedColour& r) { return r.locked; });
    if (allLocked && m_editState.tool == QVXTOOL_SELECT)
        return;

    const COLORREF before = bar->GetColor();
    COLORREF chosen = before;
    // Marks the time the colour dialog is open. There is no return between here and the reset at
    // the end, and there must be none, or the mark would stay set.
    m_editState.colorDialog = 1;
    IUiServices* ui = GetUiServices();
    // Missing UI services count as a cancelled dialog, so the colours are put back.
    const bool ok = ui && ui->SelectColor(before, this, 1, &chosen);
    if (ok) {
        chosen &= 0xFFFFFF;
        bar->SetColor(chosen);
        // The background tool sets only the colour for later filling; the selected objects keep
        // theirs.
        if (m_editState.tool == QVXTOOL_BACKCOLOR) {
            m_editState.backgroundColor = chosen;
            bar->m_crBackground = chosen;
        } else {
            bool changed = false;
            for (const TRememberedColour& r : remembered) {
                if (r.locked)
                    continue;
                const bool isText = dynamic_cast<CQVX_LayerObject_Text*>(r.object) != nullptr;
                // An object that already has the colour is not written, and if that holds for all
                // of them no undo step is made. A written colour gets a full top byte: 0x0000FF is
                // stored as 0xFF0000FF.
                if (chosen != r.colour) {
                    *ColourOf(*r.object) = chosen | 0xFF000000;
                    changed = true;
                }
                if (isText) {
                    bar->m_crText = chosen;
                    bar->m_crBackground = chosen;
                } else {
                    bar->m_crShape = chosen;
                }
            }
            if (changed)
                view->Session().CommitChange(false);
        }
    } else {
        // After a cancel the bar and the unlocked objects return to the remembered colours.
        // Nothing is committed, so no undo step appears.
        bar->SetColor(before);
        if (m_editState.tool != QVXTOOL_BACKCOLOR)
            for (const TRememberedColour& r : remembered)
                if (!r.locked)
                    *ColourOf(*r.object) = r.colour | 0xFF000000;
        view->update();
    }
    m_editState.colorDialog = 0;
}

// The number is corrected in the field even if no page is open; after that, each selected line
// gets the width in one undo step.
void CMainFrame::OnPropLineWidth()
{
    CMenuExtention* bar = PropertyBar();
    if (!bar)
        return;
    const int typed = ComboTextNumber(bar->GetFieldText(IDC_PROP_LINEWIDTH));
    const int value = ClampLineWidth(typed);
    // The field is rewritten only if the limits changed the number, so an accepted entry stays as
    // typed.
    if (value != typed)
        bar->SetFieldText(IDC_PROP_LINEWIDTH, QString::number(value), true);
    CQVXImageWnd* view = GetActiveEditView();
    if (!view)
        return;
    CQVXLayerManager* page = view->GetWorkingPage();
    const int dpi = page->GetPageDpi();
    const double width = LineWidthInternal(value, dpi);
    std::vector<TQVXLayerObjWithIndex> selected;
    view->Session().GetSelectedObjectList(selected);
    bool changed = false;
    for (const TQVXLayerObjWithIndex& o : selected) {
        auto* line = dynamic_cast<CQVX_LayerObject_Line*>(o.object);
        if (!line)
            continue;
        // The comparison comes before the assignment, since afterwards the old width is lost. One
        // differing line is enough for a commit.
        if (std::fabs(line->widthLength - width) >= kTolerance)
            changed = true;
        // The two fields describe one width, the internal length and the rounded value in the
        // page's unit, and have to be set together.
        line->widthLength = width;
        line->width = RoundToInt(ConvertFromInternalLength(page->GetUnit(), width, dpi));
    }
    if (changed)
        view->Session().CommitChange(false);
    update();
}

void CMainFrame::OnPropFontSize()
{
    CQVXImageWnd* view = GetActiveEditView();
    CMenuExtention* bar = PropertyBar();
    if (!view || !bar)
        return;
    const int value = ClampFontSize(ComboTextNumber(bar->GetFieldText(IDC_PROP_FONTSIZE)));
    // Written back in every case, so text that is not a plain number is replaced by the size in
    // use.
    bar->SetFieldText(IDC_PROP_FONTSIZE, QString::number(value), true);
    CQVXLayerManager* page = view->GetWorkingPage();
    const int current = view->GetCurrentObjectIndex();
    const auto* currentText =
        dynamic_cast<const CQVX_LayerObject_Text*>(current >= 0 ? page->GetObjectAt(current) : nullptr);
    // The current object decides whether anything happens: if it is not a text, or its size is
    // less than 1 away, the command ends. A text at 12.4 with 12 entered differs by 0.4, so no
    // selected text changes.
    if (!currentText || std::fabs(value - currentText->fontSize) < 1.0)
        return;
    bool changed = false;
    for (CQVX_LayerObject_Text* text : SelectedTexts(*view)) {
        if (text->equalSpacing)
            text->lineKernings.clear();
        if (std::fabs(value - text->fontSize) < kTolerance)
            continue;
        text->fontSize = ClampFontPointSize(value);
        // The font height follows from the point size and must be renewed with it before the text
        // is laid out again.
        text->font.lfHeight = FontHeightOfPointSize(text->fontSize);
        // The alignment is unchanged, so this only fits the box to the text. Without a commit
        // here, all the texts share the one below.
        RelayoutTextObject(*text, *view, text->alignment, false);
        changed = true;
    }
    if (changed) {
        view->Session().CommitChange(false);
        view->update();
    }
}

// First brings the bar's own controls into agreement, then applies the format. The order matters,
// because ApplyTextFormat reads its values from the bar.
void CMainFrame::OnPropTextCommand(UINT command)
{
    CMenuExtention* bar = PropertyBar();
    if (!bar)
        return;
    // The bar has set the checks (one of a group) before it sends the command.
    switch (command) {
    case IDC_PROP_VERTICAL:
        bar->SetVerticalText(false);
        break;
    case IDC_PROP_HORIZONTAL:
        bar->SetVerticalText(true);
        break;
    case IDC_PROP_JUSTIFY:
    case IDC_PROP_VJUSTIFY:
        // Justifying excludes the six alignment buttons of both text directions and sets the
        // kerning to 0 in field and slider. Switching it off leaves those controls alone.
        if (bar->IsChecked(command)) {
            for (unsigned c : {IDC_PROP_ALIGN_VCENTER, IDC_PROP_ALIGN_BOTTOM, IDC_PROP_ALIGN_TOP, IDC_PROP_ALIGN_LEFT,
                               IDC_PROP_ALIGN_RIGHT, IDC_PROP_ALIGN_CENTER})
                bar->SetChecked(c, false);
            bar->SetFieldText(IDC_PROP_KERNING, QStringLiteral("0"), true);
            bar->SetKerningPosition(0);
        }
        break;
    // The slider's position is copied into the field, because the field is what ApplyTextFormat
    // reads for several texts.
    case IDC_PROP_KERNING_SLIDER:
        bar->SetFieldText(IDC_PROP_KERNING, QString::number(bar->GetKerningPosition()), true);
        break;
    case IDC_PROP_KERNING: {
        // A typed value is limited first, then written to both field and slider, so the two show
        // the same number.
        const int value = ClampKerning(bar->GetFieldValue(IDC_PROP_KERNING));
        bar->SetFieldText(IDC_PROP_KERNING, QString::number(value), true);
        bar->SetKerningPosition(value);
        break;
    }
    default:
        break;
    }
    ApplyTextFormat(command);
}

// One selected text takes over the style of the whole bar. With several, only the property of the
// given command is changed, so that the texts keep their differences in everything else.
void CMainFrame::ApplyTextFormat(UINT command)
{
    CQVXImageWnd* view = GetActiveEditView();
    CMenuExtention* bar = PropertyBar();
    if (!view || !bar)
        return;
    const std::vector<CQVX_LayerObject_Text*> texts = SelectedTexts(*view);
    if (texts.empty())
        return;
    CQVXLayerManager* page = view->GetWorkingPage();
    const int dpi = page->GetPageDpi();
    const QString face = bar->GetFieldText(IDC_PROP_FONT);
    LOGFONTW found{};
    // False without edit settings too; the font record in found is used only when this is true.
    const bool known = m_editState.settings && m_editState.settings->FindFont(face, &found);
    if (texts.size() == 1) {
        CQVX_LayerObject_Text* text = texts.front();
        // Taken before the style is applied, because RelayoutTextObject needs the old alignment to
        // tell whether the anchor has to move.
        const int oldAlignment = text->alignment;
        bar->ApplyStyleToObject(*text, dpi, page->GetUnit(), known ? &found : nullptr);
        RelayoutTextObject(*text, *view, oldAlignment, true);
        return;
    }
    const int kerning = ComboTextNumber(bar->GetFieldText(IDC_PROP_KERNING));
    for (CQVX_LayerObject_Text* text : texts) {
        const int oldAlignment = text->alignment;
        switch (command) {
        case IDC_PROP_COLOR: text->textColor = bar->GetColor() | 0xFF000000; break;
        case IDC_PROP_VERTICAL: text->vertical = 0; break;
        case IDC_PROP_HORIZONTAL: text->vertical = 1; break;
        case IDC_PROP_BOLD: text->font.lfWeight = bar->IsChecked(IDC_PROP_BOLD) ? 700 : 0; break;
        case IDC_PROP_ITALIC: text->font.lfItalic = bar->IsChecked(IDC_PROP_ITALIC) ? 1 : 0; break;
        case IDC_PROP_UNDERLINE: text->font.lfUnderline = bar->IsChecked(IDC_PROP_UNDERLINE) ? 1 : 0; break;
        // Alignment is 0, 1 or 2 for start, middle and end, and the same numbers serve both text
        // directions. Choosing one ends equal spacing; justified text is alignment 1 with equal
        // spacing on.
        case IDC_PROP_ALIGN_LEFT:
        case IDC_PROP_ALIGN_TOP: text->alignment = 0; text->equalSpacing = 0; break;
        case IDC_PROP_ALIGN_CENTER:
        case IDC_PROP_ALIGN_VCENTER: text->alignment = 1; text->equalSpacing = 0; break;
        case IDC_PROP_ALIGN_RIGHT:
        case IDC_PROP_ALIGN_BOTTOM: text->alignment = 2; text->equalSpacing = 0; break;
        case IDC_PROP_JUSTIFY:
        case IDC_PROP_VJUSTIFY: text->alignment = 1; text->equalSpacing = 1; break;
        case IDC_PROP_FONT: {
            if (known) {
                text->font = found;
                // Width 0 lets Windows pick the width that suits the height.
                text->font.lfWidth = 0;
            }
            const QString name = FaceNameForFontRecord(face);
            // Cleared first, so that a shorter name leaves no letters of the old one behind.
            std::fill(std::begin(text->font.lfFaceName), std::end(text->font.lfFaceName), char16_t(0));
            for (int i = 0; i < name.size(); ++i)
                text->font.lfFaceName[i] = name[i].unicode();
            text->fontSize = ClampFontPointSize(text->fontSize);
            // The record copied above brings its own height, so the height is worked out again
            // from the text's point size.
            text->font.lfHeight = FontHeightOfPointSize(text->fontSize);
            break;
        }
        case IDC_PROP_KERNING_SLIDER:
        case IDC_PROP_KERNING:
            // The length for the page's resolution and the entered number belong together and are
            // set as a pair.
            text->kerningLength = KerningLength(kerning, dpi);
            text->kerning = kerning;
            break;
        default:
            break;
        }
        RelayoutTextObject(*text, *view, oldAlignment, false);
    }
    view->Session().CommitChange(false);
    view->update();
}

// Call it after the text has been changed, with the alignment it had before. With commit set it
// also makes the undo step and repaints; callers with several texts pass false and commit once
// themselves.
void CMainFrame::RelayoutTextObject(CQVX_LayerObject_Text& text, CQVXImageWnd& view, int oldAlignment, bool commit)
{
    // The model fits the box to its text about the anchor of its alignment,
    // also when turned; a changed alignment then moves the anchor along the text.
    if (oldAlignment == text.alignment) {
        text.FitFrameToText();
    } else {
        // Fitted about the start first; the anchor is moved afterwards.
        const int alignment = text.alignment;
        // Set to 0 only for the fitting. The new alignment is put back before the shift is worked
        // out, because AlignmentShift needs it.
        text.alignment = 0;
        text.FitFrameToText();
        text.alignment = alignment;
        const bool vertical = text.vertical != 0;
        // Read after the fitting, so the shift uses the new size along the direction of the text:
        // the height for vertical text, the width otherwise.
        double extent = vertical ? text.rect.Height() : text.rect.Width();
        // A mirrored text runs the other way, so the shift changes sign: an extent of 200 counts
        // as -200.
        if (IsMirroredAlongText(text.mirror, vertical))
            extent = -extent;
        const double d = AlignmentShift(oldAlignment, text.alignment, extent);
        const double angle = text.GetRotation();
        CKD_PointW shift = vertical ? CKD_PointW(0.0, d) : CKD_PointW(d, 0.0);
        // For an unturned box the shift lies along one axis. A turned one needs it converted by
        // the angle, or the anchor would leave the line of the text.
        if (std::fabs(angle) >= kTolerance)
            shift = TurnedAlignmentShift(d, vertical, angle, text.mirror);
        text.rect.Offset(shift.x, shift.y);
    }
    if (!commit)
        return;
    // The bar is filled again only if there is a current object to read from.
    if (view.GetCurrentObjectIndex() >= 0)
        RefreshPropertyBar();
    view.Session().CommitChange(false);
    view.update();
}

// Fills the pages of the whole book after a question. A page with an open window is changed
// through its view; the others are changed directly in their stored history.
void CMainFrame::OnPropFillAllPages()
{
    CProject* book = m_editState.settings ? m_editState.settings->GetEditBook() : nullptr;
    // The mark turns away a second call that arrives while the fill is still running.
    if (!book || m_bFillingPages)
        return;
    IUiServices* ui = GetUiServices();
    if (!ui || ui->ShowMessage(42415, MB_YESNO) != IDYES)
        return;
    m_bFillingPages = true;
    CQVXProgressDlg progress(this);
    progress.Create();
    progress.SetCaptionById(22108);
    progress.SetTextById(22109);
    if (progress.m_progress) {
        progress.m_progress->setRange(0, 1000);
        progress.m_progress->setValue(0);
    }
    progress.show();
    progress.Pump();
    // Colour and page count are read once, so every page gets the same colour even if the setting
    // changes during the fill.
    const COLORREF colour = m_editState.backgroundColor;
    const int pages = book->GetPageCount();
    for (int i = 0; i < pages; ++i) {
        if (CDocumentWnd* doc = FindDocumentWnd(i); doc && doc->GetView() && doc->GetView()->GetWorkingPage()) {
            CQVXImageWnd* view = doc->GetView();
            // The selection is dropped before the page is filled and committed.
            view->Session().SelectLayerObject(-1, false);
            view->GetWorkingPage()->SetAllFillAreaColors(colour);
            view->Session().CommitChange(true);
        } else if (CQVXLayerManagerList* history = book->GetPageHistory(i)) {
            // The state is owned here, so it stays valid when the history is emptied below and can
            // be pushed back as the only entry. Earlier undo steps of such a page are gone.
            std::unique_ptr<CKD_LayerManager> current = history->GetCurrent(false);
            auto* state = dynamic_cast<CQVXLayerManager*>(current.get());
            if (state) {
                state->SetAllFillAreaColors(colour);
                state->SetUnit(state->GetUnit(), state->GetPageDpi());
                // The page's history becomes this one state; the notice
                // follows, so that the page's new picture shows the colour.
                history->RemoveAll();
                history->Push(*state);
                auto info = std::make_unique<TQVXSelChangeInfo>();
                // The notice names the page by its index, as there is no view to tell it from.
                info->pageIndex = i;
                OnViewChanged(4, info.get());
            }
        }
        if (progress.m_progress)
            progress.m_progress->setValue(progress.m_progress->value() + 1000 / std::max(pages, 1));
        // The step is a whole number: with 7 pages each adds 142, and the bar ends at 994.
        progress.Pump();
    }
    progress.hide();
    // Cleared only after the last page, so that the command can be used again; the frame then
    // returns to the selection tool.
    m_bFillingPages = false;
    OnSelectTool();
}
