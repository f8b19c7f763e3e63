// The style document reader and loader, on small documents made here.

#include "ui/CQVXVisualManager.h"
#include "ui/StyleTags.h"
#include "ui/ThemeStyle.h"

#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QToolBar>

#include <gtest/gtest.h>

namespace {

QString Document(const QString& version, const QString& body)
{
    // Both texts are filled in by one arg call, which replaces in a single pass, so a percent sign
    // with a digit inside the version text would not be taken for a placeholder.
    return QStringLiteral("<STYLE>\n\t<VERSION>\n%1\t</VERSION>\n%2</STYLE>\n").arg(version, body);
}

// The spaces around the prefix are deliberate: the loader has to trim them, and a test below
// expects the bare prefix.
const QString kVersion2007 = QStringLiteral("\t\t<NUMBER>2007</NUMBER>\n\t\t<TYPE>1</TYPE>\n\t\t<ID_PREFIX> QVX_ </ID_PREFIX>\n");

} // namespace

TEST(StyleTags, FindsElementsWhateverTheOrderAndRefusesMismatchedClosingTags)
{
    struct Case {
        const char* text;
        const char* path;
        bool found;
        const char* value;
    };
    // A path is followed level by level: P/A takes the A directly inside P, not one nested in B,
    // not the longer name AB, and not one that follows the closed P. Closing tags must match
    // exactly, including case. An empty element counts as found, with an empty value.
    const Case cases[] = {
        {"<P><A>1</A><B>2</B></P>", "P/A", true, "1"},
        {"<P><B>2</B><A>1</A></P>", "P/A", true, "1"},
        {"<P><B><A>9</A></B><A>1</A></P>", "P/B/A", true, "9"},
        {"<P><AB>7</AB><A>1</A></P>", "P/A", true, "1"},
        {"<P><A>1</a></P>", "P/A", false, ""},
        {"<P><A>1</B></P>", "P/A", false, ""},
        {"<P><A>1</P>", "P/A", false, ""},
        {"<P></P><A>1</A>", "P/A", false, ""},
        {"<P><A></A></P>", "P/A", true, ""},
    };
    for (const Case& c : cases) {
        // The preset text separates an element that is found but empty from one that is not found,
        // where the output must stay untouched.
        QString value = QStringLiteral("unchanged");
        EXPECT_EQ(FindStylePath(QString::fromLatin1(c.text), QString::fromLatin1(c.path), value), c.found) << c.text;
        EXPECT_EQ(value, c.found ? QString::fromLatin1(c.value) : QStringLiteral("unchanged")) << c.text;
    }
}

TEST(StyleTags, ValueForms)
{
    struct ColorCase {
        const char* text;
        bool ok;
        COLORREF color;
    };
    // A colour needs exactly three whole numbers from 0 to 255; spaces around them are allowed.
    // The 7 in the failing rows is the value set before the call, which a refused text must leave
    // alone.
    const ColorCase colors[] = {
        {"222, 222, 222", true, RGB(222, 222, 222)},
        {"1,2,3", true, RGB(1, 2, 3)},
        {" 0, 21, 110 ", true, RGB(0, 21, 110)},
        {"256, 0, 0", false, 7},
        {"-1, 0, 0", false, 7},
        {"1, 2", false, 7},
        {"1, 2, 3, 4", false, 7},
        {"", false, 7},
        {"a, b, c", false, 7},
    };
    for (const ColorCase& c : colors) {
        COLORREF color = 7;
        EXPECT_EQ(ParseStyleColor(QString::fromLatin1(c.text), color), c.ok) << c.text;
        EXPECT_EQ(color, c.color) << c.text;
    }

    QSize size(1, 1);
    EXPECT_TRUE(ParseStyleSize(u"35, 23", size));
    EXPECT_EQ(size, QSize(35, 23));
    // One number is not a size, and the earlier 35 by 23 must survive the refusal. The other
    // parsers below keep the same rule, which lets a loader keep its defaults.
    EXPECT_FALSE(ParseStyleSize(u"35", size));
    EXPECT_EQ(size, QSize(35, 23));

    RECT rect{};
    // The four numbers go to left, top, right and bottom as written. A bottom of 1 under a top of
    // 30 is neither swapped nor refused, so such a value can serve as margins.
    EXPECT_TRUE(ParseStyleRect(u"14, 30, 14, 1", rect));
    EXPECT_EQ(rect.left, 14);
    EXPECT_EQ(rect.top, 30);
    EXPECT_EQ(rect.right, 14);
    EXPECT_EQ(rect.bottom, 1);
    EXPECT_FALSE(ParseStyleRect(u"1, 2, 3", rect));
    EXPECT_EQ(rect.top, 30);

    bool flag = false;
    EXPECT_TRUE(ParseStyleBool(u"TRUE", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(ParseStyleBool(u"FALSE", flag));
    EXPECT_FALSE(flag);
    // Set to true first, so that a refused text which still cleared the flag would be noticed.
    flag = true;
    EXPECT_FALSE(ParseStyleBool(u"true", flag));
    EXPECT_FALSE(ParseStyleBool(u"1", flag));
    EXPECT_TRUE(flag);

    int number = 0;
    EXPECT_TRUE(ParseStyleInt(u" 2007 ", number));
    EXPECT_EQ(number, 2007);
    // The whole text must be a number; leading digits alone are not enough.
    EXPECT_FALSE(ParseStyleInt(u"2007a", number));
    EXPECT_EQ(number, 2007);
}

TEST(ThemeStyleLoading, ReadsColoursAndKeepsDefaultsOfUnreadableElements)
{
    const QString body = QStringLiteral(
        "\t<BARS>\n"
        "\t\t<TOOLBAR>\n"
        "\t\t\t<Caption>1, 2, 3</Caption>\n"
        "\t\t\t<BarBkgnd>10, 20, 30</BarBkgnd>\n"
        "\t\t</TOOLBAR>\n"
        "\t</BARS>\n"
        "\t<PANE>\n"
        "\t\t<InnerBorderTopRight>5, 6, 7</InnerBorderTopRight>\n"
        "\t\t<OuterBorderTopRight>8, 9, 10</OuterBorder>\n"
        "\t</PANE>\n"
        "\t<TABS><Border>192, 192, 192</Border></TABS>\n");
    // The defaults are filled in before loading, because the loader writes only what it can read
    // and leaves the other fields as they are.
    ThemeStyle style = DefaultThemeStyle(QPalette());
    ASSERT_TRUE(LoadThemeStyle(Document(kVersion2007, body), style));
    EXPECT_TRUE(style.loaded);
    // TYPE 1 in the document is stored as 10, so the number in the file is not the one kept in the
    // style.
    EXPECT_EQ(style.type, 10);
    EXPECT_EQ(style.imagePrefix, QStringLiteral("QVX_"));
    EXPECT_EQ(style.toolbarCaption, RGB(1, 2, 3));
    EXPECT_EQ(style.toolbarBarBkgnd, RGB(10, 20, 30));
    EXPECT_EQ(style.paneInnerTopRight, RGB(5, 6, 7));
    // The element is closed under another name, so it is unreadable and its default 0 stays. The
    // damage remains local: the inner border before it and the tab border after it are still read.
    EXPECT_EQ(style.paneOuterTopRight, 0u);
    EXPECT_EQ(style.tabBorder, RGB(192, 192, 192));
    // The document does not mention this colour at all, so it keeps its default too.
    EXPECT_EQ(style.dockSiteGradientLight, 0u);
}

TEST(ThemeStyleLoading, AnotherVersionIgnoresTheWholeDocument)
{
    const QString body = QStringLiteral("\t<BARS><TOOLBAR><BarBkgnd>10, 20, 30</BarBkgnd></TOOLBAR></BARS>\n");
    // Three ways to miss version 2007: another number, no number, and a number whose closing tag
    // does not match. The body is well formed in each case, so only the version can cause the
    // refusal.
    const QString versions[] = {
        QStringLiteral("<NUMBER>2003</NUMBER><ID_PREFIX>QVX_</ID_PREFIX>"),
        QStringLiteral("<ID_PREFIX>QVX_</ID_PREFIX>"),
        QStringLiteral("<NUMBER>2007</NUMBR><ID_PREFIX>QVX_</ID_PREFIX>"),
    };
    for (const QString& version : versions) {
        // A fresh manager for each version keeps one case from passing on what another left
        // behind.
        CQVXVisualManager manager;
        EXPECT_FALSE(manager.LoadStyleDocument(Document(version, body))) << version.toStdString();
        EXPECT_FALSE(manager.CanDrawImage());
        EXPECT_EQ(manager.GetToolBarBackgroundColor(), 0u);
        EXPECT_FALSE(manager.GetStyle().Image(ThemeImage::ToolBarButton).IsValid());

        // Every drawing operation leaves its element to the plain style.
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QToolBar bar;
        QColor text;
        const QRect rect(0, 0, 40, 40);
        // Returning false tells the caller to draw the element itself. An operation that declines
        // must not have painted anything either, which the white pixels at the centre and the
        // corner confirm afterwards.
        EXPECT_FALSE(manager.OnFillBarBackground(painter, &bar, rect, rect));
        EXPECT_FALSE(manager.OnFillButtonInterior(painter, nullptr, rect, false, false, false, true));
        EXPECT_FALSE(manager.OnDrawPaneCaption(painter, &bar, true, rect, text));
        EXPECT_FALSE(manager.OnEraseTabsArea(painter, rect, nullptr));
        EXPECT_FALSE(manager.OnFillMiniFrameCaption(painter, rect, &bar, true, text));
        EXPECT_FALSE(manager.OnDrawMiniFrameBorder(painter, &bar, rect, QSize(4, 4)));
        EXPECT_FALSE(manager.OnDrawFloatingToolbarBorder(painter, &bar, rect, QSize(4, 4)));
        // Painting is ended before the image is read.
        painter.end();
        EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    }
}

TEST(ThemeStyleLoading, ImagePrefixNamesTheImageResources)
{
    const QString body = QStringLiteral(
        "\t<BARS><TOOLBAR>\n"
        "\t\t<BUTTON><SIZE>24, 24</SIZE><CORNERS>2, 2, 2, 2</CORNERS></BUTTON>\n"
        "\t\t<BUTTON_TOOLBAR><SIZE>32, 32</SIZE></BUTTON_TOOLBAR>\n"
        "\t\t<GRIPPER><SIZE>4, 4</SIZE><TRANSPARENT>255, 0, 255</TRANSPARENT></GRIPPER>\n"
        "\t</TOOLBAR></BARS>\n");
    const ThemeImage images[] = {ThemeImage::ToolBarButton, ThemeImage::MainToolBarButton, ThemeImage::Gripper};

    CQVXVisualManager manager;
    // The body gives only sizes, corners and a key colour. The pictures themselves are resources
    // found through the prefix of the version block, so a valid image here shows that the prefix
    // was used.
    ASSERT_TRUE(manager.LoadStyleDocument(Document(kVersion2007, body)));
    for (ThemeImage image : images)
        EXPECT_TRUE(manager.GetStyle().Image(image).IsValid()) << int(image);
    EXPECT_EQ(manager.GetStyle().Image(ThemeImage::MainToolBarButton).GetFrameCount(), 5);
    // Named in the document without their elements here, so not loaded.
    EXPECT_FALSE(manager.GetStyle().Image(ThemeImage::PaneToolBarButton).IsValid());

    // The magenta key of the gripper is transparent once loaded.
    const QImage gripper = manager.GetStyle().Image(ThemeImage::Gripper).GetImage();
    // Two checks are needed: no opaque magenta may remain, and at least one pixel must be clear.
    // The second also fails for an empty image, where the loops would not run at all.
    bool anyClear = false;
    for (int y = 0; y < gripper.height(); ++y)
        for (int x = 0; x < gripper.width(); ++x) {
            EXPECT_NE(gripper.pixel(x, y), qRgb(255, 0, 255));
            anyClear = anyClear || qAlpha(gripper.pixel(x, y)) == 0;
        }
    EXPECT_TRUE(anyClear);

    const QString noPrefix = QStringLiteral("<NUMBER>2007</NUMBER><ID_PREFIX></ID_PREFIX>");
    // An empty prefix is accepted and drawing stays enabled, but no image can be named. The same
    // manager is loaded again on purpose: the images of the first document must be gone.
    ASSERT_TRUE(manager.LoadStyleDocument(Document(noPrefix, body)));
    EXPECT_TRUE(manager.CanDrawImage());
    for (ThemeImage image : images)
        EXPECT_FALSE(manager.GetStyle().Image(image).IsValid()) << int(image);
}
