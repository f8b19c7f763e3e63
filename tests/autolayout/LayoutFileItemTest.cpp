/*
 * Checks how CQVXLayoutFileItem turns the boxes of a page into the text of a layout file.
 * AddObject takes a box, its rectangle and the page's outer and inner rectangles, and stores a
 * location in percent; ToLayoutText then writes the information section and one numbered section
 * for each location. The tests compare that text character by character, also under German number
 * settings, follow a coordinate through the zones around the inner rectangle, and check which
 * objects are taken at all.
 */
#include "autolayout/CQVXLayoutFileItem.h"

#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Line.h"
#include "model/CQVX_LayerObject_Rectangle.h"
#include "model/CQVX_LayerObject_Text.h"
#include "shared/CKD_RectW.h"

#include <QLocale>

#include <clocale>
#include <string>

#include <gtest/gtest.h>

namespace {

// Inner (trim) rectangle 100..900 inside the outer (bleed) rectangle 0..1000.
const CKD_RectW kOuter(0, 0, 1000, 1000);
// Each inner side is 800 long, so a coordinate v inside it becomes (v - 100) / 800 * 100 percent.
const CKD_RectW kInner(100, 100, 900, 900);

std::unique_ptr<CQVX_LayerObject_Box> MakeBox(double angle = 0.0, int fit = 0)
{
    auto box = std::make_unique<CQVX_LayerObject_Box>();
    box->angle = angle;
    box->templateBox = std::make_unique<CQVXBox>();
    box->templateBox->autofit = fit;
    return box;
}

struct SBoxEntry {
    CKD_RectW rect;
    double angle;
    int fit;
};

QString LayoutText(const std::vector<SBoxEntry>& boxes)
{
    CQVXLayoutFileItem item;
    item.boxId = QStringLiteral("page-boxes");
    for (const SBoxEntry& entry : boxes) {
        // The box is destroyed at the end of each round, before ToLayoutText runs, so the item
        // must have copied what it needs in AddObject.
        auto box = MakeBox(entry.angle, entry.fit);
        item.AddObject(QStringLiteral("a"), kOuter, kInner, box.get(), entry.rect);
    }
    return item.ToLayoutText();
}

const char* const kInformation = "        [information]\n"
                                 "            boxid=page-boxes\n";

// Keeps the process and Qt locales as a German user has them for one scope.
class GermanNumbers {
public:
    GermanNumbers() : m_qtLocale(QLocale())
    {
        // With a null name setlocale only asks for the current setting. The answer is copied
        // because a later setlocale call may overwrite the returned string.
        if (const char* old = std::setlocale(LC_NUMERIC, nullptr))
            m_cLocale = old;
        // setlocale returns null and changes nothing when the system lacks this locale. m_active
        // passes that on, so the test fails visibly instead of passing without having met a
        // decimal comma.
        m_active = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    ~GermanNumbers()
    {
        std::setlocale(LC_NUMERIC, m_cLocale.c_str());
        QLocale::setDefault(m_qtLocale);
    }
    bool m_active = false;

private:
    QLocale m_qtLocale;
    std::string m_cLocale = "C";
};

} // namespace

TEST(LayoutFileItemTest, LayoutTextByteForByte)
{
    // Traced for the edges 200, 100, 500, 900: X1 is 100 / 800 = 12.5 percent, X2 is 400 / 800 =
    // 50 percent, and Y covers the whole side. Percentages carry five decimals and the angle one,
    // so -12.34 further down becomes -12.3.
    const std::string fitted = std::string(kInformation)
        + "        [num1]\n"
          "            offset=a\n"
          "            X1=12.50000\n"
          "            Y1=0.00000\n"
          "            X2=50.00000\n"
          "            Y2=100.00000\n"
          "            rotate=90.0\n"
          "            fit=true\n";
    const struct {
        const char* what;
        std::vector<SBoxEntry> boxes;
        std::string expected;
    } cases[] = {
        {"no objects: the information section alone", {}, kInformation},
        {"fit on, 12.5 percent, 90 degrees", {{CKD_RectW(200, 100, 500, 900), 90.0, 1}}, fitted},
        {"fit off: no fit line; sections numbered in order",
         {{CKD_RectW(100, 100, 900, 900), 0.0, 0}, {CKD_RectW(300, 500, 700, 660), -12.34, 0}},
         std::string(kInformation)
             + "        [num1]\n"
               "            offset=a\n"
               "            X1=0.00000\n"
               "            Y1=0.00000\n"
               "            X2=100.00000\n"
               "            Y2=100.00000\n"
               "            rotate=0.0\n"
               "        [num2]\n"
               "            offset=a\n"
               "            X1=25.00000\n"
               "            Y1=50.00000\n"
               "            X2=75.00000\n"
               "            Y2=70.00000\n"
               "            rotate=-12.3\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LayoutText(c.boxes).toStdString(), c.expected);
    }

    // Formatting that follows the locale would now write 12,50000, which the expected text rules
    // out.
    GermanNumbers german;
    ASSERT_TRUE(german.m_active) << "de_DE.UTF-8 is missing: run scripts/setup-deps";
    EXPECT_EQ(LayoutText({{CKD_RectW(200, 100, 500, 900), 90.0, 1}}).toStdString(), fitted);
}

TEST(LayoutFileItemTest, EdgesBecomePercentagesOfTheInnerRectangle)
{
    // The band between the two rectangles snaps to the inner edge: 50 would be -6.25 percent but
    // gives 0. Beyond the outer edge the true value counts again, so -100 gives -200 / 800 = -25
    // percent.
    const struct {
        const char* what;
        double coordinate;
        double expected;
    } cases[] = {
        {"on the inner low edge", 100, 0.0},
        {"in the low bleed band", 50, 0.0},
        {"on the outer low edge", 0, 0.0},
        {"beyond the outer low edge", -100, -25.0},
        {"inside", 500, 50.0},
        {"on the inner high edge", 900, 100.0},
        {"in the high bleed band", 950, 100.0},
        {"on the outer high edge", 1000, 100.0},
        {"beyond the outer high edge", 1100, 125.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CQVXLayoutFileItem item;
        auto box = MakeBox();
        const double v = c.coordinate;
        // One value serves as all four edges, so each row checks both axes and both ends. A
        // rectangle of no size is still taken.
        item.AddObject(QStringLiteral("a"), kOuter, kInner, box.get(), CKD_RectW(v, v, v, v));
        ASSERT_EQ(item.objects.size(), 1u);
        const auto& location = item.objects[0];
        EXPECT_DOUBLE_EQ(location.x1, c.expected);
        EXPECT_DOUBLE_EQ(location.y1, c.expected);
        EXPECT_DOUBLE_EQ(location.x2, c.expected);
        EXPECT_DOUBLE_EQ(location.y2, c.expected);
    }
}

TEST(LayoutFileItemTest, OnlyPhotoBoxesOfTheirOwnAreWritten)
{
    CQVXLayoutFileItem item;
    const CKD_RectW rect(100, 100, 900, 900);
    auto fixed = MakeBox();
    fixed->description = 1;
    CQVX_LayerObject_Text text;
    CQVX_LayerObject_Rectangle shape;
    CQVX_LayerObject_Line line;
    // Besides the other object types, a box whose description is 1 and a null pointer are refused
    // too.
    const CKD_LayerObjBase* const refused[] = {fixed.get(), &text, &shape, &line, nullptr};
    for (const CKD_LayerObjBase* object : refused)
        item.AddObject(QStringLiteral("a"), kOuter, kInner, object, rect);
    EXPECT_TRUE(item.objects.empty());

    auto illustration = MakeBox(0.0, 1);
    illustration->illustration = 1;
    illustration->lockValue = 1;
    item.AddObject(QStringLiteral("a"), kOuter, kInner, illustration.get(), rect);
    ASSERT_EQ(item.objects.size(), 1u);
    EXPECT_EQ(item.objects[0].kind, QStringLiteral("illust"));
    EXPECT_EQ(item.objects[0].lock, 1);
    EXPECT_EQ(item.objects[0].fit, 1);
}
