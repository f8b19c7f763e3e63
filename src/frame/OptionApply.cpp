/*
 * Turns a confirmed options record into commands to post, changed settings fields and a count of
 * page windows to close. The functions share no state, but IsLanguageChanged needs the settings as
 * they were: once ApplyOptionIdentity has copied the language into the same record, the ids are
 * equal and the change goes unnoticed.
 */
#include "frame/OptionApply.h"
#include "ui/ProgramCommands.h"

#include "dialogs/TQVXOptionResult.h"
#include "frame/EditCommandRules.h"

std::vector<unsigned> OptionToggleCommands(const TQVXOptionResult& r, const TQVXPageDisplaySetting& display,
                                           bool autoAdjust)
{
    std::vector<unsigned> commands;
    // The flags are ints, so only zero against nonzero counts: 2 against 1 is no difference. A
    // toggle sent without a difference would flip a setting that already matches.
    auto differs = [](int a, int b) { return (a != 0) != (b != 0); };
    if (differs(r.showRuler, display.showRuler))
        commands.push_back(ID_QVX_VIEW_RULER);
    static constexpr unsigned kUnitCommands[] = {ID_QVX_RULER_INCH, ID_QVX_RULER_MM, ID_QVX_RULER_PIXEL,
                                                 ID_QVX_RULER_PERCENT};
    if (r.rulerUnitIndex >= 0 && r.rulerUnitIndex < 4)
        commands.push_back(kUnitCommands[r.rulerUnitIndex]);
    if (differs(r.showGuideLine, display.showGuideLine))
        commands.push_back(ID_QVX_VIEW_GUIDELINES);
    if (differs(r.absorbGuide, display.absorbGuide))
        commands.push_back(ID_QVX_VIEW_SNAP_GUIDELINES);
    if (differs(r.showSmartGuide, display.showSmartGuide))
        commands.push_back(ID_QVX_VIEW_SMARTGUIDE);
    if (differs(r.showPointer, display.showPointer))
        commands.push_back(ID_QVX_VIEW_SMARTGUIDE_SPACING);
    if (differs(r.resize, autoAdjust ? 1 : 0))
        commands.push_back(ID_QVX_AUTO_ADJUST);
    return commands;
}

void ApplyOptionIdentity(TQVXSystemSetting& setting, const TQVXOptionResult& r)
{
    setting.language = r.language;
    setting.office = r.office;
    // Both types write the one password field but keep separate user IDs, so changing the type
    // leaves the other type's ID in place.
    if (r.office.type == 0) {
        setting.userId = r.userId;
        setting.userName = r.userName;
        setting.phoneNumber = r.phoneNumber;
        setting.password = r.password;
    } else if (r.office.type == 1) {
        // The second kind's page hands its user ID back in the record too;
        // left behind, a changed ID would be lost.
        setting.userIdSecondKind = r.userIdSecondKind;
        setting.password = r.password;
    }
}

int PageWindowsToClose(int count, int limit, bool tabbed)
{
    // Seven tabbed windows under a limit of five give 2.
    if (!tabbed || count <= limit)
        return 0;
    return count - limit;
}

bool IsLanguageChanged(const TQVXSystemSetting& before, const TQVXOptionResult& r)
{
    return before.language.id != r.language.id;
}
