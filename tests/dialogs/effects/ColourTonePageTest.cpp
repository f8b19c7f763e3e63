/*
 * Drives the colour tone page, its gamma scale and its channel mixer, first against a fake page
 * owner and then inside the real effect panel. An edit is clamped and committed in its control,
 * collected in the page's values, handed to the owner with an on or off state, and stored in the
 * tone of each image box. The fake owner records each call in its tones list and keeps the row's
 * check in slot 2, so the tests count calls as well as compare values. Presets go to real files in
 * the effect folder and to the host's list 2.
 */
#include "dialogs/effects/CDialogCannelMixer.h"
#include "dialogs/effects/CDialogColorEffect.h"
#include "dialogs/effects/CDialogShapeImage.h"
#include "dialogs/effects/CQVXCheckListBox.h"
#include "dialogs/effects/CQVXEffectValue.h"
#include "dialogs/effects/EffectGamma.h"

#include "support/FakeEffectPageOwner.h"
#include "support/FakeEffectPanelHost.h"
#include "support/FakeModelServices.h"
#include "support/FakeUiServices.h"
#include "support/IccProfileFixture.h"

#include "foundation/AppFolders.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "shared/CKD_DibBuffer.h"
#include "shared/CQVXFilterData.h"
#include "shared/DibImage.h"
#include "ui/CQVXEdit.h"
#include "ui/CQVXEffectListCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

namespace {

// Delivers the press straight to the widget and returns when it has been handled. The widget needs
// no focus for it, and no key release follows.
void PressKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// Compares the text and the slider of each input, so a control in which only one of the two
// follows a change fails.
void ExpectWeights(const CDialogCannelMixer& mixer, int red, int green, int blue)
{
    EXPECT_EQ(mixer.m_inputs[0]->m_edit->text(), QString::number(red));
    EXPECT_EQ(mixer.m_inputs[1]->m_edit->text(), QString::number(green));
    EXPECT_EQ(mixer.m_inputs[2]->m_edit->text(), QString::number(blue));
    EXPECT_EQ(mixer.m_inputs[0]->m_slider->value(), red);
    EXPECT_EQ(mixer.m_inputs[1]->m_slider->value(), green);
    EXPECT_EQ(mixer.m_inputs[2]->m_slider->value(), blue);
}

// Image boxes showing 4 x 4 pictures and a rectangle, with the services'
// profiles in a temporary folder.
class ColourTonePage : public ::testing::Test {
protected:
    ColourTonePage()
    {
        presetFolder = GetAppFolderPath(APPFOLDER_EFFECT) + "/";
        QDir(presetFolder).removeRecursively();
        QDir().mkpath(presetFolder);
        srgb = folder.filePath(QStringLiteral("sRGB.icc"));
        WriteSrgbProfile(srgb);
        services.srgbProfile = srgb;
        services.colorSpaceProfile = srgb;
        for (CQVX_LayerObject_Box* box : {&box1, &box2}) {
            box->path = folder.filePath(QStringLiteral("photo.png"));
            box->hasImage = 1;
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(QColor(100, 120, 140));
            box->SetPicture(QImageToDibBuffer(image, 32, 0).get());
        }
        // The rectangle sits between the boxes, so code that stops at the first target without a
        // picture would miss box2.
        owner.targets = {&box1, &rectangle, &box2};
        page = std::make_unique<CDialogColorEffect>(&owner, &host, nullptr);
        page->resize(450, 380);
        // Qt holds back the resize event of a hidden widget, so the layout is run by hand.
        page->ArrangeControls();
    }

    // One pixel speaks for the whole picture because the boxes are filled with a single colour.
    // The alpha byte is masked off.
    static QRgb Shown(const CQVX_LayerObject_Box& box)
    {
        return DibToQImage(box.picture.get()).pixel(1, 1) & 0xFFFFFF;
    }

    // Order matters for the members: the page comes last and is destroyed first, while the boxes,
    // owner and host it points to still exist, and the profile folder outlives them all.
    QTemporaryDir folder;
    QString presetFolder;
    QString srgb;
    CFakeModelServices services;
    CFakeUiServices ui;
    CFakeEffectPanelHost host;
    CFakeEffectPageOwner owner;
    CQVX_LayerObject_Box box1;
    CQVX_LayerObject_Box box2;
    CQVX_LayerObject_Rectangle rectangle;
    std::unique_ptr<CDialogColorEffect> page;
};

// Gamma is held to 0.10..10.00. The spin counts hundredths, and the slider positions are 100 times
// the base-ten logarithm: gamma 2 gives 30.1, so 30, and gamma 1.01 gives 0.43, so 0.
TEST(EffectGamma, ScaleBetweenGammaSliderSpinAndText)
{
    const struct {
        double gamma;
        const char* text;
        int slider;
        int spin;
    } cases[] = {
        {0.05, "0.10", -100, 10}, {20.0, "10.00", 100, 1000}, {2.0, "2.00", 30, 200},
        {1.0, "1.00", 0, 100},    {1.01, "1.01", 0, 101},     {0.0, "0.10", -100, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gamma);
        EXPECT_EQ(GammaToText(c.gamma), QString::fromLatin1(c.text));
        EXPECT_EQ(GammaToSlider(c.gamma), c.slider);
        EXPECT_EQ(GammaToSpin(c.gamma), c.spin);
    }
    EXPECT_DOUBLE_EQ(GammaFromSpin(101), 1.01);
    // Spin 5 would be 0.05 and is raised to the lower limit.
    EXPECT_DOUBLE_EQ(GammaFromSpin(5), 0.1);
    EXPECT_EQ(GammaToText(GammaFromSlider(30)), "2.00");
    // Slider 30 means 10^0.3 = 1.995. The text rounds this to "2.00" while the spin cuts it to
    // 199, so the two legitimately differ after a slider move.
    EXPECT_EQ(GammaToSpin(GammaFromSlider(30)), 199);
    // Text that is no number counts as 0 and so ends at the lower limit too.
    EXPECT_DOUBLE_EQ(GammaFromText("abc"), 0.1);
    EXPECT_DOUBLE_EQ(GammaFromText("20"), 10.0);
}

TEST_F(ColourTonePage, GammaControlsKeepInStep)
{
    const struct {
        const char* typed;
        const char* text;
        int slider;
        int spin;
    } cases[] = {{"0.05", "0.10", -100, 10}, {"20", "10.00", 100, 1000}, {"2", "2.00", 30, 200}};
    for (const auto& c : cases) {
        // Setting the text alone commits nothing; the commit clamps the number, rewrites the text
        // and moves the slider and the spin.
        page->m_gammaEdit->setText(c.typed);
        page->CommitGammaEdit();
        EXPECT_EQ(page->m_gammaEdit->text(), c.text);
        EXPECT_EQ(page->m_gammaSlider->value(), c.slider);
        EXPECT_EQ(page->GammaSpin(), c.spin);
    }
    page->m_gammaEdit->setText("1");
    page->CommitGammaEdit();
    page->StepGamma(1);
    EXPECT_EQ(page->m_gammaEdit->text(), "1.01");
    // One hundredth above 1.00 is less than one slider step, so the slider stays at 0 while the
    // text moves.
    EXPECT_EQ(page->m_gammaSlider->value(), 0);
    page->m_gammaSlider->setValue(30); // a page click: committed at once
    EXPECT_EQ(page->m_gammaEdit->text(), "2.00");
    EXPECT_EQ(page->GammaSpin(), 199);
    // The changes have switched the colour tone row on, although nobody clicked its check.
    EXPECT_EQ(owner.checks[2], 1);

    // A gamma of 0 from an object is shown as 0.10.
    box1.colorTone = std::make_unique<CQVXFilterData>();
    // An object may hold a gamma outside the range, and reading it must clamp just as typing does.
    box1.colorTone->gamma = 0.0;
    page->ReadFromObject(&box1);
    EXPECT_EQ(page->m_gammaEdit->text(), "0.10");
    EXPECT_EQ(page->m_gammaSlider->value(), -100);
}

TEST_F(ColourTonePage, DefaultPresetIsWrittenWithAPointUnderACommaLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text the returned
    // pointer refers to.
    const std::string old = std::setlocale(LC_ALL, nullptr);
    // A null result means the locale is not installed and the C locale is unchanged. The test goes
    // on with Qt's locale alone and says so in the log.
    const bool comma = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    const QLocale oldLocale;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The result is kept and asserted only after both locales are restored; an ASSERT here would
    // leave the process German for the tests that follow.
    const bool saved = page->Presets().SavePreset("plain", page->Values());
    QLocale::setDefault(oldLocale);
    std::setlocale(LC_ALL, old.c_str());
    if (!comma)
        GTEST_LOG_(INFO) << "de_DE.UTF-8 is not installed; only Qt's locale was German";
    ASSERT_TRUE(saved);
    QFile file(presetFolder + "plain.qvxdata");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compared byte for byte, so the order of the keys, the CRLF line ends and the point in "1.00"
    // are all part of the format. The MIX values are the packed weights explained in the mixer
    // test.
    EXPECT_EQ(file.readAll(), QByteArray("[EFFECT]\r\nEXPOSURE=0\r\nSATURATION=0\r\nCONTRAST=0\r\nSHARPNESS=0\r\n"
                                         "GAMMA=1.00\r\nBRIGHTNESS=0\r\nHUE=0\r\nUNION=0\r\nMIX_MONO=0\r\n"
                                         "MIX_RED=859006566700\r\nMIX_GREEN=859013120200\r\n"
                                         "MIX_BLUE=1288503296200\r\nMIX_GRAY=1000742650089\r\n"));
    file.close();

    // A file without the gray row is not listed.
    QFile partial(presetFolder + "partial.qvxdata");
    ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    partial.write("[EFFECT]\nEXPOSURE=10\nSATURATION=0\nCONTRAST=0\nSHARPNESS=0\nGAMMA=1.00\nBRIGHTNESS=0\n"
                  "HUE=0\nUNION=0\nMIX_MONO=0\nMIX_RED=859006566700\nMIX_GREEN=859013120200\n"
                  "MIX_BLUE=1288503296200\n");
    partial.close();
    // The file has to be named in the host's list, so that its absence from the rows can be put
    // down to the missing gray entry.
    host.lists[2] << "partial.qvxdata";
    page->LoadPresets();
    ASSERT_EQ(page->m_list->topLevelItemCount(), 1);
    EXPECT_EQ(page->m_list->topLevelItem(0)->text(0), "plain");
}

TEST_F(ColourTonePage, EditsClampUnifyAndReset)
{
    // Both ways of committing are covered: Enter here, and a direct CommitEditValue for the hue
    // below.
    page->m_exposure->m_edit->setText("150");
    PressKey(page->m_exposure->m_edit, Qt::Key_Return);
    EXPECT_EQ(page->m_exposure->m_edit->text(), "100");
    EXPECT_EQ(page->m_exposure->m_slider->value(), 100);
    EXPECT_EQ(page->Values().exposure, 100);
    ASSERT_FALSE(owner.tones.empty());
    EXPECT_EQ(owner.tones.back().first.exposure, 100);
    EXPECT_EQ(box1.colorTone->exposure, 100);
    page->m_hue->m_edit->setText("-999");
    page->m_hue->CommitEditValue();
    EXPECT_EQ(page->Values().hue, -180);

    const EffectData before = page->Values();
    page->m_checkUnify->click();
    EffectData expected = before;
    // Switching unify on replaces hue and saturation with starting values, here -180 and 0 by -160
    // and 80. All other values must stay, which is why the whole structure is compared.
    expected.toning = 1;
    expected.hue = -160;
    expected.saturation = 80;
    EXPECT_EQ(page->Values(), expected);
    EXPECT_EQ(page->m_hue->m_edit->text(), "-160");
    page->m_checkUnify->click();
    expected.toning = 0;
    // Switching it off sets both to 0 and does not bring back the earlier hue of -180.
    expected.hue = 0;
    expected.saturation = 0;
    EXPECT_EQ(page->Values(), expected);

    // Reset with the tone off: the controls only.
    const size_t applied = owner.tones.size();
    // The off state is set up by hand in each place that holds it: both boxes, the row's check and
    // the state of the bound object.
    box1.colorTone->enabled = 0;
    box2.colorTone->enabled = 0;
    owner.checks[2] = 0;
    owner.boundOn[2] = 0;
    page->OnReset();
    EXPECT_EQ(page->m_exposure->m_edit->text(), "0");
    EXPECT_EQ(page->m_gammaEdit->text(), "1.00");
    EXPECT_EQ(owner.checks[2], 0);
    EXPECT_EQ(box1.colorTone->enabled, 0);
    // The page shows 0 again while the box keeps its exposure of 100, since a tone that is off is
    // not overwritten by a reset.
    EXPECT_EQ(box1.colorTone->exposure, 100);
    ASSERT_EQ(owner.tones.size(), applied + 1);
    // The owner is still called once, with state 0, so the values are passed on without switching
    // the row on.
    EXPECT_EQ(owner.tones.back().second, 0);
}

// Enter on a focused button must not act as a dialog's OK. It sends the current values to the
// owner once more, and the panel gets no request to end.
TEST_F(ColourTonePage, EnterOnAButtonAppliesAgainAndKeepsThePanelOpen)
{
    page->show();
    page->m_btnSave->setFocus();
    const size_t applied = owner.tones.size();
    PressKey(page->m_btnSave, Qt::Key_Return);
    EXPECT_EQ(owner.tones.size(), applied + 1);
    EXPECT_TRUE(owner.ended.empty());
    EXPECT_EQ(owner.checks[2], 1);
}

TEST_F(ColourTonePage, ChannelMixerRowsPreviewAndEnd)
{
    // Packing: the four defaults and the weight limits.
    const struct {
        int red, green, blue;
        std::uint64_t packed;
    } rows[] = {{100, 0, 0, 859006566700ull},
                {0, 100, 0, 859013120200ull},
                {0, 0, 100, 1288503296200ull},
                {33, 33, 33, 1000742650089ull},
                {-200, 200, -200, 400ull << 16}};
    for (const auto& r : rows) {
        // Each weight is stored with 200 added, in 16 bits: red lowest, then green, then blue. For
        // 100, 0, 0 that is 300 + (200 << 16) + (200 << 32) = 859006566700. The last row has red
        // and blue at -200, which become 0 and leave only 400 << 16.
        EXPECT_EQ(TQVXChannelMixRow::FromPercentages(r.red, r.green, r.blue).Pack(), r.packed);
        const TQVXChannelMixRow back = TQVXChannelMixRow::Unpack(r.packed);
        EXPECT_EQ(back.Red(), r.red);
        EXPECT_EQ(back.Green(), r.green);
        EXPECT_EQ(back.Blue(), r.blue);
    }

    CDialogCannelMixer mixer(page.get());
    // The mix must be set before OnInitDialog, which fills the controls from it.
    mixer.m_mix = TQVXChannelMix{};
    mixer.OnInitDialog();
    ExpectWeights(mixer, 100, 0, 0);
    mixer.m_comboOutput->setCurrentIndex(1);
    ExpectWeights(mixer, 0, 100, 0);
    // Opening the mixer and changing the output row only display weights, so no preview may go out
    // yet.
    EXPECT_TRUE(owner.tones.empty());

    // Edits are held to -200..200; text that is no number is 0.
    const struct {
        const char* typed;
        int value;
    } edits[] = {{"250", 200}, {"-250", -200}, {"abc", 0}};
    for (const auto& e : edits) {
        mixer.m_inputs[0]->m_edit->setText(e.typed);
        PressKey(mixer.m_inputs[0]->m_edit, Qt::Key_Return);
        EXPECT_EQ(mixer.m_inputs[0]->m_edit->text(), QString::number(e.value));
        // The green row is still selected, so the red input changes the red share of the green
        // output.
        EXPECT_EQ(mixer.m_mix.green.Red(), e.value);
        EXPECT_EQ(owner.tones.back().first.channelMix.green.Red(), e.value);
    }

    const TQVXChannelMix before = mixer.m_mix;
    mixer.m_checkMonochrome->click();
    // Monochrome shows the gray row, with a combo box reduced to one disabled entry. The colour
    // rows are kept underneath, as the comparisons with the earlier mix show.
    ExpectWeights(mixer, 33, 33, 33);
    EXPECT_EQ(mixer.m_comboOutput->count(), 1);
    EXPECT_FALSE(mixer.m_comboOutput->isEnabled());
    EXPECT_EQ(owner.tones.back().first.channelMix.monochrome, 1);
    EXPECT_EQ(owner.checks[2], 1);
    EXPECT_EQ(mixer.m_mix.red, before.red);
    EXPECT_EQ(mixer.m_mix.green, before.green);
    EXPECT_EQ(mixer.m_mix.gray, before.gray);

    // Escape and Enter never close it; Enter on OK stores the row and previews.
    mixer.show();
    PressKey(&mixer, Qt::Key_Escape);
    EXPECT_TRUE(mixer.isVisible());
    mixer.m_btnOk->setFocus();
    // With its signals blocked the slider moves without a commit or a preview. The 10 can
    // therefore reach the mix only through Enter, which must read the row from the sliders.
    mixer.m_inputs[1]->m_slider->blockSignals(true);
    mixer.m_inputs[1]->m_slider->setValue(10);
    mixer.m_inputs[1]->m_slider->blockSignals(false);
    const size_t previews = owner.tones.size();
    PressKey(mixer.m_btnOk, Qt::Key_Return);
    EXPECT_TRUE(mixer.isVisible());
    EXPECT_EQ(mixer.m_mix.gray.Green(), 10);
    EXPECT_EQ(owner.tones.size(), previews + 1);
    mixer.hide();
}

TEST_F(ColourTonePage, MixerCancelAndOkThroughThePage)
{
    const QString texts[] = {page->m_mixerTexts[0]->text(), page->m_mixerTexts[1]->text(),
                             page->m_mixerTexts[2]->text()};
    EXPECT_EQ(texts[0], "( 100, 0, 0)");
    // Stands in for running the mixer as a modal dialog: the function plays the user and returns
    // the dialog's result. It has to call OnInitDialog itself before it touches a control.
    page->runMixer = [this](CDialogCannelMixer& mixer) {
        mixer.OnInitDialog();
        mixer.m_inputs[0]->m_slider->setValue(50);
        EXPECT_EQ(owner.tones.back().first.channelMix.red.Red(), 50);
        // The preview reaches the box while the mixer is still open, so Cancel has something to
        // undo.
        EXPECT_EQ(box1.colorTone->channelMix.red.Red(), 50);
        return IDCANCEL;
    };
    page->OnChannelMixer();
    EXPECT_EQ(page->Values().channelMix, TQVXChannelMix{});
    EXPECT_EQ(page->m_mixerTexts[0]->text(), texts[0]);
    // Cancel must do more than drop the mixer's values: the old mix is applied again, which puts
    // red back to 100 in the box and in the owner's last record.
    EXPECT_EQ(box1.colorTone->channelMix.red.Red(), 100);
    EXPECT_EQ(owner.tones.back().first.channelMix, TQVXChannelMix{});

    page->runMixer = [](CDialogCannelMixer& mixer) {
        mixer.OnInitDialog();
        mixer.m_inputs[0]->m_slider->setValue(50);
        return IDOK;
    };
    page->OnChannelMixer();
    EXPECT_EQ(page->Values().channelMix.red.Red(), 50);
    EXPECT_EQ(page->m_mixerTexts[0]->text(), "( 50, 0, 0)");
    // The second box is checked as well, since OK has to reach all image boxes and not just the
    // first.
    EXPECT_EQ(box2.colorTone->channelMix.red.Red(), 50);

    page->runMixer = [](CDialogCannelMixer& mixer) {
        mixer.OnInitDialog();
        mixer.m_checkMonochrome->click();
        return IDOK;
    };
    page->OnChannelMixer();
    // In monochrome the labels no longer show three weights per row; the first and the last both
    // show one gray share.
    EXPECT_EQ(page->m_mixerTexts[0]->text(), "( 33 )");
    EXPECT_EQ(page->m_mixerTexts[2]->text(), "( 33 )");
}

TEST_F(ColourTonePage, PanelTonesTheImageBoxesOnlyAndUncheckingGivesThePicturesBack)
{
    // Taken before the panel opens, as the reference for the untouched picture.
    const QRgb plain = Shown(box1);
    const CKD_GradientFill rectangleBefore = rectangle.transparency;
    SEffectPanelOpen open;
    open.page = 2;
    open.object = &box1;
    // The targets mix kinds on purpose, because the rectangle makes the row's check start as
    // indeterminate (2).
    open.targets = {&box1, &rectangle, &box2};
    CDialogShapeImage panel(open, &host, nullptr);
    ASSERT_TRUE(panel.OnInitDialog());
    ASSERT_EQ(panel.m_list->count(), 5);
    const int row = panel.RowOfKind(2);
    ASSERT_EQ(row, 2);
    EXPECT_EQ(panel.GetEffectCheck(2), 2); // a rectangle among the targets: not the same

    panel.m_colorPage->m_exposure->m_edit->setText("60");
    panel.m_colorPage->m_exposure->CommitEditValue();
    // An edit settles the indeterminate check to on, and both pictures change, while the
    // rectangle's enable state stays what it was.
    EXPECT_EQ(panel.GetEffectCheck(2), 1);
    EXPECT_NE(Shown(box1), plain);
    EXPECT_NE(Shown(box2), plain);
    EXPECT_EQ(rectangle.transparency.enable, rectangleBefore.enable);

    // A press in the check area toggles the row. Switched off, the boxes show their first pixels
    // again, so the tone must be worked from a kept source and not from the toned picture.
    panel.OnRowPressed(row, true);
    EXPECT_EQ(panel.GetEffectCheck(2), 0);
    EXPECT_EQ(Shown(box1), plain);
    EXPECT_EQ(Shown(box2), plain);
    // The values survive being switched off, so the next press brings the same tone back without
    // any edit.
    EXPECT_EQ(box1.colorTone->exposure, 60);

    panel.OnRowPressed(row, true);
    EXPECT_NE(Shown(box2), plain);
}

TEST_F(ColourTonePage, PrefillTakesTheLastBoxsToneSwitchedOff)
{
    // Plays the values remembered from an earlier box, which the host hands to the panel at
    // opening.
    SEffectLastValues last;
    last.hasColorTone = true;
    last.colorTone.exposure = 40;
    last.colorTone.gamma = 2.0;
    last.colorTone.channelMix = TQVXChannelMix{};
    host.last = last;
    const QRgb plain = Shown(box1);
    SEffectPanelOpen open;
    open.page = -1;
    open.object = &box1;
    open.targets = {&box1};
    CDialogShapeImage panel(open, &host, nullptr);
    ASSERT_TRUE(panel.OnInitDialog());
    ASSERT_NE(box1.colorTone, nullptr);
    // The remembered tone is stored in the box but left disabled: the picture stays as it was and
    // the row is unchecked, while the page already shows the old values, ready to be switched on.
    EXPECT_EQ(box1.colorTone->enabled, 0);
    EXPECT_EQ(box1.colorTone->exposure, 40);
    EXPECT_EQ(Shown(box1), plain);
    EXPECT_EQ(panel.m_colorPage->Values().exposure, 40);
    EXPECT_EQ(panel.m_colorPage->m_gammaEdit->text(), "2.00");
    EXPECT_EQ(panel.GetEffectCheck(2), 0);
}

} // namespace
