#include "autolayout/CQVXAutoOptionDlg.h"

#include "autolayout/CQVXAutoLayoutBoxDlg.h"
#include "autolayout/CQVXAutoOptionSampleWnd.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/ProfileFile.h"
#include "platform/Registry.h"
#include "ui/CQVXColorButton.h"
#include "ui/CQVXFontComboBoxEx.h"
#include "ui/CQVXIconButton.h"
#include "ui/UiResources.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace {

constexpr UINT kHintIcon = 914;
constexpr int kHintIconSize = 24;

QString Text(int number)
{
    return GetFoundationMessageText(number);
}

QLabel* Label(QWidget* parent, int number)
{
    return new QLabel(Text(number), parent);
}

int Ask(IUiServices* ui, QWidget* asker, int number, UINT type)
{
    return ui ? ui->ShowMessageOver(asker, number, type) : IDCANCEL;
}

// Reads the leading number and ignores what follows: "12 pt" gives 12, and text without a leading
// number gives 0. The value is limited to 100000 either way before the cast, so a very long number
// cannot overflow int.
int Decimal(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    const long long value = std::strtoll(bytes.constData(), nullptr, 10);
    return value > 100000 ? 100000 : (value < -100000 ? -100000 : int(value));
}

// The text a combo shows: the chosen entry's, or the typed one when no entry
// is chosen.
QString ComboText(const QComboBox* combo)
{
    return combo->currentText();
}

// Leaves the choice of the entry to SelectStoredListIndex, which gets the entries' texts as well
// as the stored index.
void SelectStored(QComboBox* combo, int index)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries.append(combo->itemText(i));
    combo->setCurrentIndex(SelectStoredListIndex(entries, index));
}

}  // namespace

CQVXAutoOptionDlg::CQVXAutoOptionDlg(IUiServices* ui, QWidget* parent) : CQVXDialog(parent), m_ui(ui)
{
    SetTemplateFont(8, QStringLiteral("MS Shell Dlg"));
    SetTemplateSize(510, 260);
    setWindowTitle(Text(kMsgAutoLayoutLayoutOptionsTitle));
    CreateControls();
}

CQVXAutoOptionDlg::~CQVXAutoOptionDlg() = default;

// Has to be called before DoModal, since InitDialog reads the sources once. Without a registry
// path the user's options are neither loaded nor saved; without an `autoCaptionSize` function the
// automatic size counts as 0.
void CQVXAutoOptionDlg::SetSources(const QString& registryPath, const QString& systemSettingsPath,
                                   AutoCaptionSize autoCaptionSize)
{
    m_registryPath = registryPath;
    m_systemPath = systemSettingsPath;
    m_autoCaptionSize = std::move(autoCaptionSize);
}

void CQVXAutoOptionDlg::CreateControls()
{
    QFont font = QApplication::font();
    font.setPointSize(9);
    setFont(font);

    PlaceControl(Label(this, kMsgAutoLayoutCaptionLabel), 10, 12, 90, 10);
    m_type = new QComboBox(this);
    PlaceControl(m_type, 100, 10, 140, 14);
    PlaceControl(Label(this, kMsgAutoLayoutStartNumber), 20, 32, 80, 10);
    m_start = new QLineEdit(this);
    PlaceControl(m_start, 100, 30, 60, 14);
    PlaceControl(Label(this, kMsgAutoLayoutNumberFormat), 20, 52, 80, 10);
    m_format = new QLineEdit(this);
    PlaceControl(m_format, 100, 50, 120, 14);
    RegisterBoxChoiceResources();
    m_formatHint = new CQVXIconButton(this);
    m_formatHint->m_nIconWidth = kHintIconSize;
    m_formatHint->m_nIconHeight = kHintIconSize;
    const QPixmap hintIcon = LoadUiIcon(kHintIcon, kHintIconSize, kHintIconSize);
    m_formatHint->m_hIconNormal = hintIcon;
    m_formatHint->m_hIconPressed = hintIcon;
    m_formatHint->m_hIconDisabled = hintIcon;
    m_formatHint->m_hIconHover = hintIcon;
    m_formatHint->setFocusPolicy(Qt::NoFocus);
    m_formatHint->setToolTip(Text(kMsgAutoLayoutCaptionTip));
    const QRect hintPlace = MapDialogRect(226, 50, 14, 14);
    m_formatHint->setGeometry(hintPlace.left(), hintPlace.center().y() - kHintIconSize / 2, kHintIconSize,
                              kHintIconSize);
    PlaceControl(Label(this, kMsgAutoLayoutPosition), 10, 72, 90, 10);
    m_relative = new QComboBox(this);
    PlaceControl(m_relative, 100, 70, 70, 14);
    m_position = new QComboBox(this);
    PlaceControl(m_position, 172, 70, 68, 14);
    PlaceControl(Label(this, kMsgAutoLayoutFont), 10, 92, 90, 10);
    m_font = new CQVXFontComboBoxEx(this);
    PlaceControl(m_font, 100, 90, 100, 14);
    m_captionColour = new CQVXColorButton(this);
    PlaceControl(m_captionColour, 204, 90, 36, 14);
    m_size = new QComboBox(this);
    m_size->setEditable(true);
    m_size->setInsertPolicy(QComboBox::NoInsert);
    PlaceControl(m_size, 100, 110, 100, 14);
    PlaceControl(Label(this, kMsgAutoLayoutKeyLine), 10, 132, 90, 10);
    m_keyLine = new QComboBox(this);
    m_keyLine->setEditable(true);
    m_keyLine->setInsertPolicy(QComboBox::NoInsert);
    PlaceControl(m_keyLine, 100, 130, 100, 14);
    m_keyLineColour = new CQVXColorButton(this);
    PlaceControl(m_keyLineColour, 204, 130, 36, 14);
    PlaceControl(Label(this, kMsgAutoLayoutBackgroundColour), 10, 152, 90, 10);
    m_backColour = new CQVXColorButton(this);
    PlaceControl(m_backColour, 204, 150, 36, 14);
    PlaceControl(Label(this, kMsgAutoLayoutPhotoSample), 260, 10, 120, 10);
    PlaceControl(Label(this, kMsgAutoLayoutTextSample), 260, 150, 120, 10);

    m_photoSample = new CQVXAutoOptionSampleImageWnd(this);
    PlaceControl(m_photoSample, 260, 22, 240, 120);
    m_textSample = new CQVXAutoOptionSampleTextWnd(this);
    PlaceControl(m_textSample, 260, 162, 240, 60);

    m_defaultsButton = new QPushButton(Text(kMsgAutoLayoutRestoreDefaults), this);
    PlaceControl(m_defaultsButton, 10, 236, 90, 16);
    m_ok = new QPushButton(Text(kMsgAutoLayoutOk), this);
    m_ok->setDefault(true);
    PlaceControl(m_ok, 360, 236, 70, 16);
    m_cancel = new QPushButton(Text(kMsgAutoLayoutDialogCancel), this);
    PlaceControl(m_cancel, 434, 236, 70, 16);

    for (QObject* field : {static_cast<QObject*>(m_start), static_cast<QObject*>(m_format),
                           static_cast<QObject*>(m_size->lineEdit()), static_cast<QObject*>(m_keyLine->lineEdit())})
        field->installEventFilter(this);

    connect(m_ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    connect(m_defaultsButton, &QPushButton::clicked, this, [this] { RestoreDefaults(); });
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] {
        UpdateControlStates();
        UpdateSampleCaption();
        UpdateSamplePhotoCaption();
    });
    for (QComboBox* list : {m_relative, m_position})
        connect(list, &QComboBox::currentIndexChanged, this, [this] {
            UpdateSamplePosition();
            UpdateSamplePhotoCaption();
        });
    connect(m_font, &QComboBox::currentIndexChanged, this, [this] {
        m_textSample->SetFontFace(m_font->currentText());
        UpdateSamplePhotoCaption();
    });
    connect(m_size, &QComboBox::currentTextChanged, this, [this] { UpdateSampleFontSize(); });
    connect(m_keyLine, &QComboBox::currentTextChanged, this, [this] { UpdateSampleKeyLine(); });
    // The buttons run their picker on the click before these see it.
    connect(m_captionColour, &QAbstractButton::clicked, this, [this] {
        m_textSample->SetCaptionColor(m_captionColour->GetColor());
        UpdateSamplePhotoCaption();
    });
    connect(m_keyLineColour, &QAbstractButton::clicked, this,
            [this] { m_photoSample->SetKeyLineColor(m_keyLineColour->GetColor()); });
    connect(m_backColour, &QAbstractButton::clicked, this, [this] {
        m_photoSample->SetBackgroundColor(m_backColour->GetColor());
        m_textSample->SetBackgroundColor(m_backColour->GetColor());
    });
}

void CQVXAutoOptionDlg::FillLists()
{
    m_type->clear();
    for (int number : {kMsgAutoLayoutNone, kMsgAutoLayoutFileName, kMsgAutoLayoutFileNameWithExtension,
                       kMsgAutoLayoutSequenceNumber})
        m_type->addItem(Text(number));
    m_relative->clear();
    for (int number : {kMsgAutoLayoutPhoto, kMsgAutoLayoutOutsidePhoto})
        m_relative->addItem(Text(number));
    m_position->clear();
    for (int number : {kMsgAutoLayoutTopLeft, kMsgAutoLayoutTopCentre, kMsgAutoLayoutTopRight, kMsgAutoLayoutBottomLeft,
                       kMsgAutoLayoutBottomCentre, kMsgAutoLayoutBottomRight})
        m_position->addItem(Text(number));
    m_keyLine->clear();
    m_keyLine->addItem(Text(kMsgAutoLayoutNoKeyLine));
    for (int size : {6, 12, 18})
        m_keyLine->addItem(QString::number(size));
    m_size->clear();
    m_size->addItem(Text(kMsgAutoLayoutAuto));
    m_size->addItems(m_defaults.fontSizes);
    m_font->FillInstalledFaces();
}

// Runs once, however often it is called. The steps depend on each other: the lists need the
// defaults, the values need the entries of the lists, and the samples need the values.
void CQVXAutoOptionDlg::InitDialog()
{
    if (m_initialised)
        return;
    m_initialised = true;
    // Without a settings path this stays empty, and the defaults are read from an empty profile.
    CProfileFile system;
    if (!m_systemPath.isEmpty())
        system.Load(m_systemPath);
    m_defaults = LoadAutoLayoutOptionDefaults(system);
    FillLists();
    // Either all the user's options are used or none: LoadUserSettings applies nothing when the
    // saved set is incomplete.
    if (!LoadUserSettings())
        LoadDefaultSettings();
    UpdateControlStates();
    m_photoSample->SetSampleDpi(m_defaults.sampleDpi);
    UpdateAllSamples();
}

int CQVXAutoOptionDlg::DoModal()
{
    InitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

bool CQVXAutoOptionDlg::LoadUserSettings()
{
    if (m_registryPath.isEmpty())
        return false;
    TAutoLayoutOptionValues values;
    const bool complete = LoadAutoLayoutUserOptions(CRegistry(m_registryPath), m_defaults, values);
    if (complete)
        ApplyValues(values);
    return complete;
}

// Puts saved options into the controls. A caption type outside the list, such as 7 with four
// entries, falls back to 0 so that some type is always chosen.
void CQVXAutoOptionDlg::ApplyValues(const TAutoLayoutOptionValues& values)
{
    m_type->setCurrentIndex(values.captionType >= 0 && values.captionType < m_type->count() ? values.captionType : 0);
    m_start->setText(values.sequenceStart);
    m_format->setText(values.sequenceFormat);
    // The loaded texts become the ones put back when a later entry is refused.
    m_lastStart = values.sequenceStart;
    m_lastFormat = values.sequenceFormat;
    SelectStored(m_relative, values.positionPhoto);
    SelectStored(m_position, values.position);
    // If no installed font matches the saved face, the font chosen in the list stays.
    const int face = m_font->FindFacePrefix(values.fontFace);
    if (face >= 0)
        m_font->setCurrentIndex(face);
    // Set before the size text below, because a change to an automatic size makes the handler pass
    // this value to m_autoCaptionSize.
    m_fontHeightSize = values.fontHeightSize;
    m_captionColour->SetColor(values.captionColor);
    // Set as text rather than as an index, so a size that is not among the entries can be shown
    // too.
    m_size->setEditText(values.captionSizeText);
    m_keyLine->setEditText(values.keyLineSizeText);
    m_lastCaptionSize = values.captionSizeText;
    m_lastKeyLineSize = values.keyLineSizeText;
    m_keyLineColour->SetColor(values.keyLineColor);
    m_backColour->SetColor(values.backgroundColor);
}

// Works like ApplyValues, but the sizes are chosen by index and the font is the application's own.
// An empty default for the start or the format leaves that field and its last good text alone.
void CQVXAutoOptionDlg::LoadDefaultSettings()
{
    const TAutoLayoutOptionDefaults& d = m_defaults;
    m_type->setCurrentIndex(d.captionType >= 0 && d.captionType < m_type->count() ? d.captionType : 0);
    if (!d.sequenceStart.isEmpty()) {
        m_start->setText(d.sequenceStart);
        m_lastStart = d.sequenceStart;
    }
    if (!d.sequenceFormat.isEmpty()) {
        m_format->setText(d.sequenceFormat);
        m_lastFormat = d.sequenceFormat;
    }
    SelectStored(m_relative, d.positionPhoto);
    SelectStored(m_position, d.position);
    // This can run the size handler while m_fontHeightSize still has its earlier value. Both users
    // of the defaults call UpdateAllSamples afterwards, which works the size out again.
    SelectStored(m_size, d.captionSizeIndex);
    m_fontHeightSize = d.fontHeightSize;
    const int face = m_font->FindFacePrefix(QApplication::font().family());
    if (face >= 0)
        m_font->setCurrentIndex(face);
    m_captionColour->SetColor(d.captionColor);
    SelectStored(m_keyLine, d.keyLineSizeIndex);
    m_keyLineColour->SetColor(d.keyLineColor);
    m_backColour->SetColor(d.backgroundColor);
}

// Changes the controls and samples only; the saved options stay as they are until OnOK.
void CQVXAutoOptionDlg::RestoreDefaults()
{
    LoadDefaultSettings();
    UpdateControlStates();
    UpdateAllSamples();
}

// Takes the fields as they stand, including those that are disabled for the chosen type, so the
// start and format of a sequence are saved even while another type is chosen.
TAutoLayoutOptionValues CQVXAutoOptionDlg::CurrentValues() const
{
    TAutoLayoutOptionValues v;
    v.captionType = m_type->currentIndex();
    v.sequenceStart = m_start->text();
    v.sequenceFormat = m_format->text();
    v.positionPhoto = m_relative->currentIndex();
    v.position = m_position->currentIndex();
    v.fontFace = m_font->currentText();
    v.fontHeightSize = m_fontHeightSize;
    v.captionColor = m_captionColour->GetColor();
    v.captionSizeText = ComboText(m_size);
    v.keyLineSizeText = ComboText(m_keyLine);
    v.keyLineColor = m_keyLineColour->GetColor();
    v.backgroundColor = m_backColour->GetColor();
    return v;
}

// The start and format belong to type 3 alone. The caption controls need some caption, so they are
// off for type 0 and also for -1, when the list has no choice. The key line and background colour
// do not depend on captions and are not touched.
void CQVXAutoOptionDlg::UpdateControlStates()
{
    const int type = m_type->currentIndex();
    m_start->setEnabled(type == 3);
    m_format->setEnabled(type == 3);
    const bool caption = type > 0;
    for (QWidget* control : {static_cast<QWidget*>(m_relative), static_cast<QWidget*>(m_position),
                             static_cast<QWidget*>(m_font), static_cast<QWidget*>(m_captionColour),
                             static_cast<QWidget*>(m_size)})
        control->setEnabled(caption);
}

void CQVXAutoOptionDlg::UpdateSampleCaption()
{
    m_sampleCaption =
        SampleCaptionText(m_type->currentIndex(), Text(kMsgAutoLayoutFileName), m_format->text(), m_start->text());
    m_textSample->SetCaptionText(m_sampleCaption);
}

void CQVXAutoOptionDlg::UpdateSamplePosition()
{
    m_photoSample->SetPosition(m_relative->currentIndex(), m_position->currentIndex());
}

// Remembers a typed size as the last good one if it is within the limit. The automatic entry is
// left out, although its computed size may be in range, since the text put back later has to be a
// number.
void CQVXAutoOptionDlg::UpdateSampleFontSize()
{
    const QString text = ComboText(m_size);
    const int size = CaptionSizeValue(text);
    if (size >= 1 && size <= kCaptionSizeLimit && !IsAutomaticCaptionSize(text, AutomaticEntryText()))
        m_lastCaptionSize = text;
    // Half-typed or excessive input must not reach the sample: -5 is shown as 0, and a value above
    // the limit as the limit.
    m_textSample->SetCaptionSize(std::clamp(size, 0, kCaptionSizeLimit));
}

// Remembers a valid width in the same way, then converts it from the resolution of the sample to
// that of the screen.
void CQVXAutoOptionDlg::UpdateSampleKeyLine()
{
    const QString text = ComboText(m_keyLine);
    const int size = Decimal(text);
    if (size >= 1 && size <= kKeyLineSizeLimit)
        m_lastKeyLineSize = text;
    m_photoSample->SetKeyLineWidth(SampleKeyLineWidth(size, m_defaults.sampleDpi, logicalDpiX()));
}

// The sample's font and colour come from captionOption, so the option is collected first. For type
// 0 the collecting stops before these two are set, which does not matter as the caption is then
// hidden.
void CQVXAutoOptionDlg::UpdateSamplePhotoCaption()
{
    CollectCaptionOption();
    m_photoSample->SetCaptionShown(m_type->currentIndex() != 0);
    m_photoSample->SetCaption(m_sampleCaption, captionOption.fontFace, captionOption.color);
}

// Brings both samples in line with the controls, for use after many values have changed at once.
// The photo's caption comes last because it needs the text made by UpdateSampleCaption.
void CQVXAutoOptionDlg::UpdateAllSamples()
{
    UpdateSamplePosition();
    UpdateSampleKeyLine();
    m_photoSample->SetKeyLineColor(m_keyLineColour->GetColor());
    m_photoSample->SetBackgroundColor(m_backColour->GetColor());
    m_textSample->SetBackgroundColor(m_backColour->GetColor());
    UpdateSampleCaption();
    m_textSample->SetFontFace(m_font->currentText());
    m_textSample->SetCaptionColor(m_captionColour->GetColor());
    UpdateSampleFontSize();
    UpdateSamplePhotoCaption();
}

// The first size entry stands for the automatic size. Before FillLists has run there is none, and
// the text is empty.
QString CQVXAutoOptionDlg::AutomaticEntryText() const
{
    return m_size->count() > 0 ? m_size->itemText(0) : QString();
}

// Gives the size in numbers for a typed or an automatic entry. For the automatic one it also posts
// an update of the field, so calling it is not free of side effects.
int CQVXAutoOptionDlg::CaptionSizeValue(const QString& text)
{
    if (IsAutomaticCaptionSize(text, AutomaticEntryText())) {
        PostShowAutoCaptionSize();
        return m_autoCaptionSize ? m_autoCaptionSize(m_font->currentText(), m_type->currentText(), m_fontHeightSize)
                                 : 0;
    }
    return Decimal(text);
}

// Waits for the event loop, since the caller may be inside the combo's own change signal, where
// its text should not be replaced. With the dialog as context, the call is dropped if the dialog
// is destroyed first.
void CQVXAutoOptionDlg::PostShowAutoCaptionSize()
{
    QTimer::singleShot(0, this, [this] { ShowAutoCaptionSize(); });
}

// Shows the computed size behind the automatic entry's text: a size of 14 adds " (14)". The text
// is then selected, so that typing replaces all of it.
void CQVXAutoOptionDlg::ShowAutoCaptionSize()
{
    // Posted: by now another size may have been chosen.
    if (!IsAutomaticCaptionSize(ComboText(m_size), AutomaticEntryText()))
        return;
    const int size =
        m_autoCaptionSize ? m_autoCaptionSize(m_font->currentText(), m_type->currentText(), m_fontHeightSize) : 0;
    // Without the blocker the new text would run UpdateSampleFontSize, which would post this
    // method again, and so on without end.
    const QSignalBlocker block(m_size);
    m_size->setEditText(QStringLiteral("%1 (%2)").arg(AutomaticEntryText()).arg(size));
    m_size->lineEdit()->selectAll();
}

// Copies the caption controls into captionOption. Without a caption only the type is set and the
// other members keep their values; likewise the start and format are touched for type 3 alone.
void CQVXAutoOptionDlg::CollectCaptionOption()
{
    TQVXCaptionOption& option = captionOption;
    option.captionType = m_type->currentIndex();
    if (option.captionType <= 0)
        return;
    if (option.captionType == 3) {
        option.sequenceStart = CollectSequenceStart(m_start->text(), m_startBase);
        option.sequenceFormat = m_format->text();
    }
    option.relativePosition = m_relative->currentIndex();
    option.position = m_position->currentIndex();
    option.fontFace = m_font->currentText();
    option.color = m_captionColour->GetColor();
    option.fixedSize = 0;
    option.size = CaptionSizeValue(ComboText(m_size));
}

bool CQVXAutoOptionDlg::CheckSequenceStartField()
{
    const int message = CheckSequenceStart(m_start->text(), m_startBase);
    bool accepted = message == 0;
    if (accepted) {
        m_lastStart = m_start->text();
    } else {
        Ask(m_ui, this, message, MB_OK);
        m_start->setText(m_lastStart);
    }
    UpdateSampleCaption();
    UpdateSamplePhotoCaption();
    return accepted;
}

bool CQVXAutoOptionDlg::CheckSequenceFormatField()
{
    const int message = CheckSequenceFormat(m_format->text());
    bool accepted = message == 0;
    if (accepted) {
        m_lastFormat = m_format->text();
    } else {
        Ask(m_ui, this, message, MB_OK);
        m_format->setText(m_lastFormat);
    }
    UpdateSampleCaption();
    UpdateSamplePhotoCaption();
    return accepted;
}

// Corrects the size without a message. An automatic entry is no number, so it must leave before
// the clamping and only has its computed size shown again.
void CQVXAutoOptionDlg::CheckCaptionSizeField()
{
    const QString text = ComboText(m_size);
    if (IsAutomaticCaptionSize(text, AutomaticEntryText())) {
        PostShowAutoCaptionSize();
        return;
    }
    const QString kept = ClampSizeFieldText(text, kCaptionSizeLimit, m_lastCaptionSize);
    // Set only when it differs, because setting the text runs the change handler.
    if (kept != text)
        m_size->setEditText(kept);
    const int value = Decimal(kept);
    if (value >= 1 && value <= kCaptionSizeLimit)
        m_lastCaptionSize = kept;
}

// Entry 0 stands for no key line and is left as it is; upper and lower case do not matter, since
// the user may have typed it.
void CQVXAutoOptionDlg::CheckKeyLineSizeField()
{
    const QString text = ComboText(m_keyLine);
    if (text.compare(m_keyLine->itemText(0), Qt::CaseInsensitive) == 0)
        return;
    const QString kept = ClampSizeFieldText(text, kKeyLineSizeLimit, m_lastKeyLineSize);
    if (kept != text)
        m_keyLine->setEditText(kept);
    const int value = Decimal(kept);
    if (value >= 1 && value <= kKeyLineSizeLimit)
        m_lastKeyLineSize = kept;
}

// Checks a field when it loses the focus. The event is passed on in any case, as the fields need
// it for their own handling.
bool CQVXAutoOptionDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_start)
            CheckSequenceStartField();
        else if (watched == m_format)
            CheckSequenceFormatField();
        else if (watched == m_size->lineEdit())
            CheckCaptionSizeField();
        else if (watched == m_keyLine->lineEdit())
            CheckKeyLineSizeField();
    }
    return CQVXDialog::eventFilter(watched, event);
}

void CQVXAutoOptionDlg::OnOK()
{
    // Enter confirms without the focus leaving a field, so the fields are
    // checked here as well; a refused start or format keeps the dialog open.
    if (m_type->currentIndex() == 3) {
        // A refused start skips the check of the format, so one press of OK shows one message at
        // most. The last good text is then back in the field for the next press.
        if (!CheckSequenceStartField() || !CheckSequenceFormatField())
            return;
    }
    // These two correct the text instead of refusing it, so they do not keep the dialog open. They
    // must run before the texts are read below.
    CheckCaptionSizeField();
    CheckKeyLineSizeField();

    const QString keyLineText = ComboText(m_keyLine);
    // Any text other than entry 0 turns the key line on: "12" gives a size and width of 12. With
    // entry 0, keyLineSize keeps its earlier value while the width becomes 0.
    keyLineOn = keyLineText.compare(m_keyLine->itemText(0), Qt::CaseInsensitive) != 0;
    if (keyLineOn)
        keyLineSize = Decimal(keyLineText);
    keyLine.width = keyLineOn ? keyLineSize : 0;
    keyLine.colour = m_keyLineColour->GetColor();
    backgroundColour = m_backColour->GetColor();
    // Collected again after the checks, because these may have changed the fields.
    CollectCaptionOption();
    // Without a registry path nothing is saved, but the dialog still ends with its results set.
    if (!m_registryPath.isEmpty()) {
        CRegistry registry(m_registryPath);
        SaveAutoLayoutUserOptions(registry, CurrentValues());
    }
    accept();
}

void CQVXAutoOptionDlg::OnCancel()
{
    // Cancel leaves the options as they were and nothing else: the layout
    // itself is not at stake here, so nothing is asked.
    QDialog::reject();
}

// QDialog calls this for the Escape key and when the window is closed, so these end like the
// cancel button. OnCancel must go on calling QDialog::reject by its full name, or the two would
// call each other without end.
void CQVXAutoOptionDlg::reject()
{
    OnCancel();
}
