/*
 * Checks the key line page on its own, with a fake owner in place of the panel. Values enter the
 * page from typed text, a bound object, a preset row or the colour picker, and the tests follow
 * them to the controls, to Values() and to the two target rectangles. The page works in whole
 * units, while the objects store a thousand times that width and a colour with an alpha byte on
 * top. Files, list entries and profiles have to be in place before Create, because the page is
 * built from them.
 */
#include "dialogs/effects/CDialogKeyLineEffect.h"
#include "dialogs/effects/CQVXEffectColorButton.h"
#include "dialogs/effects/CQVXEffectValue.h"

#include "support/FakeEffectPageOwner.h"
#include "support/FakeEffectPanelHost.h"
#include "support/FakeUiServices.h"
#include "support/IccProfileFixture.h"

#include "foundation/AppFolders.h"
#include "model/CQVXGroupObject.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/EffectPresetFile.h"
#include "platform/AppMessageNumbers.h"
#include "shared/IccColorTransforms.h"
#include "ui/CQVXEdit.h"
#include "ui/CQVXEffectListCtrl.h"

#include <QDir>
#include <QFile>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Colours have red in the lowest byte, so 0x0000FF is red.
KeyLineData Line(COLORREF colour, int width, const char* name = "")
{
    KeyLineData line;
    line.name = QString::fromLatin1(name);
    line.colour = colour;
    line.width = width;
    return line;
}

class KeyLinePage : public ::testing::Test {
protected:
    // The preset folder is emptied first, so files saved by an earlier test cannot affect this
    // one. The owner gets raw pointers to the objects, which the fixture keeps alive.
    KeyLinePage()
    {
        folder = GetAppFolderPath(APPFOLDER_KEYLINE) + "/";
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (auto& object : objects) {
            object = std::make_unique<CQVX_LayerObject_Rectangle>();
            owner.targets.push_back(object.get());
        }
    }

    // Kept apart from the constructor so that a test can prepare presets and profiles first.
    void Create()
    {
        page = std::make_unique<CDialogKeyLineEffect>(&owner, &host, nullptr);
        page->resize(450, 380);
        page->ArrangeControls();
    }

    // Sets the text and commits it by hand, which is the step that brings the number into range.
    void Type(const QString& text)
    {
        page->m_width->m_edit->setText(text);
        page->m_width->CommitEditValue();
    }

    QString folder;
    CFakeUiServices ui;
    CFakeEffectPanelHost host;
    CFakeEffectPageOwner owner;
    std::unique_ptr<CQVX_LayerObject_Rectangle> objects[2];
    // Declared last and so destroyed first, while the owner, the host and the targets it works
    // with still exist.
    std::unique_ptr<CDialogKeyLineEffect> page;
};

TEST_F(KeyLinePage, WidthIsHeldToOneToAHundred)
{
    Create();
    const struct {
        const char* typed;
        int width;
    } cases[] = {{"0", 1}, {"-5", 1}, {"abc", 1}, {"250", 100}, {"37", 37}};
    // Text that is not a number ends at the minimum, like 0 and -5. The edit field, the slider,
    // the values and both objects must agree afterwards: 250 becomes 100 and is stored as 100000.
    for (const auto& c : cases) {
        Type(QString::fromLatin1(c.typed));
        EXPECT_EQ(page->m_width->m_edit->text(), QString::number(c.width)) << c.typed;
        EXPECT_EQ(page->m_width->m_slider->value(), c.width) << c.typed;
        EXPECT_EQ(page->Values().width, c.width) << c.typed;
        for (auto& object : objects)
            EXPECT_EQ(object->keyLineWidth, c.width * 1000) << c.typed;
    }
    // Stepping past either end stays at that end.
    Type("100");
    page->m_width->Step(1);
    EXPECT_EQ(page->Values().width, 100);
    Type("1");
    page->m_width->Step(-1);
    EXPECT_EQ(page->Values().width, 1);
    EXPECT_EQ(objects[0]->lineColor, 0xFF000000u);
}

TEST_F(KeyLinePage, ResetReachesTheObjectsOnlyWhileTheRowIsChecked)
{
    Create();
    Type("20");
    // State 1 is the checked row; 0 and 2, off and mixed, must both keep a reset away from the
    // objects.
    for (int check : {0, 2, 1}) {
        SCOPED_TRACE(check);
        // Each round starts with red lines of width 20 on the objects, so an untouched object is
        // told from a reset one: 20000 and red against 6000 and black.
        KeyLineData red;
        red.colour = 0x0000FF;
        red.width = 20;
        for (auto& object : objects)
            CQVXObjectEffect{nullptr, object.get()}.SetKeyLine(red);
        owner.checks[1] = check;
        owner.keyLines.clear();
        // The page itself goes back to black and width 6 in each of the three states.
        page->OnReset();
        EXPECT_EQ(page->m_width->m_edit->text(), "6");
        EXPECT_EQ(page->Values(), Line(0, 6));
        EXPECT_EQ(objects[1]->lineColor, check == 1 ? 0xFF000000u : 0xFF0000FFu);
        EXPECT_EQ(objects[1]->keyLineWidth, check == 1 ? 6000 : 20000);
    }
}

TEST_F(KeyLinePage, ReadsTheBoundObjectByKind)
{
    Create();
    // A box keeps its key line in other fields than a rectangle does, and the page has to read the
    // right pair. Widths are cut and not rounded, so 6999 gives 6 and 2500 gives 2, and the alpha
    // byte is dropped from the colour.
    CQVX_LayerObject_Box box;
    box.keyLineColor = 0xFF123456;
    box.keyLinePixelWidth = 6999;
    CQVX_LayerObject_Rectangle rectangle;
    rectangle.lineColor = 0x80654321;
    rectangle.keyLineWidth = 2500;
    CQVXGroupObject group;

    page->ReadFromObject(&box);
    EXPECT_EQ(page->Values(), Line(0x123456, 6));
    page->ReadFromObject(&rectangle);
    EXPECT_EQ(page->Values(), Line(0x654321, 2));
    EXPECT_EQ(page->m_width->m_edit->text(), "2");
    EXPECT_EQ(page->m_btnColor->GetPickerColor(), 0x654321u);
    page->ReadFromObject(nullptr); // no bound object: kept
    EXPECT_EQ(page->Values().width, 2);
    // A group gives colour 0 and width 0. The edit field shows that 0, but the slider starts at 1
    // and stays there.
    page->ReadFromObject(&group);
    EXPECT_EQ(page->Values(), Line(0, 0));
    EXPECT_EQ(page->m_width->m_edit->text(), "0");
    EXPECT_EQ(page->m_width->m_slider->value(), 1);
    EXPECT_TRUE(owner.keyLines.empty()) << "reading applies nothing";
}

TEST_F(KeyLinePage, PresetsAreWholeKeyLineFiles)
{
    QFile::remove(folder + "x.qvxdata");
    // Writes the file and adds its name to list 1, the key line list; without the entry the page
    // would not look at the file.
    auto write = [this](const char* name, const QByteArray& text) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        host.lists[1].append(QString::fromLatin1(name));
    };
    // COLOR is a decimal number, and 65280 is 0x00FF00, green. A colour of -1 or a missing width
    // makes the page leave the file out, so one row of three remains.
    write("good.qvxdata", "[KEYLINE]\r\nCOLOR=65280\r\nWIDTH=250\r\n");
    write("unused.qvxdata", "[KEYLINE]\r\nCOLOR=-1\r\nWIDTH=3\r\n");
    write("nowidth.qvxdata", "[KEYLINE]\r\nCOLOR=255\r\n");
    Create();
    ASSERT_EQ(page->Presets().RowCount(), 1);
    EXPECT_EQ(page->Presets().Row(0), Line(0x00FF00, 250, "good"));

    // A stored width outside the range is shown and sent as it is.
    page->m_list->setCurrentItem(page->m_list->topLevelItem(0));
    EXPECT_EQ(page->m_width->m_edit->text(), "250");
    EXPECT_EQ(page->m_width->m_slider->value(), 100);
    EXPECT_EQ(objects[0]->keyLineWidth, 250000);

    Type("6");
    // After the button's colour is set and its click command is sent, the page's values hold red,
    // which the saved file below shows as COLOR=255.
    page->m_btnColor->SetColor(0x0000FF);
    SendAppMessage(page.get(), WM_COMMAND, MakeCommandWParam(CDialogKeyLineEffect::COLOR_BUTTON_ID, BN_CLICKED), 0);
    ASSERT_TRUE(page->Presets().SavePreset("red", page->Values()));
    QFile saved(folder + "red.qvxdata");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Read without text mode, so the exact line endings are part of the comparison.
    EXPECT_EQ(saved.readAll(), QByteArray("[KEYLINE]\r\nCOLOR=255\r\nWIDTH=6\r\n"));
    EXPECT_EQ(host.lists[1].last(), "red.qvxdata");
}

TEST_F(KeyLinePage, PickerColoursInANonSrgbBook)
{
    QTemporaryDir profiles;
    const QString srgb = profiles.filePath("srgb.icc");
    const QString wide = profiles.filePath("wide.icc");
    ASSERT_TRUE(WriteSrgbProfile(srgb));
    ASSERT_TRUE(WriteWideRgbProfile(wide));
    // Set before Create. The book uses the wide profile, so a colour has to be converted to sRGB
    // before it is shown on the button.
    host.profiles = TQVXSwatchProfiles{wide, false, srgb, srgb};
    Create();
    CQVX_LayerObject_Rectangle bound;
    bound.lineColor = 0xFF2050C0;
    bound.keyLineWidth = 4000;
    page->ReadFromObject(&bound);
    const COLORREF pageColour = 0x2050C0;
    // The mask keeps the three colour bytes of the converted value.
    const COLORREF shown = COLORREF(TransformColorByProfiles(int(pageColour), wide, srgb)) & 0xFFFFFF;
    // If both colours were equal, the checks below could not tell a converted colour from an
    // unconverted one.
    ASSERT_NE(shown, pageColour);
    EXPECT_EQ(page->m_btnColor->GetColor(), shown);

    // A live pick shows on the objects; Cancel puts the page's colour back.
    ui.whilePicking = [this] {
        SendAppMessage(page.get(), WM_QVX_COLORPICKED, 0x00FF00, 1);
        EXPECT_EQ(objects[0]->lineColor, 0xFF00FF00u);
        EXPECT_EQ(objects[0]->keyLineWidth, 4000);
    };
    page->m_btnColor->click();
    // The picker starts with the page's own colour and not with the converted one on the button;
    // otherwise each opening would shift the colour.
    ASSERT_EQ(ui.pickerInitial, std::vector<COLORREF>{pageColour});
    EXPECT_EQ(ui.pickerOwners[0], page->window());
    EXPECT_EQ(objects[0]->lineColor, 0xFF000000u | pageColour);
    EXPECT_EQ(page->Values().colour, pageColour);
    EXPECT_EQ(page->m_btnColor->GetColor(), shown);

    // OK takes the chosen colour and shows it converted.
    ui.whilePicking = nullptr;
    ui.pickerConfirms = true;
    ui.pickerChoice = 0x0000FF;
    page->m_btnColor->click();
    EXPECT_EQ(page->Values().colour, 0x0000FFu);
    EXPECT_EQ(objects[1]->lineColor, 0xFF0000FFu);
    EXPECT_EQ(page->m_btnColor->GetPickerColor(), 0x0000FFu);
    EXPECT_EQ(page->m_btnColor->GetColor(), COLORREF(TransformColorByProfiles(0x0000FF, wide, srgb)) & 0xFFFFFF);
    ui.pickerConfirms = false;
    page->m_btnColor->click();
    // The next picker starts from the colour confirmed last, again unconverted.
    EXPECT_EQ(ui.pickerInitial.back(), 0x0000FFu);

    // A book whose profile file is missing converts from sRGB.
    host.profiles.bookProfile = profiles.filePath("missing.icc");
    page->UpdateColorSwatch(pageColour);
    EXPECT_EQ(page->m_btnColor->GetColor(), pageColour);
}

} // namespace
