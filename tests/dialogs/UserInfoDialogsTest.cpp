/*
 * Checks the dialogs that take the user's id, name, phone and password: the one for the first run
 * and the two option pages. Tests type into the fields and then look at two outputs, the record or
 * result written and the messages the fake services noted, by number or as finished text. The
 * pages are filled by OnInitDialog, which has to come before typing, and are judged by
 * CheckUserData without being shown. A refusal leaves the user id in the target empty.
 */
#include "dialogs/CDialogOptionUserInfoA.h"
#include "dialogs/CDialogOptionUserInfoB.h"
#include "dialogs/CDialogUserInfoA.h"
#include "dialogs/TQVXOptionResult.h"
#include "foundation/ProgramMessages.h"

#include "definitions/TQVXSystemSetting.h"

#include "support/FakeFoundationServices.h"
#include "support/FakeUiServices.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class UserInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_messages.m_messages.insert(kMsgUserInfoTitle, "Your identity");
        m_messages.m_messages.insert(kMsgUserInfoPrefixMismatch, "6010 prefix %s");
        m_messages.m_messages.insert(kMsgUserInfoPrefixRule, "begins with %s");
        m_messages.m_messages.insert(kMsgOptionsUserInformation, "User");
    }

    // Clearing comes first because the pages open with stored values. An empty text therefore
    // leaves the field empty, and other text goes through the field's key handling as typed input
    // does.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // The id AB1 fits the office prefix AB, so an unchanged page A can pass the prefix rule. The
    // second id B-7 does not begin with AB; it belongs to page B, whose check takes no office.
    static TQVXSystemSetting Stored(int connectServer)
    {
        TQVXSystemSetting setting;
        setting.office.type = 0;
        setting.office.userIdPrefix = "AB";
        setting.office.connectServer = connectServer;
        setting.userId = "AB1";
        setting.userName = "Ann";
        setting.phoneNumber = "012";
        setting.password = "secret";
        setting.userIdSecondKind = "B-7";
        return setting;
    }

    static TQVXXmlOffeceContent OfficeWithPrefix(const QString& prefix)
    {
        TQVXXmlOffeceContent office;
        office.userIdPrefix = prefix;
        return office;
    }

    CFakeFoundationServices m_messages;
    CFakeUiServices m_ui;
};

TEST_F(UserInfoTest, FirstRunIdentityChecksThePrefixExactly)
{
    // The comparison minds case, so xy123 fails against XY, and an id shorter than the prefix, X,
    // fails too. An empty prefix accepts any-id.
    const struct {
        const char* prefix;
        const char* userId;
        bool accepted;
    } cases[] = {{"XY", "XY123", true}, {"XY", "xy123", false}, {"XY", "X", false}, {"", "any-id", true}};
    for (const auto& c : cases) {
        m_ui.m_texts.clear();
        TQVXSystemSetting setting;
        CDialogUserInfoA dialog(&setting, c.prefix);
        dialog.show();
        Type(dialog.m_editUserId, c.userId);
        Type(dialog.m_editName, " Ann Lee ");
        Type(dialog.m_editPhone, "0123");
        QTest::mouseClick(dialog.m_btnOk, Qt::LeftButton);
        EXPECT_EQ(dialog.isVisible(), !c.accepted) << c.userId;
        if (c.accepted) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_TRUE(m_ui.m_texts.isEmpty());
            EXPECT_EQ(setting.userId, c.userId);
            EXPECT_EQ(setting.userName, " Ann Lee ");
            EXPECT_EQ(setting.phoneNumber, "0123");
        } else {
            // The mismatch message carries the prefix, so it arrives as finished text in m_texts
            // and not as a bare number in m_shown.
            EXPECT_EQ(m_ui.m_texts, QStringList{"6010 prefix XY"}) << c.userId;
            EXPECT_TRUE(setting.userId.isEmpty());
        }
    }
}

TEST_F(UserInfoTest, TheOfficesPrefixRuleStandsInTheUserIdField)
{
    TQVXSystemSetting setting;
    CDialogUserInfoA dialog(&setting, "DA");
    dialog.show();
    EXPECT_EQ(dialog.m_editUserId->placeholderText(), "begins with DA");
    // Without a prefix there is no rule to show, so the field stays blank instead of reading
    // "begins with" and nothing more.
    CDialogUserInfoA without(&setting, "");
    without.show();
    EXPECT_TRUE(without.m_editUserId->placeholderText().isEmpty());

    CDialogOptionUserInfoA page(Stored(0));
    page.OnInitDialog();
    EXPECT_EQ(page.m_editUserId->placeholderText(), "begins with AB");
    // The placeholder disappears while the field holds AB1, so the tool tip keeps the rule within
    // reach.
    EXPECT_EQ(page.m_editUserId->toolTip(), "begins with AB");
}

TEST_F(UserInfoTest, FirstRunIdentityAsksForTheFirstEmptyField)
{
    // The fields are asked for in the order id, name, phone, and one message is shown for each OK.
    // The id XY1 fits the prefix, so the prefix rule cannot be what refuses it.
    const struct {
        const char *userId, *name, *phone;
        int message;
    } cases[] = {{"", "", "", 6007}, {"XY1", "", "", 6008}, {"XY1", "Ann", "", 6009}, {"", "Ann", "012", 6007}};
    for (const auto& c : cases) {
        m_ui.m_shown.clear();
        TQVXSystemSetting setting;
        CDialogUserInfoA dialog(&setting, "XY");
        dialog.show();
        Type(dialog.m_editUserId, c.userId);
        Type(dialog.m_editName, c.name);
        Type(dialog.m_editPhone, c.phone);
        QTest::mouseClick(dialog.m_btnOk, Qt::LeftButton);
        EXPECT_EQ(m_ui.ShownNumbers(), std::vector<int>{c.message});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(setting.userId.isEmpty() && setting.userName.isEmpty() && setting.phoneNumber.isEmpty());
    }
}

TEST_F(UserInfoTest, FirstRunIdentityLaterEscapeAndCloseStoreNothing)
{
    // The three ways of leaving end as accepted although nothing is stored, so a caller can't
    // learn from the result whether an identity was entered and has to look at the record.
    for (int way = 0; way < 3; ++way) {
        TQVXSystemSetting setting;
        setting.userName = "earlier";
        CDialogUserInfoA dialog(&setting, "");
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Your identity");
        EXPECT_EQ(dialog.m_editName->text(), "earlier");
        Type(dialog.m_editUserId, "typed");
        Type(dialog.m_editName, "typed");
        if (way == 0)
            QTest::mouseClick(dialog.m_btnLater, Qt::LeftButton);
        else if (way == 1)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
        EXPECT_FALSE(dialog.isVisible()) << way;
        EXPECT_EQ(dialog.result(), QDialog::Accepted) << way;
        EXPECT_TRUE(setting.userId.isEmpty()) << way;
        EXPECT_EQ(setting.userName, "earlier") << way;
        EXPECT_TRUE(m_ui.m_shown.isEmpty());
    }
}

TEST_F(UserInfoTest, PagesFillFromTheRecordWithThePasswordRowByTheConnectFlag)
{
    for (int connect : {0, 1}) {
        const TQVXSystemSetting stored = Stored(connect);
        CDialogOptionUserInfoA pageA(stored);
        pageA.OnInitDialog();
        EXPECT_EQ(pageA.m_wndGroup->title(), "User");
        EXPECT_EQ(pageA.m_editUserId->text(), "AB1");
        EXPECT_EQ(pageA.m_editName->text(), "Ann");
        EXPECT_EQ(pageA.m_editPhone->text(), "012");
        // The password is filled in even when its row is hidden.
        EXPECT_EQ(pageA.m_editPassword->text(), "secret");
        EXPECT_EQ(pageA.m_editPassword->echoMode(), QLineEdit::Password);
        // isHidden is asked because the pages are never shown: isVisible would be false for a
        // child of an unshown page even with the flag at 1.
        EXPECT_EQ(pageA.m_editPassword->isHidden(), connect == 0);
        EXPECT_EQ(pageA.m_wndPassword->isHidden(), connect == 0);

        CDialogOptionUserInfoB pageB(stored);
        pageB.OnInitDialog();
        EXPECT_EQ(pageB.m_editUserId->text(), "B-7");
        EXPECT_EQ(pageB.m_editPassword->text(), "secret");
        EXPECT_EQ(pageB.m_editPassword->echoMode(), QLineEdit::Password);
        EXPECT_EQ(pageB.m_editPassword->isHidden(), connect == 0);
        EXPECT_EQ(pageB.m_wndPassword->isHidden(), connect == 0);
    }
}

TEST_F(UserInfoTest, PageAChecks)
{
    struct Case {
        const char* name;
        const char *userId, *userName, *phone, *password;
        const char* prefix; // of the office chosen at OK
        bool userInfoMode;
        bool passwordShown;
        int message; // 0: accepted
    };
    // Changed data is checked as id, name, phone: AB2 with name and phone both empty gives 6008,
    // not 6009. The password is asked for when three things meet, changed data, the user info mode
    // and a visible row; dropping one of them, as in the first and the last two cases, gives 0.
    const Case cases[] = {
        // Unchanged data skips the empty checks, not the prefix rule.
        {"unchanged, empty password", "AB1", "Ann", "012", "", "AB", true, true, 0},
        {"unchanged, other prefix", "AB1", "Ann", "012", "secret", "XY", false, true, 6010},
        {"changed, fits the chosen office", "XY9", "Ann", "012", "secret", "XY", false, true, 0},
        {"changed id, empty name", "AB2", "", "", "secret", "AB", false, true, 6008},
        {"changed, empty id", "", "Ann", "012", "secret", "AB", false, true, 6007},
        {"changed, empty phone", "AB1", "Ann", "", "secret", "AB", false, true, 6009},
        {"changed, no password asked", "AB2", "Ann", "012", "", "AB", true, true, 27018},
        {"changed, password hidden", "AB2", "Ann", "012", "", "AB", true, false, 0},
        {"changed, normal mode", "AB2", "Ann", "012", "", "AB", false, true, 0},
    };
    for (const Case& c : cases) {
        m_ui.m_shown.clear();
        m_ui.m_texts.clear();
        TQVXSystemSetting stored = Stored(1);
        // Unchanged cases start from the record's values.
        stored.password = "";
        CDialogOptionUserInfoA page(stored);
        page.OnInitDialog();
        // The record has the connect flag at 1, and this call then overrides the row, so its
        // visibility can differ from the stored flag.
        page.ShowPasswordRow(c.passwordShown);
        Type(page.m_editUserId, c.userId);
        Type(page.m_editName, c.userName);
        Type(page.m_editPhone, c.phone);
        Type(page.m_editPassword, c.password);
        TQVXOptionResult result;
        // The prefix comes from the office handed in here, not from the stored record: XY9 passes
        // with XY although the record's office has AB.
        const bool accepted = page.CheckUserData(OfficeWithPrefix(c.prefix), c.userInfoMode, &result);
        EXPECT_EQ(accepted, c.message == 0) << c.name;
        if (c.message == 6010) {
            EXPECT_EQ(m_ui.m_texts, QStringList{QString("6010 prefix ") + c.prefix}) << c.name;
        } else if (c.message != 0) {
            EXPECT_EQ(m_ui.ShownNumbers(), std::vector<int>{c.message}) << c.name;
        } else {
            EXPECT_TRUE(m_ui.m_shown.isEmpty() && m_ui.m_texts.isEmpty()) << c.name;
            EXPECT_EQ(result.userId, c.userId) << c.name;
            EXPECT_EQ(result.userName, c.userName) << c.name;
            EXPECT_EQ(result.phoneNumber, c.phone) << c.name;
            EXPECT_EQ(result.password, c.password) << c.name;
        }
        if (!accepted) {
            EXPECT_TRUE(result.userId.isEmpty()) << c.name;
        }
    }
}

TEST_F(UserInfoTest, PageBChecksOnlyAChangedId)
{
    struct Case {
        const char* name;
        const char *userId, *password;
        bool userInfoMode;
        bool passwordShown;
        int message;
    };
    // The id alone decides whether page B is checked: emptying the stored password beside an
    // unchanged B-7 is accepted. With B-8 an empty password gives 27022, but not in normal mode or
    // with the row hidden. An emptied id is refused in normal mode too.
    const Case cases[] = {
        {"unchanged, empty password", "B-7", "", true, true, 0},
        {"changed to empty", "", "secret", false, true, 6007},
        {"changed, no password", "B-8", "", true, true, 27022},
        {"changed, password hidden", "B-8", "", true, false, 0},
        {"changed, normal mode", "B-8", "", false, true, 0},
    };
    for (const Case& c : cases) {
        m_ui.m_shown.clear();
        CDialogOptionUserInfoB page(Stored(1));
        page.OnInitDialog();
        page.ShowPasswordRow(c.passwordShown);
        Type(page.m_editUserId, c.userId);
        Type(page.m_editPassword, c.password);
        TQVXOptionResult result;
        EXPECT_EQ(page.CheckUserData(c.userInfoMode, &result), c.message == 0) << c.name;
        if (c.message != 0) {
            EXPECT_EQ(m_ui.ShownNumbers(), std::vector<int>{c.message}) << c.name;
        } else {
            EXPECT_TRUE(m_ui.m_shown.isEmpty()) << c.name;
            EXPECT_EQ(result.userIdSecondKind, c.userId) << c.name;
            EXPECT_EQ(result.password, c.password) << c.name;
        }
    }
}

} // namespace
