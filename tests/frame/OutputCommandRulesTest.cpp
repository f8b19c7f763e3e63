/*
 * Checks the rules behind the output commands as plain functions, without a frame or a window. The
 * enabling rules take a small state of the book and the active page and answer yes or no, so a
 * table of states covers them. The other tests cover the choice of file kind, the completion of
 * names and the plan that gives pictures to pages. That plan asks about files through a callback,
 * which lets a set of paths stand for the disk.
 */
#include "frame/OutputCommandRules.h"

#include "foundation/FileKinds.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace OutputCommandRules;

// Each state is copied from a simpler one and changed in a field or two, so a failing row points
// to the field that made the difference.
TEST(OutputCommandRules, EnablingRulesFollowTheBookAndTheActivePage)
{
    struct Case {
        const char* name;
        TOutputCommandState state;
        // a to d are the expected answers for the book, page template, box and guide line outputs,
        // in the order of the checks in the loop.
        bool a, b, c, d, preview, rasterize;
    };
    TOutputCommandState none;
    TOutputCommandState book;
    book.book = true;
    book.fileFormat = 1;
    TOutputCommandState onDemand = book;
    // With format 4 the loaded pages count: one loaded page is enough for the preview, while the
    // book output waits until they are all loaded. Format 1 needs neither.
    onDemand.fileFormat = 4;
    TOutputCommandState onDemandOnePage = onDemand;
    onDemandOnePage.anyPageLoaded = true;
    TOutputCommandState onDemandAll = onDemandOnePage;
    onDemandAll.allPagesLoaded = true;
    TOutputCommandState emptyPage = book;
    emptyPage.pageWindow = true;
    TOutputCommandState mountOnly = emptyPage;
    mountOnly.mount = true;
    TOutputCommandState withObject = emptyPage;
    withObject.objectCount = 1;
    TOutputCommandState withText = withObject;
    withText.textCount = 1;
    TOutputCommandState withGuide = emptyPage;
    withGuide.guideLineCount = 2;
    // The counts are set but there is no page window, so the outputs that need a page must stay
    // disabled in spite of them.
    TOutputCommandState objectsNoWindow = book;
    objectsNoWindow.objectCount = 3;
    objectsNoWindow.textCount = 1;
    objectsNoWindow.guideLineCount = 1;

    const Case cases[] = {
        {"no book", none, false, false, false, false, false, false},
        {"plain book", book, true, false, false, false, true, false},
        {"pages on demand, none loaded", onDemand, false, false, false, false, false, false},
        {"pages on demand, one loaded", onDemandOnePage, false, false, false, false, true, false},
        {"pages on demand, all loaded", onDemandAll, true, false, false, false, true, false},
        {"empty page window", emptyPage, true, false, false, false, true, false},
        {"page with a mount only", mountOnly, true, true, false, false, true, false},
        {"page with an object", withObject, true, true, true, false, true, false},
        {"page with a text", withText, true, true, true, false, true, true},
        {"page with guide lines", withGuide, true, false, false, true, true, false},
        {"objects but no window", objectsNoWindow, true, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsBookOutputEnabled(c.state), c.a);
        EXPECT_EQ(IsPageTemplateOutputEnabled(c.state), c.b);
        EXPECT_EQ(IsBoxOutputEnabled(c.state), c.c);
        EXPECT_EQ(IsGuideLineOutputEnabled(c.state), c.d);
        EXPECT_EQ(IsPreviewEnabled(c.state), c.preview);
        EXPECT_EQ(IsRasterizePageEnabled(c.state), c.rasterize);
        EXPECT_EQ(IsPageCommandEnabled(c.state), c.state.pageWindow);
    }
}

TEST(OutputCommandRules, PageDataKindAndPdfNameAndFirstFolder)
{
    EXPECT_EQ(PageDataFileKind(2), unsigned(FILEKIND_PAGE_P));
    EXPECT_EQ(PageDataFileKind(3), unsigned(FILEKIND_PAGE_L));
    // Styles other than 2 and 3 fall back to the general page kind.
    for (int style : {0, 1, 4, 5})
        EXPECT_EQ(PageDataFileKind(style), unsigned(FILEKIND_PAGE)) << style;
    EXPECT_EQ(GetFileKindExtension(PageDataFileKind(4)), QStringLiteral("qvpage"));

    EXPECT_EQ(CompletePdfName(QStringLiteral("/out/Sample")), QStringLiteral("/out/Sample.pdf"));
    EXPECT_EQ(CompletePdfName(QStringLiteral("/out/Sample.pdf")), QStringLiteral("/out/Sample.pdf"));
    // The ending is recognized in either case and kept as typed, so no second one is added.
    EXPECT_EQ(CompletePdfName(QStringLiteral("/out/Sample.PDF")), QStringLiteral("/out/Sample.PDF"));
    // An ending that is not pdf belongs to the name: ".v2" stays and ".pdf" is put after it.
    EXPECT_EQ(CompletePdfName(QStringLiteral("/out/book.v2")), QStringLiteral("/out/book.v2.pdf"));

    EXPECT_EQ(FirstFolder({QString(), QStringLiteral("/b"), QStringLiteral("/c")}), QStringLiteral("/b"));
    EXPECT_EQ(FirstFolder({QString(), QString()}), QString());
}

// The plan has one entry for each page, and a null string means that the page is emptied. In the
// first case P1 takes its own P1.jpg, and P3, which has none, takes the first picture left,
// P2.jpg.
TEST(OutputCommandRules, PagesTakeTheirOwnJpegThenTheRestInOrder)
{
    struct Case {
        const char* name;
        QStringList pages;
        QStringList files;
        std::vector<QString> plan;
    };
    const Case cases[] = {
        {"own file first, then the first unused", {"P1", "P3"}, {"P1.jpg", "P2.jpg"}, {"/f/P1.jpg", "/f/P2.jpg"}},
        {"surplus pictures stay unused", {"A"}, {"x.jpg", "y.jpg", "z.jpg"}, {"/f/x.jpg"}},
        {"no pictures: every page emptied", {"P1", "P2"}, {}, {QString(), QString()}},
        {"too few pictures", {"P1", "P2", "P3"}, {"b.jpg"}, {"/f/b.jpg", QString(), QString()}},
        {"a page file name that leaves the folder", {"../P1", "P2"}, {"P1.jpg"}, {"/f/P1.jpg", QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSet<QString> existing;
        for (const QString& file : c.files)
            existing.insert(QStringLiteral("/f/") + file);
        // This file lies outside the folder. The page "../P1" would reach it if its name were
        // simply joined to the folder, but it must get /f/P1.jpg as the first unused picture
        // instead.
        existing.insert(QStringLiteral("/P1.jpg"));
        const auto exists = [&](const QString& path) { return existing.contains(path); };
        EXPECT_EQ(PlanJpegReplacement(QStringLiteral("/f"), c.pages, c.files, exists), c.plan);
    }
}
