// The property tool bar's style controls on the active page's working copy.

#include "frame/CFrameStyleCommands.h"

#include "editor/CMenuExtention.h"
#include "editor/IQVXViewFrame.h"
#include "editor/QVXTools.h"
#include "foundation/ProgramMessages.h"
#include "frame/CFrameToolCommands.h"
#include "frame/FrameTexts.h"
#include "frame/IFrameActivePage.h"
#include "frame/IFrameEditSettings.h"
#include "frame/IFramePageDisplay.h"
#include "frame/IFramePageHistory.h"
#include "frame/IFramePageSelection.h"
#include "frame/PropertyCommandRules.h"
#include "frame/TFrameEditState.h"
#include "model/CQVXLayerManager.h"
#include "model/CQVXLayerManagerList.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Text.h"
#include "model/LengthUnits.h"
#include "model/ObjectLock.h"
#include "model/TQVXGuideLineSet.h"
#include "model/TQVXLayerObjWithIndex.h"
#include "model/TQVXSelChangeInfo.h"
#include "project/CProject.h"
#include "shared/CKD_LayerObject_Shape.h"
#include "shared/NumericUtils.h"
#include "ui/CQVXProgressDlg.h"
#include "ui/ProgramCommands.h"
#include "ui/UiServices.h"

#include <QProgressBar>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTolerance = 0.00001;

// A remembered colour of the colour command, with its object.
struct TRememberedColour {
    CKD_LayerObjBase* object = nullptr;  // in the working copy; not owned
    COLORREF colour = 0;
    bool locked = false;
};

// Gives the address of the one field that holds an object's colour, so that reading and writing
// share the same choice of field. Null for an object of another kind; OnPropColor leaves such
// objects out, which is why it may dereference the result later without a test.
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

// Keeps the order of the selection list, and ApplyTextFormat takes the first entry as the one
// whose face the bar falls back on. An entry without an object drops out too, as the cast of a
// null pointer gives null.
std::vector<CQVX_LayerObject_Text*> SelectedTexts(const IFramePageSelection& page)
{
    std::vector<TQVXLayerObjWithIndex> selected;
    page.GetSelectedObjectList(selected);
    std::vector<CQVX_LayerObject_Text*> texts;
    for (const TQVXLayerObjWithIndex& o : selected)
        if (auto* text = dynamic_cast<CQVX_LayerObject_Text*>(o.object))
            texts.push_back(text);
    return texts;
}

// The active page's roles, all or none.
struct TActivePage {
    // The pointers are read once, at construction. The commands build a new one at each run
    // instead of keeping it, so that a page switched or closed in between is not used.
    explicit TActivePage(const IFrameActivePage& page)
        : selection(page.GetPageSelection()), history(page.GetPageHistory()), display(page.GetPageDisplay())
    {
    }
    explicit operator bool() const { return selection && history && display; }

    IFramePageSelection* selection;
    IFramePageHistory* history;
    IFramePageDisplay* display;
};

} // namespace

CFrameStyleCommands::CFrameStyleCommands(IFrameActivePage& page, TFrameEditState& state, CFrameToolCommands& tools,
                                         std::function<CMenuExtention*()> propertyBar, IQVXViewFrame& notices,
                                         OpenPage openPage, QWidget* dialogParent)
    : m_page(page), m_state(state), m_tools(tools), m_propertyBar(std::move(propertyBar)), m_notices(notices),
      m_openPage(std::move(openPage)), m_dialogParent(dialogParent)
{
}

void CFrameStyleCommands::Register(CFrameCommandTable& table)
{
    // The command is captured by value, as the loop variable is gone when the handler runs.
    for (unsigned command : {IDC_PROP_SHAPE_RECT, IDC_PROP_SHAPE_ELLIPSE, IDC_PROP_SHAPE_LINE})
        table.insert(int(command), [this, command] { OnPropShape(command); });
    table.insert(IDC_PROP_COLOR, [this] { OnPropColor(); });
    table.insert(IDC_PROP_LINEWIDTH, [this] { OnPropLineWidth(); });
    table.insert(IDC_PROP_FONTSIZE, [this] { OnPropFontSize(); });
    for (unsigned command : {IDC_PROP_FONT, IDC_PROP_VERTICAL, IDC_PROP_HORIZONTAL, IDC_PROP_BOLD, IDC_PROP_ITALIC,
                             IDC_PROP_UNDERLINE, IDC_PROP_ALIGN_LEFT, IDC_PROP_ALIGN_TOP, IDC_PROP_ALIGN_CENTER,
                             IDC_PROP_ALIGN_VCENTER, IDC_PROP_ALIGN_RIGHT, IDC_PROP_ALIGN_BOTTOM, IDC_PROP_JUSTIFY,
                             IDC_PROP_VJUSTIFY, IDC_PROP_KERNING_SLIDER, IDC_PROP_KERNING})
        table.insert(int(command), [this, command] { OnPropTextCommand(command); });
    table.insert(ID_QVX_FILL_ALL_PAGES, [this] { OnPropFillAllPages(); });
}

void CFrameStyleCommands::OnPropShape(UINT command)
{
    const TActivePage view(m_page);
    CMenuExtention* bar = m_propertyBar ? m_propertyBar() : nullptr;
    if (!view || !bar)
        return;
    // With the selection tool active the selected objects stay, and just the bar's colour and mode
    // change. Under another tool the selection is dropped (-1) and the drawing tool of the command
    // takes over.
    if (m_state.tool != QVXTOOL_SELECT) {
        view.selection->SelectLayerObject(-1, false);
        m_state.tool = command == IDC_PROP_SHAPE_RECT ? QVXTOOL_RECTANGLE
                  : command == IDC_PROP_SHAPE_ELLIPSE ? QVXTOOL_ELLIPSE
                                                      : QVXTOOL_LINE;
    }
    bar->SetColor(bar->m_crShape);
    m_tools.SetPropertyMode(command == IDC_PROP_SHAPE_LINE ? 4 : 3);
}

void CFrameStyleCommands::OnPropColor()
{
    const TActivePage view(m_page);
    CMenuExtention* bar = m_propertyBar ? m_propertyBar() : nullptr;
    if (!view || !bar)
        return;
    const bool templateEditing = m_state.settings && m_state.settings->IsTemplateEditing();
    std::vector<TQVXLayerObjWithIndex> selected;
    view.selection->GetSelectedObjectList(selected);
    std::vector<TRememberedColour> remembered;
    for (const TQVXLayerObjWithIndex& o : selected) {
        if (!o.object)
            continue;
        const COLORREF* colour = ColourOf(*o.object);
        if (!colour)
            continue;
        bool locked = IsObjectLocked(*o.object);
        if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(o.object))
            locked = locked || (text->description != 0 && !templateEditing);
        // This command writes colours with the top byte set to 0xFF but compares them without it.
        // A stored 0xFF3366CC is remembered as 0x3366CC, so it equals a chosen 0x3366CC and brings
        // no change.
        remembered.push_back({o.object, *colour & 0xFFFFFF, locked});
    }
    // all_of is true for an empty list. With the selection tool the command therefore ends here
    // when nothing coloured is selected; under another tool the dialog still opens and sets the
    // bar's colour.
    const bool allLocked =
        std::all_of(remembered.begin(), remembered.end(), [](const TRememberedColour& r) { return r.locked; });
    if (allLocked && m_state.tool == QVXTOOL_SELECT)
        return;

    const COLORREF before = bar->GetColor();
    COLORREF chosen = before;
    // Up while the dialog runs. There is no return between here and the reset at the end; a new
    // one would leave the flag standing.
    m_state.colorDialog = 1;
    const bool ok = m_state.ui && m_state.ui->SelectColor(before, m_dialogParent, 1, &chosen);
    if (ok) {
        chosen &= 0xFFFFFF;
        bar->SetColor(chosen);
        // The background tool changes no object here: the colour is kept in the state, where
        // OnPropFillAllPages picks it up.
        if (m_state.tool == QVXTOOL_BACKCOLOR) {
            m_state.backgroundColor = chosen;
            bar->m_crBackground = chosen;
        } else {
            bool changed = false;
            for (const TRememberedColour& r : remembered) {
                if (r.locked)
                    continue;
                const bool isText = dynamic_cast<CQVX_LayerObject_Text*>(r.object) != nullptr;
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
                view.history->CommitChange(false);
        }
    } else {
        // Reached on cancel and also without a ui. The remembered colours go back into the
        // unlocked objects and the page is redrawn; nothing is committed, so the history does not
        // grow.
        bar->SetColor(before);
        if (m_state.tool != QVXTOOL_BACKCOLOR)
            for (const TRememberedColour& r : remembered)
                if (!r.locked)
                    *ColourOf(*r.object) = r.colour | 0xFF000000;
        view.display->Repaint();
    }
    m_state.colorDialog = 0;
}

void CFrameStyleCommands::OnPropLineWidth()
{
    CMenuExtention* bar = m_propertyBar ? m_propertyBar() : nullptr;
    if (!bar)
        return;
    const int typed = ComboTextNumber(bar->GetFieldText(IDC_PROP_LINEWIDTH));
    const int value = ClampLineWidth(typed);
    if (value != typed)
        bar->SetFieldText(IDC_PROP_LINEWIDTH, QString::number(value), true);
    const TActivePage view(m_page);
    if (!view)
        return;
    CQVXLayerManager* page = view.selection->GetWorkingPage();
    const int dpi = page->GetPageDpi();
    const double width = LineWidthInternal(value, dpi);
    std::vector<TQVXLayerObjWithIndex> selected;
    view.selection->GetSelectedObjectList(selected);
    bool changed = false;
    for (const TQVXLayerObjWithIndex& o : selected) {
        auto* line = dynamic_cast<CQVX_LayerObject_Line*>(o.object);
        if (!line)
            continue;
        // The exact width is written to each line, but a difference below the tolerance brings no
        // commit. Both fields have to be set together: widthLength is the internal length, width
        // the same value rounded in the page's unit.
        if (std::fabs(line->widthLength - width) >= kTolerance)
            changed = true;
        line->widthLength = width;
        line->width = RoundToInt(ConvertFromInternalLength(page->GetUnit(), width, dpi));
    }
    if (changed)
        view.history->CommitChange(false);
    if (m_dialogParent)
        m_dialogParent->update();
}

void CFrameStyleCommands::OnPropFontSize()
{
    const TActivePage view(m_page);
    CMenuExtention* bar = m_propertyBar ? m_propertyBar() : nullptr;
    if (!view || !bar)
        return;
    const int value = ClampFontSize(ComboTextNumber(bar->GetFieldText(IDC_PROP_FONTSIZE)));
    bar->SetFieldText(IDC_PROP_FONTSIZE, QString::number(value), true);
    CQVXLayerManager* page = view.selection->GetWorkingPage();
    const int current = view.selection->GetCurrentObjectIndex();
    const auto* currentText =
        dynamic_cast<const CQVX_LayerObject_Text*>(current >= 0 ? page->GetObjectAt(current) : nullptr);
    // The field yields whole numbers, so a current size such as 10.5 is left alone when the field
    // says 10 or 11 (0.5 is below 1.0); 12 differs by 1.5 and goes through. Without a current text
    // the command stops after correcting the field.
    if (!currentText || std::fabs(value - currentText->fontSize) < 1.0)
        return;
    bool changed = false;
    for (CQVX_LayerObject_Text* text : SelectedTexts(*view.selection)) {
        if (text->equalSpacing)
            text->lineKernings.clear();
        if (std::fabs(value - text->fontSize) < kTolerance)
            continue;
        // The height comes from the clamped size and the fit needs the new font, so the three
        // steps keep this order. The relayout does not commit; one commit after the loop covers
        // the whole selection.
        text->fontSize = ClampFontPointSize(value);
        text->font.lfHeight = FontHeightOfPointSize(text->fontSize);
        RelayoutTextObject(*text, text->alignment, false);
        changed = true;
    }
    if (changed) {
        view.history->CommitChange(false);
        view.display->Repaint();
    }
}

// Brings the bar's own controls into agreement first, then hands over to ApplyTextFormat, which
// reads its values from the bar. A control changed after that call would not reach the texts.
void CFrameStyleCommands::OnPropTextCommand(UINT command)
{
    CMenuExtention* bar = m_propertyBar ? m_propertyBar() : nullptr;
    if (!bar)
        return;
    // The bar has set the checks (one of a group) before it sends the command.
    switch (command) {
    // The same sense is stored in the texts by ApplyTextFormat (false as 0, true as 1), so the two
    // places have to change together.
    case IDC_PROP_VERTICAL:
        bar->SetVerticalText(false);
        break;
    case IDC_PROP_HORIZONTAL:
        bar->SetVerticalText(true);
        break;
    case IDC_PROP_JUSTIFY:
    case IDC_PROP_VJUSTIFY:
        // Switching equal spacing on clears the six alignment checks and sets the kerning to 0 in
        // field and slider. Switching it off leaves them as they are.
        if (bar->IsChecked(command)) {
            for (unsigned c : {IDC_PROP_ALIGN_VCENTER, IDC_PROP_ALIGN_BOTTOM, IDC_PROP_ALIGN_TOP, IDC_PROP_ALIGN_LEFT,
                               IDC_PROP_ALIGN_RIGHT, IDC_PROP_ALIGN_CENTER})
                bar->SetChecked(c, false);
            bar->SetFieldText(IDC_PROP_KERNING, QStringLiteral("0"), true);
            bar->SetKerningPosition(0);
        }
        break;
    case IDC_PROP_KERNING_SLIDER:
        bar->SetFieldText(IDC_PROP_KERNING, QString::number(bar->GetKerningPosition()), true);
        break;
    case IDC_PROP_KERNING: {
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

// One selected text takes over the bar's style through ApplyStyleToObject. Several take just the
// attribute of the command, so that their other differences survive: making three texts bold
// leaves their sizes and colours apart.
void CFrameStyleCommands::ApplyTextFormat(UINT command)
{
    const TActivePage view(m_page);
    CMenuExtention* bar = m_propertyBar ? m_propertyBar() : nullptr;
    if (!bar)
        return;
    // Empty without an active page as well. The face check below then still runs, and the later
    // test for an empty list also guards the uses of view.
    const std::vector<CQVX_LayerObject_Text*> texts =
        view ? SelectedTexts(*view.selection) : std::vector<CQVX_LayerObject_Text*>{};
    QString face = bar->GetFieldText(IDC_PROP_FONT);
    LOGFONTW found{};
    bool known = m_state.settings && m_state.settings->FindFont(face, &found);
    if (!known) {
        // A face this machine does not have is drawn in another one, and the
        // book opened again puts the GUI font in its place with a notice and
        // a refitted frame: a typed name that is no installed face is not
        // taken, by the selected texts nor by the next new one, and the field
        // shows the face it showed before.
        if (texts.empty()) {
            bar->ShowChosenFace();
            return;
        }
        face = QString::fromUtf16(reinterpret_cast<const char16_t*>(texts.front()->font.lfFaceName));
        bar->SetFieldText(IDC_PROP_FONT, face, false);
        if (command == IDC_PROP_FONT)
            return;
        known = m_state.settings && m_state.settings->FindFont(face, &found);
    }
    if (texts.empty())
        return;
    CQVXLayerManager* page = view.selection->GetWorkingPage();
    const int dpi = page->GetPageDpi();
    if (texts.size() == 1) {
        CQVX_LayerObject_Text* text = texts.front();
        // Read before the style is applied, as RelayoutTextObject needs the old and the new
        // alignment to move the anchor. Its last argument makes it commit and repaint, so this
        // path returns at once.
        const int oldAlignment = text->alignment;
        bar->ApplyStyleToObject(*text, dpi, page->GetUnit(), known ? &found : nullptr);
        RelayoutTextObject(*text, oldAlignment, true);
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
        // Alignment counts along the text, 0 start, 1 centre, 2 end, so left and top share a
        // value. A plain alignment ends equal spacing; the justify commands combine it with 1.
        case IDC_PROP_ALIGN_LEFT:
        case IDC_PROP_ALIGN_TOP: text->alignment = 0; text->equalSpacing = 0; break;
        case IDC_PROP_ALIGN_CENTER:
        case IDC_PROP_ALIGN_VCENTER: text->alignment = 1; text->equalSpacing = 0; break;
        case IDC_PROP_ALIGN_RIGHT:
        case IDC_PROP_ALIGN_BOTTOM: text->alignment = 2; text->equalSpacing = 0; break;
        case IDC_PROP_JUSTIFY:
        case IDC_PROP_VJUSTIFY: text->alignment = 1; text->equalSpacing = 1; break;
        case IDC_PROP_FONT: {
            // The found record replaces the whole font, so the face name and the height have to be
            // set again below; the height follows the text's own size, not the record's. Width 0
            // lets Windows choose the width that suits the height.
            if (known) {
                text->font = found;
                text->font.lfWidth = 0;
            }
            const QString name = FaceNameForFontRecord(face);
            // Cleared first, or the tail of a longer old name would remain: Arial written over
            // Verdana would read Arialna.
            std::fill(std::begin(text->font.lfFaceName), std::end(text->font.lfFaceName), char16_t(0));
            for (int i = 0; i < name.size(); ++i)
                text->font.lfFaceName[i] = name[i].unicode();
            text->fontSize = ClampFontPointSize(text->fontSize);
            text->font.lfHeight = FontHeightOfPointSize(text->fontSize);
            break;
        }
        case IDC_PROP_KERNING_SLIDER:
        case IDC_PROP_KERNING:
            text->kerningLength = KerningLength(kerning, dpi);
            text->kerning = kerning;
            break;
        default:
            break;
        }
        RelayoutTextObject(*text, oldAlignment, false);
    }
    view.history->CommitChange(false);
    view.display->Repaint();
}

// With commit false just the text object changes, and the caller has to commit and repaint once it
// is through with its texts.
void CFrameStyleCommands::RelayoutTextObject(CQVX_LayerObject_Text& text, int oldAlignment, bool commit)
{
    // The model fits the box to its text about the anchor of its alignment,
    // also when turned; a changed alignment then moves the anchor along the text.
    if (oldAlignment == text.alignment) {
        text.FitFrameToText();
    } else {
        // Fitted about the start first; the anchor is moved afterwards.
        const int alignment = text.alignment;
        // The alignment is 0 for the fit alone and must be put back before AlignmentShift reads
        // it. The extent is taken after the fit, as the shift depends on the new box.
        text.alignment = 0;
        text.FitFrameToText();
        text.alignment = alignment;
        const bool vertical = text.vertical != 0;
        double extent = vertical ? text.rect.Height() : text.rect.Width();
        // In a text mirrored along its own direction start and end change places, so the shift has
        // to run the other way: an extent of 120 becomes -120.
        if (IsMirroredAlongText(text.mirror, vertical))
            extent = -extent;
        const double d = AlignmentShift(oldAlignment, text.alignment, extent);
        const double angle = text.GetRotation();
        CKD_PointW shift = vertical ? CKD_PointW(0.0, d) : CKD_PointW(d, 0.0);
        if (std::fabs(angle) >= kTolerance)
            shift = TurnedAlignmentShift(d, vertical, angle, text.mirror);
        text.rect.Offset(shift.x, shift.y);
    }
    const TActivePage view(m_page);
    if (!commit || !view)
        return;
    if (view.selection->GetCurrentObjectIndex() >= 0)
        RefreshPropertyBar();
    view.history->CommitChange(false);
    view.display->Repaint();
}

void CFrameStyleCommands::OnPropFillAllPages()
{
    CProject* book = m_state.settings ? m_state.settings->GetEditBook() : nullptr;
    if (!book || m_fillingPages)
        return;
    if (!m_state.ui || m_state.ui->ShowMessage(kMsgDefinitionFillEveryPageBook, MB_YESNO) != IDYES)
        return;
    // Pumping the progress window can let messages in while the pages are filled; the flag keeps a
    // second run from starting inside the first.
    m_fillingPages = true;
    CQVXProgressDlg progress(m_dialogParent);
    progress.Create();
    progress.SetCaptionById(kMsgProgressFillingPages);
    progress.SetTextById(kMsgProgressWait);
    if (progress.m_progress) {
        progress.m_progress->setRange(0, 1000);
        progress.m_progress->setValue(0);
    }
    progress.show();
    progress.Pump();
    // Colour and page count are taken once before the loop, so that the pages get the same colour
    // even if the state changes during a pump.
    const COLORREF colour = m_state.backgroundColor;
    const int pages = book->GetPageCount();
    for (int i = 0; i < pages; ++i) {
        FillPage(i, colour);
        // Whole-number steps: 24 pages move the bar by 41 each and end at 984, just short of 1000.
        if (progress.m_progress)
            progress.m_progress->setValue(progress.m_progress->value() + 1000 / std::max(pages, 1));
        progress.Pump();
    }
    progress.hide();
    m_fillingPages = false;
    m_tools.OnSelectTool();
}

// A page open in a window is changed through its working copy and committed there. A page without
// one, or whose roles are incomplete, is changed in the history the book keeps.
void CFrameStyleCommands::FillPage(int pageIndex, COLORREF colour)
{
    const std::unique_ptr<IFrameActivePage> window = m_openPage ? m_openPage(pageIndex) : nullptr;
    if (window) {
        if (const TActivePage open(*window); open) {
            open.selection->SelectLayerObject(-1, false);
            open.selection->GetWorkingPage()->SetAllFillAreaColors(colour);
            open.history->CommitChange(true);
            return;
        }
    }
    CProject* book = m_state.settings ? m_state.settings->GetEditBook() : nullptr;
    CQVXLayerManagerList* history = book ? book->GetPageHistory(pageIndex) : nullptr;
    if (!history)
        return;
    // The pointer owns the state apart from the list, so it survives RemoveAll and can be pushed
    // afterwards. The cast also yields null for a page with no current state.
    std::unique_ptr<CKD_LayerManager> current = history->GetCurrent(false);
    auto* state = dynamic_cast<CQVXLayerManager*>(current.get());
    if (!state)
        return;
    state->SetAllFillAreaColors(colour);
    state->SetUnit(state->GetUnit(), state->GetPageDpi());
    // The page's history becomes this one state; the notice follows, so
    // that the page's new picture shows the colour.
    history->RemoveAll();
    history->Push(*state);
    auto info = std::make_unique<TQVXSelChangeInfo>();
    info->pageIndex = pageIndex;
    m_notices.SendViewChanged(QVXVIEWCHANGE_RELOADED, std::move(info));
}

COLORREF CFrameStyleCommands::GetPropertyTextColour() const
{
    const CMenuExtention* bar = m_propertyBar ? m_propertyBar() : nullptr;
    return bar ? bar->GetColor() : 0;
}

void CFrameStyleCommands::RefreshPropertyBar()
{
    const TActivePage view(m_page);
    CMenuExtention* bar = m_propertyBar ? m_propertyBar() : nullptr;
    if (!bar || !bar->IsCreated())
        return;
    // Each step falls back to null or -1, so an object found below proves that page and view are
    // there, and the code after the null test can use them directly.
    CQVXLayerManager* page = view ? view.selection->GetWorkingPage() : nullptr;
    const int current = view ? view.selection->GetCurrentObjectIndex() : -1;
    const CKD_LayerObjBase* object = page && current >= 0 ? page->GetObjectAt(current) : nullptr;
    // Without a current object the fields go empty and disabled: the values
    // of an object no longer selected, gone with an undo, or of a page
    // window or book closed since are not shown.
    if (!object) {
        bar->ShowObjectValues(TQVXFieldSpace(), nullptr, page, false, false);
        return;
    }
    TQVXFieldSpace space;
    if (const TQVXGuideLineSet* guides = view.display->GetGuideLines())
        space.origin = CKD_PointW(guides->originX, guides->originY);
    space.pageWidth = page->GetPageWidth();
    space.pageHeight = page->GetPageHeight();
    space.unit = view.display->GetRulerUnit();
    space.dpi = page->GetPageDpi();
    const bool editable = !IsObjectLocked(*object);
    bar->ShowObjectValues(space, object, page, view.display->IsGroupTrackedAsWhole(object), editable);
}
