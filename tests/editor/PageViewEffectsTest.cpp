// The page view's effect commands: presets read from their files, the
// cancels, the image-effect panel as a scripted answer, and restoring an
// image. Each checks the states pushed into the page history.

#include "PageViewFixture.h"
#include "ui/ProgramCommands.h"

#include "dialogs/effects/CDialogDropshadowEffect.h"
#include "dialogs/effects/CDialogShapeImage.h"
#include "dialogs/effects/CQVXEffectValue.h"
#include "model/CQVXObjectEffect.h"
#include "support/FakeEffectPanelHost.h"
#include "ui/CQVXEdit.h"
#include "model/IQVXEffectRedraw.h"

#include "foundation/AppFolders.h"
#include "ui/UiServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>

namespace {

// Runs effect commands on a page and counts the states they push into the history, so that an
// unwanted commit shows as well as a missing one. Commands enter through the view's menu, or
// OpenEffectDialog is called directly. When the view wants the image-effect panel, the run role
// passes the request to the test's panel function and takes its return value as the answer. SetUp
// writes the photo that PhotoBox refers to, and WritePreset puts a preset where its command finds
// it. At looks an object up in the working page on each call.
class PageViewEffects : public PageViewTest {
protected:
    PageViewEffects()
    {
        roles.effectPanelRun = [this](const SQVXEffectPanelRequest& request, QWidget*) {
            return panel ? panel(request) : int(IDCANCEL);
        };
    }

    void SetUp() override
    {
        ASSERT_TRUE(images.isValid());
        photo = images.filePath(QStringLiteral("photo.png"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::gray);
        ASSERT_TRUE(image.save(photo, "PNG"));
    }

    std::unique_ptr<CQVX_LayerObject_Box> PhotoBox(CKD_RectW rect)
    {
        auto box = Box(rect);
        box->path = photo;
        box->hasImage = 1;
        // The recorded natural size is larger than the file's 40 by 30 but has the same 4:3 shape.
        box->naturalImageRect = CKD_RectW(0, 0, 4000, 3000);
        box->drawMode = DIBDRAW_FILL;
        return box;
    }

    // Writes a preset file of the kind's folder and makes it entry 0 of the list.
    void WritePreset(int kind, const char* name, const QByteArray& text)
    {
        // Each kind has a folder numbered 10 plus the kind: transparency, kind 4, is read from
        // folder 14.
        const QString folder = GetAppFolderPath(10 + kind);
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + u'/' + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Replaces the whole list, so a preset written earlier for the same kind drops out of it.
        // The file itself is closed when this function returns, before a command reads it.
        settings.presetLists[kind] = {QString::fromLatin1(name)};
    }

    void Select(const std::vector<int>& indices)
    {
        view->Session().SelectLayerObject(-1, false);
        for (int i : indices)
            view->Session().SelectLayerObject(i, true);
    }

    int States() const { return history.GetStateCount(); }
    // Hides the fixture's At for points, which is why the paste points below are written
    // PageViewTest::At.
    CKD_LayerObjBase* At(int index) const { return Working()->GetObjectAt(index); }
    CQVX_LayerObject_Box* BoxAt(int index) const { return dynamic_cast<CQVX_LayerObject_Box*>(At(index)); }

    // The state of a command of the effects.
    bool Enabled(UINT command) const
    {
        // A command that the effects do not handle is reported here, rather than passing for a
        // disabled one.
        TQVXCommandUpdate update;
        EXPECT_TRUE(view->Operations().effects->OnUpdateCommand(command, &update));
        return update.enabled;
    }

    QTemporaryDir images;
    QString photo;
    // The image-effect panel's answer; none: cancelled.
    std::function<int(const SQVXEffectPanelRequest& request)> panel;
};

// OPACITY=40 becomes the alpha of the gradient's end, 255 * 40 / 100 = 102, while its start stays
// opaque at 255.
const QByteArray kTransparency = "[TRANSPARENT]\nOPACITY=40\nGRADCHECK=1\nANGLE=90\nGRAD=50\n";

TEST_F(PageViewEffects, EachPresetKindReachesTheSelectedObjects)
{
    auto page = NewPage();
    page->AddObject(PhotoBox(Px(10, 10, 110, 110)));
    page->AddObject(Shape(Px(150, 10, 250, 110)));
    Open(*page);
    Select({0, 1});

    WritePreset(4, "fade.qvxdata", kTransparency);
    WritePreset(3, "tint.qvxdata", "[OVERLAY]\nCOLOR=255\nAPPLY=60\nGRADCHECK=0\nANGLE=0\nGRADAPPLY=100\n");
    WritePreset(0, "soft.qvxdata", "[SHADOW]\nSIZE=100\nDISTANCE=5\nTRANSPARENCY=50\nDIFFUSION=3\nANGLE=45\n");
    WritePreset(1, "thin.qvxdata", "[KEYLINE]\nCOLOR=65280\nWIDTH= 2px\n");
    WritePreset(2, "warm.qvxdata",
                "[EFFECT]\nEXPOSURE=10\nSATURATION=0\nCONTRAST=0\nSHARPNESS=0\nGAMMA=1.0\nBRIGHTNESS=0\nHUE=0\n"
                "UNION=0\nMIX_MONO=0\nMIX_RED=859006566700\nMIX_GREEN=859013120200\nMIX_BLUE=1288503296200\n"
                "MIX_GRAY=1000742650089\n");

    // Both objects stay selected throughout, and each of the five commands must push exactly one
    // state for the two of them. The colour tone is no exception, though a rectangle cannot take
    // one: the box alone is enough for the commit.
    int states = States();
    for (UINT command : {ID_QVX_PRESET_TRANSPARENCY, ID_QVX_PRESET_OVERLAY, ID_QVX_PRESET_DROPSHADOW,
                         ID_QVX_PRESET_KEYLINE, ID_QVX_PRESET_COLORTONE}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(view->Menu().OnCmdMsg(command));
        EXPECT_EQ(States(), ++states);
    }
    for (int i : {0, 1}) {
        const CKD_LayerObjBase* object = At(i);
        EXPECT_EQ(object->transparency.kind, CKD_GradientFill::Angle);
        EXPECT_EQ(object->transparency.startColor >> 24, 255u);
        EXPECT_EQ(object->transparency.endColor >> 24, 102u);
        EXPECT_EQ(object->overlay.enable, 1);
        EXPECT_EQ(object->overlay.startColor >> 24, 0u);
        EXPECT_EQ(object->dropShadow.enable, 1);
        // TRANSPARENCY=50 gives 255 * 50 / 100 = 127.5, cut to 127; the colour bits below the
        // alpha are 0.
        EXPECT_EQ(object->dropShadow.color, 127u << 24);
    }
    // The width is read in spite of the leading space and the unit: " 2px" is 2, held in
    // thousandths as 2000.
    EXPECT_EQ(BoxAt(0)->keyLinePixelWidth, 2000);
    // A rectangle takes the key line as its own line colour: 65280 is 0x00FF00, here with full
    // alpha.
    EXPECT_EQ(dynamic_cast<CQVX_LayerObject_Rectangle*>(At(1))->lineColor, 0xFF00FF00u);
    ASSERT_NE(BoxAt(0)->colorTone, nullptr);
    EXPECT_EQ(BoxAt(0)->colorTone->enabled, 1);
    EXPECT_EQ(BoxAt(0)->colorTone->exposure, 10);
}

TEST_F(PageViewEffects, PresetsThatCannotBeUsedChangeNothing)
{
    auto page = NewPage();
    page->AddObject(Shape(Px(10, 10, 110, 110)));
    auto empty = Box(Px(150, 10, 250, 110)); // no image: not usable
    page->AddObject(std::move(empty));
    page->AddObject(Text(Px(10, 150, 110, 200)));
    page->AddObject(Line(1000, 1000, 20000, 20000));
    Open(*page);
    const int states = States();

    struct Case {
        const char* name;
        std::function<void()> prepare;
        UINT command;
        std::vector<int> selection;
    };
    // The cases share one page and the preset folders, so a file written by an earlier case is
    // still there later. Each prepare sets the list its command will look in just before the
    // command runs.
    const std::vector<Case> cases = {
        {"entry beyond the list",
         [&] { WritePreset(4, "fade.qvxdata", kTransparency); },
         ID_QVX_PRESET_TRANSPARENCY + 1,
         {0}},
        {"entry holding a folder",
         [&] { settings.presetLists[4] = {QStringLiteral("../fade.qvxdata")}; },
         ID_QVX_PRESET_TRANSPARENCY,
         {0}},
        {"missing file",
         [&] { settings.presetLists[4] = {QStringLiteral("gone.qvxdata")}; },
         ID_QVX_PRESET_TRANSPARENCY,
         {0}},
        {"tone without gray row",
         [&] {
             WritePreset(2, "half.qvxdata",
                         "[EFFECT]\nEXPOSURE=1\nSATURATION=0\nCONTRAST=0\nSHARPNESS=0\nGAMMA=1\nBRIGHTNESS=0\nHUE=0\n"
                         "UNION=0\nMIX_MONO=0\nMIX_RED=1\nMIX_GREEN=1\nMIX_BLUE=1\n");
         },
         ID_QVX_PRESET_COLORTONE,
         {0}},
        {"tone on a rectangle",
         [&] {
             WritePreset(2, "full.qvxdata",
                         "[EFFECT]\nEXPOSURE=1\nSATURATION=0\nCONTRAST=0\nSHARPNESS=0\nGAMMA=1\nBRIGHTNESS=0\nHUE=0\n"
                         "UNION=0\nMIX_MONO=0\nMIX_RED=1\nMIX_GREEN=1\nMIX_BLUE=1\nMIX_GRAY=1\n");
         },
         ID_QVX_PRESET_COLORTONE,
         {0}},
        {"a box without image",
         [&] { WritePreset(4, "fade.qvxdata", kTransparency); },
         ID_QVX_PRESET_TRANSPARENCY,
         {1}},
        {"key line on a text and a line",
         [&] { WritePreset(1, "k.qvxdata", "[KEYLINE]\nCOLOR=1\nWIDTH=3\n"); },
         ID_QVX_PRESET_KEYLINE,
         {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        Select(c.selection);
        view->Menu().OnCmdMsg(c.command);
        // states is never advanced, so one stray commit makes this check fail for its own case and
        // for those after it.
        EXPECT_EQ(States(), states);
        EXPECT_EQ(At(0)->transparency.enable, 0);
        EXPECT_EQ(At(1)->transparency.enable, 0);
    }
}

TEST_F(PageViewEffects, CancelsCommitOnlyChangesAndCancelAllOnce)
{
    auto page = NewPage();
    auto shadowed = PhotoBox(Px(10, 10, 110, 110));
    shadowed->dropShadow.enable = 1;
    shadowed->overlay.enable = 1;
    page->AddObject(std::move(shadowed));
    auto locked = Shape(Px(150, 10, 250, 110));
    // A rectangle is locked through locked; the photo boxes in the tests below use lockValue.
    locked->locked = 1;
    locked->transparency.enable = 1;
    page->AddObject(std::move(locked));
    Open(*page);
    int states = States();

    // An empty selection cancels nothing.
    view->Menu().OnCmdMsg(ID_QVX_CANCEL_DROPSHADOW);
    EXPECT_EQ(States(), states);
    EXPECT_EQ(At(0)->dropShadow.enable, 1);

    Select({0});
    EXPECT_TRUE(Enabled(ID_QVX_CANCEL_DROPSHADOW));
    EXPECT_FALSE(Enabled(ID_QVX_CANCEL_TRANSPARENCY));
    view->Menu().OnCmdMsg(ID_QVX_CANCEL_DROPSHADOW);
    EXPECT_EQ(States(), ++states);
    EXPECT_EQ(At(0)->dropShadow.enable, 0);
    // Nothing left to cancel: no state.
    view->Menu().OnCmdMsg(ID_QVX_CANCEL_DROPSHADOW);
    EXPECT_EQ(States(), states);

    // Cancel all: the overlay and nothing of the locked shape, one state.
    Select({0, 1});
    EXPECT_TRUE(Enabled(ID_QVX_CANCEL_ALL_EFFECTS));
    view->Menu().OnCmdMsg(ID_QVX_CANCEL_ALL_EFFECTS);
    EXPECT_EQ(States(), ++states);
    EXPECT_EQ(At(0)->overlay.enable, 0);
    EXPECT_EQ(At(1)->transparency.enable, 1);
    // The locked rectangle still has its transparency, but that does not count as something to
    // cancel, so the second run commits nothing.
    view->Menu().OnCmdMsg(ID_QVX_CANCEL_ALL_EFFECTS);
    EXPECT_EQ(States(), states);

    // With the locked shape current, the single cancels are off, cancel all is not.
    At(0)->overlay.enable = 1;
    Select({0, 1});
    // Selecting 1 again makes sure that the locked rectangle is the current object. The single
    // cancels go by that object, whereas cancel all looks at the whole selection, where the box
    // has an overlay again.
    view->Session().SelectLayerObject(1, true);
    ASSERT_EQ(view->GetCurrentObjectIndex(), 1);
    EXPECT_FALSE(Enabled(ID_QVX_CANCEL_OVERLAY));
    EXPECT_TRUE(Enabled(ID_QVX_CANCEL_ALL_EFFECTS));
}

TEST_F(PageViewEffects, PanelCancelPutsObjectsBackAndOkCommitsOnce)
{
    auto page = NewPage();
    page->AddObject(PhotoBox(Px(10, 10, 110, 110)));
    page->AddObject(Shape(Px(150, 10, 250, 110)));
    Open(*page);
    Select({0, 1});
    const int states = States();

    int runs = 0;
    int answer = IDCANCEL;
    std::vector<CKD_LayerObjBase*> seen;
    // This function plays the user: it changes every target, checks that the page holds still, and
    // returns whatever answer holds at that moment. Capturing answer by reference lets the same
    // function first cancel and then accept.
    panel = [&](const SQVXEffectPanelRequest& request) {
        ++runs;
        seen = request.targets;
        EXPECT_EQ(request.page, 3u);
        EXPECT_TRUE(request.apply);
        OverlayData overlay;
        overlay.opacity = 70;
        for (CKD_LayerObjBase* object : request.targets)
            CQVXObjectEffect{request.redraw, object}.SetOverlay(overlay, 1);
        // A refresh of the page arriving meanwhile waits for the panel.
        QMetaObject::invokeMethod(
            view.get(), [this] { view->Session().Reload(); }, Qt::QueuedConnection);
        // Runs the queued Reload while the panel is still open. The object must keep its address,
        // since the panel works on the raw pointers in request.targets; a reload that replaced the
        // objects now would leave them dangling.
        QCoreApplication::processEvents();
        EXPECT_EQ(Working()->GetObjectAt(0), request.targets.at(0));
        return answer;
    };

    view->Operations().effects->OpenEffectDialog(3, At(0), true);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(States(), states);
    // The panel had already set both overlays, so the cancel has to put the old values back. The
    // attributes are stored after OK, not after a cancel.
    EXPECT_EQ(At(0)->overlay.enable, 0);
    EXPECT_EQ(At(1)->overlay.enable, 0);
    EXPECT_EQ(settings.attributeStores, 0);

    answer = IDOK;
    // Emptied so that the two PageReloaded calls expected at the end belong to the OK run alone.
    frame.log.clear();
    view->Operations().effects->OpenEffectDialog(3, At(0), true);
    EXPECT_EQ(States(), states + 1);
    EXPECT_EQ(At(0)->overlay.enable, 1);
    EXPECT_EQ(settings.attributeStores, 1);
    // The deferred refresh ran once the panel had closed.
    EXPECT_EQ(frame.Count(CFakeViewFrame::Call::PageReloaded), 2);
}

TEST_F(PageViewEffects, PanelOpensOnlyOnObjectsItCanChange)
{
    auto page = NewPage();
    auto locked = PhotoBox(Px(10, 10, 110, 110));
    locked->lockValue = 1;
    page->AddObject(std::move(locked));
    page->AddObject(Box(Px(150, 10, 250, 110))); // no image
    page->AddObject(Text(Px(10, 150, 110, 200)));
    page->AddObject(Line(1000, 1000, 20000, 20000));
    Open(*page);
    int runs = 0;
    panel = [&](const SQVXEffectPanelRequest&) { return ++runs, IDOK; };
    const int states = States();
    for (int i = 0; i < 4; ++i) {
        Select({i});
        view->Operations().effects->OpenEffectDialog(0, At(i), false);
    }
    // No selection, no panel either.
    view->Session().SelectLayerObject(-1, false);
    view->Operations().effects->OpenEffectDialog(0, At(0), false);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(States(), states);
}

// Turns p about c. With positive degrees the x axis goes towards the y axis: at 90 degrees a point
// at c + (1, 0) lands on c + (0, 1).
CKD_PointW Turn(CKD_PointW p, CKD_PointW c, double degrees)
{
    const double t = degrees * 3.1415926535 / 180;
    return CKD_PointW(c.x + std::cos(t) * (p.x - c.x) - std::sin(t) * (p.y - c.y),
                      c.y + std::sin(t) * (p.x - c.x) + std::cos(t) * (p.y - c.y));
}

TEST_F(PageViewEffects, RestoreMakesAMovableBoxTheWholeImageInPlace)
{
    for (bool sloppy : {false, true}) {
        SCOPED_TRACE(sloppy);
        history.RemoveAll();
        auto page = NewPage();
        auto box = PhotoBox(Px(100, 80, 200, 180));
        box->templateBox = std::make_unique<CQVXBox>();
        // movable lets the restore change the frame of the box itself; the next test shows a box
        // that is refilled instead.
        box->templateBox->movable = 1;
        box->angle = 30.0;
        box->imageRotation = 12.0;
        box->magnificationX = box->magnificationY = 2.0;
        box->imageOffsetX = -3000;
        box->imageOffsetY = -2000;
        if (sloppy)
            box->frameKind = FRAMEKIND_SLOPPYBORDER;
        page->AddObject(std::move(box));
        Open(*page);
        Select({0});
        ASSERT_TRUE(Enabled(ID_QVX_RESTORE_IMAGE));

        const CQVX_LayerObject_Box* before = BoxAt(0);
        const CKD_RectW image = before->GetImageRect(true);
        // The image rectangle is given as if the box were not turned. Turning its centre by the
        // box's 30 degrees about the box's centre gives the place where the user sees it, and the
        // restored frame must be centred there.
        const CKD_PointW seen = Turn(image.CenterPoint(), before->rect.CenterPoint(), 30.0);
        const int states = States();
        view->Menu().OnCmdMsg(ID_QVX_RESTORE_IMAGE);
        EXPECT_EQ(States(), states + 1);

        const CQVX_LayerObject_Box* after = BoxAt(0);
        EXPECT_EQ(after->imageRotation, 0.0);
        const CKD_RectW area = after->GetFrameArea();
        EXPECT_NEAR(area.Width(), image.Width(), 1e-6);
        EXPECT_NEAR(area.Height(), image.Height(), 1e-6);
        EXPECT_NEAR(area.CenterPoint().x, seen.x, 1e-6);
        EXPECT_NEAR(area.CenterPoint().y, seen.y, 1e-6);
        if (sloppy) {
            // The border lies outside the frame area, so the box must be larger than the image:
            // for an image 1000 wide and 1000 high the box is 1150 by 1200.
            EXPECT_NEAR(after->rect.Width(), image.Width() * 1.15, 1e-6);
            EXPECT_NEAR(after->rect.Height(), image.Height() * 1.2, 1e-6);
        }
        const CKD_RectW shown = after->GetImageRect(true);
        EXPECT_NEAR(shown.left, area.left, 1e-6);
        EXPECT_NEAR(shown.top, area.top, 1e-6);
        EXPECT_NEAR(shown.Width(), area.Width(), 1e-6);
    }
}

TEST_F(PageViewEffects, RestoreFillsFixedBoxesAndLeavesGroupedAndLockedOnes)
{
    auto page = NewPage();
    auto fixed = PhotoBox(Px(10, 10, 110, 110));
    fixed->imageRotation = 20.0;
    fixed->magnificationX = fixed->magnificationY = 3.0;
    page->AddObject(std::move(fixed));
    auto locked = PhotoBox(Px(150, 10, 250, 110));
    locked->lockValue = 1;
    locked->imageRotation = 20.0;
    page->AddObject(std::move(locked));
    page->AddObject(PhotoBox(Px(10, 150, 60, 200)));
    page->AddObject(PhotoBox(Px(70, 150, 120, 200)));
    for (int i : {2, 3})
        dynamic_cast<CQVX_LayerObject_Box*>(page->GetObjectAt(i))->imageRotation = 15;
    Group(*page, {2, 3});
    Open(*page);
    // Of the group, object 2 alone is selected, yet neither member may change. Object 1 is
    // selected as well, but locked.
    Select({0, 1, 2});
    view->Menu().OnCmdMsg(ID_QVX_RESTORE_IMAGE);

    const CQVX_LayerObject_Box* box = BoxAt(0);
    EXPECT_EQ(box->imageRotation, 0.0);
    const CKD_RectW image = box->GetImageRect(true);
    // Covering is enough here: the image may reach beyond the box on either side, but must leave
    // no gap at its left or right.
    EXPECT_LE(image.left, box->rect.left + 1e-6);
    EXPECT_GE(image.right, box->rect.right - 1e-6);
    EXPECT_LT(box->magnificationX, 3.0);
    EXPECT_EQ(BoxAt(1)->imageRotation, 20.0);
    EXPECT_EQ(BoxAt(2)->imageRotation, 15.0);
    EXPECT_EQ(BoxAt(3)->imageRotation, 15.0);
}

TEST_F(PageViewEffects, SettingsCommandsOpenThePanelOnTheObjectUnderThePastePoint)
{
    auto page = NewPage();
    page->AddObject(PhotoBox(Px(10, 10, 110, 110)));
    Open(*page);
    Select({0});
    std::vector<UINT> pages;
    panel = [&](const SQVXEffectPanelRequest& request) {
        pages.push_back(request.page);
        EXPECT_EQ(request.object, At(0));
        return IDCANCEL;
    };
    settings.pastePoint = PageViewTest::At(50, 50);
    // The order is that of the panel pages, not of the ids: 33020 opens page 2 and 33018 page 3.
    for (UINT command : {33014u, 33016u, 33020u, 33018u, 33021u})
        EXPECT_TRUE(view->Menu().OnCmdMsg(command));
    EXPECT_EQ(pages, (std::vector<UINT>{0, 1, 2, 3, 4}));

    // Off the object, or without a current book: no panel.
    settings.pastePoint = PageViewTest::At(300, 300);
    view->Menu().OnCmdMsg(ID_QVX_DROPSHADOW_SETTINGS);
    settings.pastePoint = PageViewTest::At(50, 50);
    settings.hasBook = false;
    view->Menu().OnCmdMsg(ID_QVX_DROPSHADOW_SETTINGS);
    EXPECT_EQ(pages.size(), 5u);
}

TEST_F(PageViewEffects, TheEffectPanelOnAPageCommitsOnOkAndLeavesAllOnCancel)
{
    auto page = NewPage();
    page->AddObject(PhotoBox(Px(10, 10, 110, 110)));
    page->AddObject(Shape(Px(150, 10, 250, 110)));
    Open(*page);
    Select({0, 1});
    const int states = States();
    const CKD_DropShadow before = At(1)->dropShadow;

    CFakeEffectPanelHost host;
    int answer = IDCANCEL;
    panel = [&](const SQVXEffectPanelRequest& request) {
        SEffectPanelOpen open;
        open.page = int(request.page);
        open.object = request.object;
        open.apply = request.apply;
        open.targets = request.targets;
        open.redraw = request.redraw;
        // The real dialog runs here on the fields of the request; it is initialised and edited,
        // and the scripted answer stands in for its buttons. The name hides the fixture's panel
        // inside the lambda.
        CDialogShapeImage panel(open, &host, nullptr);
        EXPECT_TRUE(panel.OnInitDialog());
        // The field shows the size with 100 added, so 130 is stored as 30. The text is entered and
        // then committed, and both targets must hold the new value before the panel answers.
        panel.m_shadowPage->m_size->m_edit->setText("130");
        panel.m_shadowPage->m_size->CommitEditValue();
        for (CKD_LayerObjBase* object : request.targets)
            EXPECT_EQ(object->dropShadow.size, 30);
        return answer;
    };

    view->Operations().effects->OpenEffectDialog(0, At(0), false);
    EXPECT_EQ(States(), states);
    // Object 1 is not the one the panel was opened on, but it was a target, so it has to be put
    // back too.
    EXPECT_EQ(At(1)->dropShadow.size, before.size);
    EXPECT_EQ(At(1)->dropShadow.enable, before.enable);
    EXPECT_EQ(settings.attributeStores, 0);

    answer = IDOK;
    view->Operations().effects->OpenEffectDialog(0, At(0), false);
    EXPECT_EQ(States(), states + 1);
    EXPECT_EQ(At(0)->dropShadow.size, 30);
    EXPECT_EQ(At(1)->dropShadow.enable, 1);
    EXPECT_EQ(settings.attributeStores, 1);
}

} // namespace
