/*
 * Checks the encrypted text form in which passwords are stored. EncryptStoredString and
 * DecryptStoredString have to undo each other under one phrase and give fixed known texts. Empty
 * or unreadable stored text must come back as an empty password.
 */
#include "app/StoredPassword.h"

#include <gtest/gtest.h>

namespace {

const QString kPhrase = QStringLiteral("tulipHarbor");

} // namespace

TEST(StoredPassword, KnownStoredFormsAndTheirLengths)
{
    struct SCase {
        QString password;
        const char* stored;
    };
    // Fixed texts catch a changed format, which round trips alone would miss and which would make
    // saved passwords unreadable. Sixteen bytes already fill a block, so padding adds a second
    // one: 32 bytes, 44 characters.
    const SCase cases[] = {
        {QStringLiteral("secret7"), "wPbW4bwSC8qoBNFlabkcnn=="}, // 14 bytes: one block, 24 characters
        {QStringLiteral("secret78"), "qikb+Wsp1GRPlnFu5hjT+ya93TcnCm2Gnm/JbD1bbJT="}, // 16 bytes: two blocks
        {QStringLiteral(u"パスワード"), "5Kd2C+wZwL2g8npdK7bObw=="},
    };
    // The stored texts above hold for this phrase, so the built-in default must still equal it.
    EXPECT_EQ(QString::fromUtf16(kDefaultPassPhrase), kPhrase);
    for (const SCase& c : cases) {
        EXPECT_EQ(EncryptStoredString(c.password, kPhrase), QString::fromLatin1(c.stored)) << c.stored;
        EXPECT_EQ(DecryptStoredString(QString::fromLatin1(c.stored), kPhrase), c.password) << c.stored;
    }
}

TEST(StoredPassword, RoundTripsAndEmptyTexts)
{
    EXPECT_EQ(EncryptStoredString(QString(), kPhrase), QString());
    EXPECT_EQ(DecryptStoredString(QString(), kPhrase), QString());
    // Forty letters are 80 bytes, five full blocks, so padding adds a sixth; the emoji needs two
    // UTF-16 units.
    for (const QString& password :
         {QStringLiteral("a"), QStringLiteral(u"Ελληνικά и русский 漢字 😀"), QString(40, u'x'),
          QStringLiteral("with \"quotes\" = and ; semicolons")}) {
        const QString stored = EncryptStoredString(password, kPhrase);
        EXPECT_FALSE(stored.isEmpty());
        EXPECT_FALSE(stored.contains(password));
        EXPECT_EQ(DecryptStoredString(stored, kPhrase), password);
    }
}

TEST(StoredPassword, UnreadableStoredTextsGiveAnEmptyPassword)
{
    struct SCase {
        const char* what;
        QString stored;
        QString phrase;
        const char* line; // written to the error stream
    };
    // Text that decodes but does not decrypt prints a line; text that is not Base64 gives the
    // empty result silently.
    const SCase cases[] = {
        // 12 decoded bytes: not a whole block.
        {"decoded length not a multiple of 16", QStringLiteral("AAAAAAAAAAAAAAAA"), kPhrase, "CryptDecrypt error\n"},
        {"another pass phrase", QStringLiteral("wPbW4bwSC8qoBNFlabkcnn=="), QStringLiteral("tulipHarbour!"),
         "CryptDecrypt error\n"},
        {"not Base64", QStringLiteral("secret7"), kPhrase, ""},
        {"Base64 with a stray character", QStringLiteral("wPzO3meHT5gdZBVxsygq*g=="), kPhrase, ""},
    };
    for (const SCase& c : cases) {
        // Capturing has to start before the call, or the error line would be missed.
        testing::internal::CaptureStderr();
        const QString password = DecryptStoredString(c.stored, c.phrase);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(password, QString()) << c.what;
        EXPECT_EQ(errors, c.line) << c.what;
    }
}
