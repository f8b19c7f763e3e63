// The settings command built from its roles, without a frame: the dialog's
// values taken into the settings, the display and the window, and a new
// language's texts.

#include "frame/CFrameOptionCommands.h"

#include "dialogs/TQVXOptionResult.h"
#include "ui/ProgramCommands.h"

#include "support/FakeFrameOptionSettings.h"
#include "support/FakeFrameOptionWindow.h"
#include "support/FakeFrameOptions.h"
#include "support/FakePageViewSettings.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class FrameOptionCommandsTest : public ::testing::Test {
protected:
    // A confirmed result that keeps every display toggle as it is.
    TQVXOptionResult Unchanged() const
    {
        TQVXOptionResult result;
        result.showRuler = m_display.display.showRuler;
        result.showGuideLine = m_display.display.showGuideLine;
        result.absorbGuide = m_display.display.absorbGuide;
        result.showSmartGuide = m_display.display.showSmartGuide;
        result.showPointer = m_display.display.showPointer;
        result.resize = m_window.m_autoAdjust ? 1 : 0;
        result.rulerUnitIndex = -1;
        return result;
    }

    CFakeFrameOptions m_options;
    CFakeFrameOptionSettings m_settings{m_options};
    CFakeFrameOptionsDialog m_dialog;
    CFakePageViewSettings m_display;
    CFakeFrameOptionWindow m_window;
    CFrameOptionCommands m_commands{m_settings, m_dialog, m_display, m_window};
};

TEST_F(FrameOptionCommandsTest, ConfirmedOptionsPostTheirTogglesAndALanguageRelabels)
{
    CFrameCommandTable table;
    m_commands.Register(table);
    // Cancel changes nothing.
    ASSERT_TRUE(table.Run(ID_QVX_OPTIONS));
    EXPECT_EQ(m_dialog.m_shown, 1);
    EXPECT_EQ(m_settings.m_system.language.id, QString());
    EXPECT_TRUE(m_window.m_posted.empty());
    EXPECT_EQ(m_display.displayStores, 0);

    TQVXOptionResult result = Unchanged();
    result.rulerUnitIndex = 2; // pixel
    result.language.id = QStringLiteral("de");
    result.office.unit = 2;
    result.limitNum = 6;
    result.showExtension = 1;
    m_settings.m_tables[QStringLiteral("de")] = {{101, QStringLiteral("Rahmen")}};
    m_settings.m_zoomTexts[QStringLiteral("de")] = {QStringLiteral("Einpassen")};
    // The language page's charset table becomes the program's only now.
    result.charset = std::make_shared<CQVXXmlCharaSet>();
    result.charset->AddText(QStringLiteral("shop"), QStringLiteral("Laden"));
    m_dialog.m_confirm = true;
    m_dialog.m_result = result;
    m_commands.OnOptionSettings();
    EXPECT_EQ(m_settings.m_system.language.id, QStringLiteral("de"));
    QString shop;
    EXPECT_TRUE(m_settings.m_charaSet.ResolveReference(QStringLiteral("#shop"), &shop));
    EXPECT_EQ(shop, QStringLiteral("Laden"));
    EXPECT_EQ(m_settings.m_zoomReloads, 1);
    EXPECT_EQ(m_settings.GetZoomTexts(), QStringList{"Einpassen"});
    EXPECT_EQ(m_options.m_messages.value(101), QStringLiteral("Rahmen"));
    EXPECT_EQ(m_display.display.rulerUnit, 2); // the office's unit
    EXPECT_EQ(m_window.m_relabels, 1);
    EXPECT_EQ(m_window.m_pageWindowRefreshes, 1);
    // The unit command is posted, to run after the apply; nothing else toggles.
    EXPECT_EQ(m_window.m_posted, std::vector<unsigned>{ID_QVX_RULER_PIXEL});
    EXPECT_EQ(m_window.m_closeLimits, std::vector<int>{6});
    EXPECT_EQ(m_window.m_paneRefreshes, std::vector<bool>{true});
    EXPECT_EQ(m_settings.m_optionSetting.limitNum, 6);

    // A language without a message file leaves the table empty and the
    // window as it is.
    m_dialog.m_result.language.id = QStringLiteral("xx");
    m_commands.OnOptionSettings();
    EXPECT_TRUE(m_options.m_messages.isEmpty());
    EXPECT_EQ(m_settings.m_zoomReloads, 1);
    EXPECT_EQ(m_window.m_relabels, 1);
    // The same language again is no change of language.
    m_commands.OnOptionSettings();
    EXPECT_EQ(m_window.m_pageWindowRefreshes, 2);
}

// The switch the result is compared with is the window's, read at each apply.
TEST_F(FrameOptionCommandsTest, TheAutoAdjustToggleIsPostedWhereTheResultDiffersFromTheWindow)
{
    const struct {
        const char* name;
        std::function<void(TQVXOptionResult&)> change;
        std::vector<unsigned> posted;
    } cases[] = {
        {"nothing", [](TQVXOptionResult&) {}, {}},
        {"adjust", [](TQVXOptionResult& r) { r.resize = !r.resize; }, {ID_QVX_AUTO_ADJUST}},
    };
    for (const bool autoAdjust : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " auto adjust " << autoAdjust);
            m_window.m_autoAdjust = autoAdjust;
            m_window.m_posted.clear();
            TQVXOptionResult result = Unchanged();
            c.change(result);
            m_commands.ApplyOptionSettings(result);
            EXPECT_EQ(m_window.m_posted, c.posted);
        }
}

} // namespace
