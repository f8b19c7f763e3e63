// Text widths as the shortening of menu entries and captions relies on them,
// answered by the fake of tests/support and by the measurer over a real font.
// The same cases run on both.

#include "foundation/CFontTextWidthMeasurer.h"

#include "support/FakeTextWidthMeasurer.h"

#include <QFont>

#include <gtest/gtest.h>

namespace {

class CFontMeasurerSubject {
public:
    const ITextWidthMeasurer& Measurer() const { return m_measurer; }

private:
    CFontTextWidthMeasurer m_measurer{QFont(QStringLiteral("DejaVu Sans"), 10)};
};

class CFakeMeasurerSubject {
public:
    const ITextWidthMeasurer& Measurer() const { return m_measurer; }

private:
    CFakeTextWidthMeasurer m_measurer;
};

template <class TSubject>
class TextWidthMeasurerContract : public ::testing::Test {
protected:
    int Width(const QString& text) const { return subject.Measurer().MeasureTextWidth(text); }

    TSubject subject;
};

using Subjects = ::testing::Types<CFakeMeasurerSubject, CFontMeasurerSubject>;
TYPED_TEST_SUITE(TextWidthMeasurerContract, Subjects);

TYPED_TEST(TextWidthMeasurerContract, NothingHasNoWidthAndEveryAddedCharacterWidens)
{
    EXPECT_EQ(this->Width(QString()), 0);
    const QString path = QStringLiteral("C:/Photos/2026/Summer.qvx");
    int before = 0;
    for (qsizetype length = 1; length <= path.size(); ++length) {
        const int width = this->Width(path.left(length));
        EXPECT_GT(width, before) << length;
        before = width;
    }
}

TYPED_TEST(TextWidthMeasurerContract, BlanksAtEitherEndTakeRoom)
{
    // A line occupies its advance, not its ink: the room a menu must leave.
    const int word = this->Width(QStringLiteral("Album"));
    EXPECT_GT(this->Width(QStringLiteral(" Album")), word);
    EXPECT_GT(this->Width(QStringLiteral("Album ")), word);
    EXPECT_GT(this->Width(QStringLiteral("   ")), 0);
}

} // namespace
