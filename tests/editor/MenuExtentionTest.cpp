/*
 * Exercises the property toolbar, from the settings file it reads to the commands it sends. The
 * fixture writes a small settings file with font sizes and line widths, and each test builds a bar
 * from it and calls OnCreate before using the controls. SetMode, the text direction and the select
 * tool decide which controls are shown, while the Show functions put an object's values into them.
 * Reading goes the other way: fields are parsed back to numbers, and a choice in a list reaches
 * the owner as a command.
 */
#include "editor/CMenuExtention.h"
#include "foundation/ProgramMessages.h"
#include "ui/ProgramCommands.h"

#include "model/CQVX_LayerObject_Ellipse.h"
#include "model/CQVX_LayerObject_Text.h"
#include "platform/AppMessage.h"
#include "platform/AppMessageNumbers.h"
#include "platform/InstalledFontFamilies.h"
#include "platform/TextMetrics.h"
#include "ui/CIconComboBox.h"
#include "ui/CQVXToolBarButtonBase.h"
#include "ui/CQVXToolBarComboBoxButton.h"
#include "ui/CQVXToolBarEditBoxButton.h"
#include "ui/CQVXFontComboBox.h"
#include "ui/CQVXToolBarFontComboBox.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeModelServices.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>

namespace {

class MenuExtentionTest : public ::testing::Test {
protected:
    MenuExtentionTest()
    {
        messages.m_messages[kMsgPropXLabel] = "X";
        path = dir.filePath("QVXSystem_EN.qvx");
        QFile file(path);
        // The file object is local, so leaving the constructor closes it and the text is on disk
        // before a bar reads it.
        file.open(QIODevice::WriteOnly);
        // Default indexes count from 0. Line width index 1 means "4", while font size index 7 lies
        // beyond the three sizes on purpose.
        file.write("[FONTSIZE]\r\nFONTSIZECNT=3\r\nFONTSIZEDEFAULT=7\r\nFONTSIZE0=9\r\nFONTSIZE1=12\r\n"
                   "FONTSIZE2=24\r\n[LINEWIDTH]\r\nLINEWIDTHCNT=2\r\nLINEWIDTHDEFAULT=1\r\nLINEWIDTH0=1\r\n"
                   "LINEWIDTH1=4\r\n");
    }

    CFakeFoundationServices messages;
    // The directory is removed with the fixture, so each test starts from a freshly written file.
    QTemporaryDir dir;
    QString path;
};

bool HasDarkPixel(const QImage& image)
{
    // One pixel darker than mid-grey is enough, so the search stops at the first. It tells drawn
    // text from an empty white row without depending on the glyph shapes.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}

TEST_F(MenuExtentionTest, BuildsItsControlsWithTheSettingsFileLists)
{
    CMenuExtention bar(path);
    // The mode is 6 until OnCreate sets it to 0.
    EXPECT_EQ(bar.GetMode(), 6);
    EXPECT_EQ(bar.GetFontSizes(), QStringList({"9", "12", "24"}));
    // With index 7 and three sizes, the first size is used.
    EXPECT_EQ(bar.GetDefaultFontSize(), "9");  // the default index is past the list
    EXPECT_EQ(bar.GetDefaultLineWidth(), "4");
    ASSERT_EQ(bar.OnCreate(), 0);
    EXPECT_EQ(bar.GetCount(), kPropertyPositionCount);
    EXPECT_EQ(bar.GetMode(), 0);
    EXPECT_EQ(bar.GetButtonText(0), "X");
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_FONTSIZE), "9");
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_KERNING), "0");
    EXPECT_FALSE(bar.IsFieldEnabled(IDC_PROP_X));

    // A missing file gives empty lists and empty defaults, and the constructor still completes.
    CMenuExtention empty(dir.filePath("missing.qvx"));
    EXPECT_TRUE(empty.GetFontSizes().isEmpty());
    EXPECT_TRUE(empty.GetDefaultLineWidth().isEmpty());
}

TEST_F(MenuExtentionTest, ModesShowTheirControlsAndTheSelectToolHidesShapes)
{
    CMenuExtention bar(path);
    ASSERT_EQ(bar.OnCreate(), 0);
    // Positions are looked up by command, so the test survives a reordering of the bar.
    const int width = PropertyPositionOf(IDC_PROP_WIDTH);
    const int x2 = PropertyPositionOf(IDC_PROP_X2);
    const int rect = PropertyPositionOf(IDC_PROP_SHAPE_RECT);
    bar.SetMode(4);
    EXPECT_FALSE(bar.IsPositionShown(width));
    EXPECT_TRUE(bar.IsPositionShown(x2));
    // The shape buttons belong to mode 4 but stay hidden while the select tool is on, as it is in
    // a new bar.
    EXPECT_FALSE(bar.IsPositionShown(rect));
    bar.SetSelectTool(false);
    EXPECT_TRUE(bar.IsPositionShown(rect));
    bar.SetMode(2);
    EXPECT_TRUE(bar.IsPositionShown(width));
    // The select tool is still off here, so it is the mode alone that hides the shape buttons.
    EXPECT_FALSE(bar.IsPositionShown(rect));
    EXPECT_TRUE(bar.IsPositionShown(PropertyPositionOf(IDC_PROP_ALIGN_LEFT)));
    // The horizontal and vertical alignment buttons are alternatives: a bar for horizontal text
    // shows the left button and not the top one.
    EXPECT_FALSE(bar.IsPositionShown(PropertyPositionOf(IDC_PROP_ALIGN_TOP)));
}

TEST_F(MenuExtentionTest, FieldsShowValuesAndReadThemBack)
{
    CMenuExtention bar(path);
    ASSERT_EQ(bar.OnCreate(), 0);
    TQVXFieldStates fields;
    fields[IDC_PROP_X] = {"12.5mm", true};
    fields[IDC_PROP_IMAGE_WIDTH] = {"-3", true};
    fields[IDC_PROP_IMAGE_ANGLE] = {"-30", true};
    fields[IDC_PROP_IMAGE_RESET] = {QString(), true};
    bar.ShowFieldStates(&fields);
    // Reading takes the leading number and drops the unit, so "12.5mm" gives 12.5.
    EXPECT_DOUBLE_EQ(bar.GetFieldValue(IDC_PROP_X), 12.5);
    EXPECT_TRUE(bar.IsFieldEnabled(IDC_PROP_X));
    // The image width has a lower limit: the field says -3 and the value read is 1.
    EXPECT_DOUBLE_EQ(bar.GetImageFieldValue(2), 1.0);
    // A negative angle is brought into the full turn: -30 + 360 = 330.
    EXPECT_DOUBLE_EQ(bar.GetImageFieldValue(4), 330.0);
    // A label holds no number and reads as 0.
    EXPECT_DOUBLE_EQ(bar.GetFieldValue(IDC_PROP_X_LABEL), 0.0);
    // A null map clears the texts and disables the fields, so the values of an earlier selection
    // do not linger.
    bar.ShowFieldStates(nullptr);
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_X), "");
    EXPECT_FALSE(bar.IsFieldEnabled(IDC_PROP_X));
}

TEST_F(MenuExtentionTest, FocusCycleAndOrientationSets)
{
    CMenuExtention bar(path);
    ASSERT_EQ(bar.OnCreate(), 0);
    bar.SetMode(1);
    // True steps backwards. X is the first field of the cycle, so going back from it wraps to the
    // image scale, and going forward from there returns to X.
    EXPECT_EQ(bar.FocusNextField(IDC_PROP_X, true), unsigned(IDC_PROP_IMAGE_SCALE));
    EXPECT_EQ(bar.FocusNextField(IDC_PROP_IMAGE_SCALE, false), unsigned(IDC_PROP_X));

    bar.SetMode(2);
    bar.SetChecked(IDC_PROP_ALIGN_LEFT, false);
    bar.SetChecked(IDC_PROP_ALIGN_RIGHT, true);
    // Changing direction carries the choice over to the other set of buttons: right becomes
    // bottom, left becomes top, and the vertical set is the one shown.
    bar.SetVerticalText(true);
    EXPECT_TRUE(bar.IsVerticalText());
    EXPECT_TRUE(bar.IsChecked(IDC_PROP_ALIGN_BOTTOM));
    EXPECT_FALSE(bar.IsChecked(IDC_PROP_ALIGN_TOP));
    EXPECT_TRUE(bar.IsPositionShown(PropertyPositionOf(IDC_PROP_ALIGN_TOP)));
    EXPECT_FALSE(bar.IsPositionShown(PropertyPositionOf(IDC_PROP_ALIGN_LEFT)));
    bar.SetChecked(IDC_PROP_VJUSTIFY, true);
    // The right button is still checked from before the first switch. Turning back must take the
    // state from the vertical set and clear it, leaving only justify.
    bar.SetChecked(IDC_PROP_ALIGN_BOTTOM, false);
    bar.SetVerticalText(false);
    EXPECT_TRUE(bar.IsChecked(IDC_PROP_JUSTIFY));
    EXPECT_FALSE(bar.IsChecked(IDC_PROP_ALIGN_RIGHT));
}

TEST_F(MenuExtentionTest, TabInAValueFieldWalksTheCycle)
{
    CMenuExtention bar(path);
    ASSERT_EQ(bar.OnCreate(), 0);
    bar.SetMode(1);
    bar.show();
    QWidget* x = bar.FindButtonByCommand(IDC_PROP_X)->GetHwnd();
    QWidget* scale = bar.FindButtonByCommand(IDC_PROP_IMAGE_SCALE)->GetHwnd();
    // Both editors must exist, since their addresses are handed to the filter below.
    ASSERT_TRUE(x && scale);
    QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    // True means that the filter used the key itself. Otherwise Qt would also move the focus, in
    // its own order and not along the bar's cycle.
    EXPECT_TRUE(bar.eventFilter(x, &backtab));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_TRUE(bar.eventFilter(scale, &tab));
}

TEST_F(MenuExtentionTest, TextAndShapeStylesShowInTheirControls)
{
    CFakeModelServices services;
    CMenuExtention bar(path);
    ASSERT_EQ(bar.OnCreate(), 0);
    bar.SetMode(2);
    CQVX_LayerObject_Text text;
    text.vertical = 1;
    text.alignment = 2;
    text.font.lfHeight = 108;
    text.font.lfWeight = 700;
    text.font.lfItalic = 1;
    text.kerning = -4;
    // The object's own vertical flag switches the bar's direction; SetVerticalText is not called
    // here.
    bar.ShowStyleValues(text, 350, false);
    EXPECT_TRUE(bar.IsVerticalText());
    // The height of 108 stored in the font is shown as the point size 12, not as the raw number.
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_FONTSIZE), "12");
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_KERNING), "-4");
    EXPECT_TRUE(bar.IsChecked(IDC_PROP_BOLD));
    EXPECT_TRUE(bar.IsChecked(IDC_PROP_ITALIC));
    EXPECT_FALSE(bar.IsChecked(IDC_PROP_UNDERLINE));
    EXPECT_TRUE(bar.IsChecked(IDC_PROP_ALIGN_BOTTOM));
    // Alignment 2 checks both the bottom and the right button, so the hidden horizontal set
    // already agrees if the direction changes.
    EXPECT_TRUE(bar.IsChecked(IDC_PROP_ALIGN_RIGHT));
    EXPECT_FALSE(bar.IsChecked(IDC_PROP_ALIGN_TOP));
    // Kerning is disabled here by the false argument. Further down it stays disabled despite true,
    // because the text is equally spaced.
    EXPECT_FALSE(bar.IsFieldEnabled(IDC_PROP_KERNING));

    text.equalSpacing = 1;
    bar.ShowStyleValues(text, 350, true);
    EXPECT_TRUE(bar.IsChecked(IDC_PROP_VJUSTIFY));
    // Equal spacing takes precedence: alignment is still 2, yet justify is checked in its place.
    EXPECT_FALSE(bar.IsChecked(IDC_PROP_ALIGN_BOTTOM));
    EXPECT_FALSE(bar.IsFieldEnabled(IDC_PROP_KERNING));

    CQVX_LayerObject_Ellipse ellipse;
    // The button is chosen from the object's type, and the rectangle button must not stay checked
    // beside it.
    bar.ShowShapeKind(ellipse);
    EXPECT_TRUE(bar.IsChecked(IDC_PROP_SHAPE_ELLIPSE));
    EXPECT_FALSE(bar.IsChecked(IDC_PROP_SHAPE_RECT));
}

TEST_F(MenuExtentionTest, FontComboShowsTheApplicationFontAndKeepAspectItsSetting)
{
    CMenuExtention bar(path);
    // The setting is read when the controls are created, so it has to be stored before OnCreate.
    bar.m_nKeepAspect = 1;
    ASSERT_EQ(bar.OnCreate(), 0);
    EXPECT_TRUE(bar.IsChecked(IDC_PROP_KEEP_ASPECT));
    auto* font = dynamic_cast<CQVXToolBarFontComboBox*>(bar.FindButtonByCommand(IDC_PROP_FONT));
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->GetComboBox(), nullptr);
    EXPECT_EQ(font->GetComboBox()->view()->minimumWidth(), 280);
    // The face a new text takes is the installed family the application
    // font is drawn in, also when the application font names an alias.
    const QFont saved = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Sans Serif")));
    CMenuExtention aliased(path);
    ASSERT_EQ(aliased.OnCreate(), 0);
    const QString face = aliased.GetFieldText(IDC_PROP_FONT);
    QApplication::setFont(saved);
    EXPECT_NE(face, QStringLiteral("Sans Serif"));
    // The second test covers families that the database lists with a foundry added but also finds
    // by their plain name.
    EXPECT_TRUE(QFontDatabase::families().contains(face) || QFontDatabase::hasFamily(face)) << face.toStdString();
    EXPECT_GE(font->GetComboBox()->findText(face), 0) << "the font list offers " << face.toStdString();

    CMenuExtention plain(path);
    ASSERT_EQ(plain.OnCreate(), 0);
    EXPECT_FALSE(plain.IsChecked(IDC_PROP_KEEP_ASPECT));
}

TEST_F(MenuExtentionTest, ANewTextTakesAFaceThatHasTheCharactersOfTheProgramsLanguage)
{
    const QString japanese = QString::fromUtf16(u"\u590F\u306E\u601D\u3044\u51FA\u3092\u30A2\u30EB\u30D0\u30E0");
    // QFontInfo reports the family really used for drawing, which can differ from the one asked
    // for. The foundry is cut off because the bar shows names without it.
    const QString interfaceFace = FamilyWithoutFoundry(QFontInfo(QApplication::font()).family());
    struct Case {
        const char* language;
        QString sample;
    } const cases[] = {{"EN", QStringLiteral("Summer")}, {"JA", japanese}};
    for (const Case& c : cases) {
        CMenuExtention bar(path, nullptr, QString::fromLatin1(c.language));
        ASSERT_EQ(bar.OnCreate(), 0);
        bar.SetMode(2);
        const QString face = bar.GetFieldText(IDC_PROP_FONT);
        CQVX_LayerObject_Text text;
        bar.ApplyStyleToObject(text, 300, 0, nullptr);
        // The face written into a new text must be the one the field shows, or the user would get
        // another font than the bar promises.
        EXPECT_EQ(GetFaceName(text.font), face) << c.language;
        // The face itself has the characters: nothing stands in for them.
        QFont own(face);
        // With merging on, Qt borrows missing glyphs from other fonts and hides the gap this test
        // looks for.
        own.setStyleStrategy(QFont::NoFontMerging);
        const QRawFont raw = QRawFont::fromFont(own);
        // UCS-4 gives one value for each character, also for those that UTF-16 splits into a pair.
        for (const char32_t character : c.sample.toUcs4())
            EXPECT_TRUE(raw.supportsCharacter(uint(character))) << c.language << " " << face.toStdString();
        if (QString::fromLatin1(c.language) == u"EN")
            EXPECT_EQ(face, interfaceFace) << "the interface's face has the English characters";
    }
    // Switched to Japanese while it runs: the face follows, unless the user chose one.
    CMenuExtention bar(path, nullptr, QStringLiteral("EN"));
    ASSERT_EQ(bar.OnCreate(), 0);
    bar.SetLanguage(QStringLiteral("JA"));
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_FONT), bar.GetLanguageFace());
    // A language change must really replace the face. This counts on an interface font without the
    // Japanese characters.
    EXPECT_NE(bar.GetLanguageFace(), interfaceFace);
    // A face set this way counts as the user's choice, so the next change of language leaves it
    // alone.
    bar.SetFieldText(IDC_PROP_FONT, QStringLiteral("DejaVu Serif"), true);
    bar.SetLanguage(QStringLiteral("EN"));
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_FONT), QStringLiteral("DejaVu Serif"));
}

TEST_F(MenuExtentionTest, TheTextListsOfferTheSizesAndTheInstalledFamiliesReadably)
{
    CMenuExtention bar(path);
    ASSERT_EQ(bar.OnCreate(), 0);
    bar.SetMode(2);

    // Every size of the settings file shows as a row of the drop-down.
    auto* sizes = dynamic_cast<CQVXToolBarComboBoxButton*>(bar.FindButtonByCommand(IDC_PROP_FONTSIZE));
    ASSERT_NE(sizes, nullptr);
    CIconComboBox* sizeList = sizes->GetComboBox();
    ASSERT_NE(sizeList, nullptr);
    ASSERT_EQ(sizeList->count(), 3);
    for (int i = 0; i < sizeList->count(); ++i) {
        // Each row is drawn into its own white image at the height the list itself reports, so a
        // row drawn outside that height counts as blank.
        QImage row(60, sizeList->MeasureItem(), QImage::Format_RGB32);
        row.fill(Qt::white);
        QPainter painter(&row);
        sizeList->DrawItem(painter, row.rect(), i, false);
        painter.end();
        EXPECT_EQ(sizeList->itemText(i), bar.GetFontSizes()[i]);
        EXPECT_TRUE(HasDarkPixel(row)) << "row " << i << " is blank";
    }

    // Picking a row chooses it at once: the bar sends its command.
    struct CCommandLog : CAppMessageObject {
        std::vector<WPARAM> commands;
        // Only WM_COMMAND is recorded, so other messages to the owner cannot disturb the
        // comparisons.
        LRESULT OnAppMessage(UINT message, WPARAM wParam, LPARAM) override
        {
            if (message == WM_COMMAND)
                commands.push_back(wParam);
            return 0;
        }
    } owner;
    bar.SetOwner(&owner);
    // Setting the index in code does not emit activated, which Qt keeps for a choice by the user,
    // so the signal is sent by hand.
    sizeList->setCurrentIndex(2);
    emit sizeList->activated(2);
    // The comparison is with the whole list, so a choice that sent its command twice would fail.
    EXPECT_EQ(owner.commands, std::vector<WPARAM>{IDC_PROP_FONTSIZE});
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_FONTSIZE), QStringLiteral("24"));

    // The font list names the installed families, each once and without the
    // foundry the font database adds to tell makers apart.
    auto* font = dynamic_cast<CQVXToolBarFontComboBox*>(bar.FindButtonByCommand(IDC_PROP_FONT));
    ASSERT_NE(font, nullptr);
    CQVXFontComboBox* faces = font->GetComboBox();
    ASSERT_NE(faces, nullptr);
    QStringList listed;
    for (int i = 0; i < faces->count(); ++i)
        listed.append(faces->itemText(i));
    EXPECT_TRUE(listed.contains(QStringLiteral("DejaVu Sans")));
    // The return value is the number of names removed. At 0 the list is also unchanged, so its
    // indexes still match the rows of the box further down.
    EXPECT_EQ(listed.removeDuplicates(), 0);
    for (const QString& family : QFontDatabase::families()) {
        // Everything from " [" on is the foundry: "Name [Maker]" becomes "Name".
        const QString plain = family.section(QStringLiteral(" ["), 0, 0);
        // Only smoothly scalable families are required, and names starting with @ are left out
        // because they are variants for vertical writing.
        if (QFontDatabase::isSmoothlyScalable(family) && !plain.startsWith(u'@')) {
            EXPECT_TRUE(listed.contains(plain)) << plain.toStdString();
        }
    }
    for (const QString& name : listed)
        EXPECT_FALSE(name.contains(u'[')) << name.toStdString();

    // A text's face shows alone in the box: its row when listed, else its
    // name with no row chosen.
    CQVX_LayerObject_Text text;
    text.font.lfHeight = 108;
    SetFaceName(text.font, QStringLiteral("DejaVu Sans"));
    bar.ShowStyleValues(text, 300, true);
    EXPECT_EQ(faces->currentIndex(), listed.indexOf(QStringLiteral("DejaVu Sans")));
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_FONT), QStringLiteral("DejaVu Sans"));
    SetFaceName(text.font, QStringLiteral("MS UI Gothic"));
    bar.ShowStyleValues(text, 300, true);
    // An index left on the previous row would show the wrong face as chosen. The name still has to
    // appear, so that a text keeps a font this machine lacks.
    EXPECT_EQ(faces->currentIndex(), -1);
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_FONT), QStringLiteral("MS UI Gothic"));
    // The size command from above is dropped, so the list below holds just the font's command.
    owner.commands.clear();
    faces->setCurrentIndex(0);
    emit faces->activated(0);
    EXPECT_EQ(owner.commands, std::vector<WPARAM>{IDC_PROP_FONT});
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_FONT), listed.front());
    // The owner is declared after the bar and so is destroyed before it. Clearing the pointer
    // keeps the bar from holding the address of a dead object.
    bar.SetOwner(nullptr);
}

TEST_F(MenuExtentionTest, DragValuesOfBoxesAndLinesFillTheFields)
{
    messages.m_messages[kMsgFormatMillimeter] = "%.2f";
    messages.m_messages[kMsgFormatAngle] = "%.1f";
    CMenuExtention bar(path);
    ASSERT_EQ(bar.OnCreate(), 0);
    bar.SetMode(4);
    // Coordinates are in thousandths of a millimetre and the fields show millimetres, so 30000
    // reads "30.00".
    TQVXFieldSpace mm{{0.0, 0.0}, 200000.0, 100000.0, 1, 350};
    CQVX_LayerObject_Ellipse shape;
    shape.angle = 30.0;
    bar.ShowLineValues(mm, CKD_PointW(10000.0, 20000.0), CKD_PointW(30000.0, 40000.0), shape);
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_X2), "30.00");
    EXPECT_EQ(bar.GetShownText(IDC_PROP_Y2), "40.00");
    // Fields start disabled, and showing a line's values enables them without a separate call.
    EXPECT_TRUE(bar.IsFieldEnabled(IDC_PROP_X));
    bar.SetMode(3);
    bar.ShowRectValues(mm, CKD_RectW(10000.0, 20000.0, 50000.0, 30000.0), shape, 0.0, 8);
    // The width is the difference of the edges: 50000 - 10000 = 40000, shown as 40.00.
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_WIDTH), "40.00");
    EXPECT_EQ(bar.GetFieldText(IDC_PROP_ANGLE), "30.0");
}

}  // namespace
