/*
 * Registers objects under number tokens and checks that a token leads back to its object only
 * while its scope lives and only when asked for with the registered type. It also covers the text
 * form in which tokens are written and read, and the mark on mime data that tells this process's
 * drags from foreign ones. The registry is one shared instance, so tests register through scoped
 * tokens that undo themselves.
 */
#include "platform/DragObjectRegistry.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace {

struct TBox {
    int value = 0;
};
struct TGuide {
    int value = 0;
};

} // namespace

TEST(DragObjectRegistry, TokensFindTheirObjectOnlyWhileRegisteredAndByType)
{
    TBox box;
    // Kept outside the block so that the number can be looked up again after both registrations
    // have ended.
    DragToken kept = 0;
    {
        CScopedDragToken token(&box);
        kept = token.Token();
        ASSERT_NE(kept, 0u);
        EXPECT_EQ(CDragObjectRegistry::Instance().Find<TBox>(kept), &box);
        EXPECT_EQ(CDragObjectRegistry::Instance().Find<TGuide>(kept), nullptr);
        EXPECT_EQ(CDragObjectRegistry::Instance().Find<TBox>(kept + 1000), nullptr);

        // A second registration of the same object is another token.
        CScopedDragToken again(&box);
        EXPECT_NE(again.Token(), kept);
    }
    EXPECT_EQ(CDragObjectRegistry::Instance().Find<TBox>(kept), nullptr);
    EXPECT_EQ(CDragObjectRegistry::Instance().Register<TBox>(nullptr), 0u);
}

TEST(DragObjectRegistry, TokenTextReadsOnlyPlainDecimalNumbers)
{
    // The largest 64-bit value still reads, while one more overflows and gives 0. Zero is also
    // what registering a null object returns, so it can stand for no token.
    const struct {
        const char* text;
        DragToken token;
    } cases[] = {
        {"42", 42},
        {"18446744073709551615", 18446744073709551615ull},
        {"18446744073709551616", 0},
        {"", 0},
        {"-1", 0},
        {"+1", 0},
        {" 1", 0},
        {"0x10", 0},
        {"12a", 0},
        {"１２", 0}, // full-width digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CDragObjectRegistry::TokenFromText(QString::fromUtf8(c.text)), c.token);
    }
    EXPECT_EQ(CDragObjectRegistry::TokenText(1234567890123ull), "1234567890123");
}

TEST(DragObjectRegistry, OriginMarksTellThisProcessFromOthers)
{
    QMimeData unmarked;
    EXPECT_FALSE(CDragObjectRegistry::IsFromThisProcess(&unmarked));
    EXPECT_FALSE(CDragObjectRegistry::IsFromThisProcess(nullptr));

    QMimeData ours;
    CDragObjectRegistry::MarkOrigin(&ours);
    EXPECT_TRUE(CDragObjectRegistry::IsFromThisProcess(&ours));

    // Another process marks its drags the same way with its own origin.
    QMimeData theirs;
    // Copies the format names but not the contents, so a check that looked only for the presence
    // of the mark would fail here.
    for (const QString& format : ours.formats())
        theirs.setData(format, "00000000-0000-0000-0000-000000000000");
    EXPECT_FALSE(CDragObjectRegistry::IsFromThisProcess(&theirs));
}
