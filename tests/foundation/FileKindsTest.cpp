/*
 * Pins down the tables that link file name extensions, kind numbers, wildcard patterns and the
 * filter text of a file dialog. Kinds are bit values, and variants of a format share its base bit:
 * 0x410, 0x810 and 0x310 all contain the 0x10 of qv2. The four functions are tested separately,
 * with the filter text taking its names from the fake services.
 */
#include "foundation/FileKinds.h"

#include "support/FakeFoundationServices.h"

#include <gtest/gtest.h>

TEST(FileKinds, ClassifiesByTheTextAfterTheLastDot)
{
    // Case does not matter, but a trailing space does. Without a dot the whole path is taken as
    // the extension, so JPG is a picture and /photos/JPG is not. In /my.folder/file the text after
    // the last dot is folder/file, which matches nothing.
    struct Case {
        const char* path;
        UINT kind;
    } const cases[] = {
        {"photo.JpG", 0x1},          {"photo.jpeg", 0x1},       {"PHOTO.JPG", 0x1},
        {"photo.jpg ", 0x0},         {"photo.", 0x0},           {"/a/b.tif", 0x2},
        {"b.TIFF", 0x2},             {"x.png", 0x4},            {"x.bmp", 0x8},
        {"x.pdf", 0x40},             {"x.slpb", 0x80},          {"x.psd", 0x200},
        {"archive.tar.qv2", 0x10},   {"x.qv2l", 0x410},         {"x.qv2p", 0x810},
        {"x.qv2m", 0x310},           {"x.qvpage", 0x20},        {"x.qvpagel", 0x1020},
        {"x.qvpagep", 0x2020},       {"x.QV2TEMPLATE", 0x4000}, {"x.qvpagetpl", 0x8000},
        {"x.slx", 0x10000},          {"JPG", 0x1},              {"/photos/JPG", 0x0},
        {"/my.folder/file", 0x0},    {"x.lnk", 0x0},            {"x.link", 0x0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFileKind(QString::fromUtf8(c.path)), c.kind) << c.path;
}

TEST(FileKinds, ExtensionWrittenForEachKind)
{
    // Combined kinds such as 0x3 have no single extension and give an empty text, as do 0x8000 and
    // 0x10000.
    struct Case {
        UINT kind;
        const char* extension;
    } const cases[] = {
        {0x1, "jpg"},     {0x2, "tiff"},    {0x10, "qv2"},           {0x310, "qv2m"},  {0x410, "qv2l"},
        {0x2020, "qvpagep"}, {0x4000, "qv2template"}, {0x8000, ""}, {0x10000, ""},   {0x100, ""},
        {0x0, ""},        {0x3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFileKindExtension(c.kind), QString::fromUtf8(c.extension)) << std::hex << c.kind;
}

TEST(FileKinds, WildcardsOfARequest)
{
    // 0x20F joins five picture kinds. 0x310 contains the 0x200 bit of psd as well, yet must give
    // just the qv2 patterns. A variant such as 0x2020 asks for its whole family.
    struct Case {
        UINT kinds;
        QStringList patterns;
    } const cases[] = {
        {0x0, {}},
        {0x1, {"*.jpg", "*.jpeg"}},
        {0x10, {"*.qv2", "*.qv2l", "*.qv2p", "*.qv2m"}},
        {0x20, {"*.qvpage", "*.qvpagel", "*.qvpagep"}},
        {0x20F, {"*.jpg", "*.jpeg", "*.tiff", "*.tif", "*.png", "*.bmp", "*.psd"}},
        {0x310, {"*.qv2", "*.qv2l", "*.qv2p", "*.qv2m"}},
        {0x2020, {"*.qvpage", "*.qvpagel", "*.qvpagep"}},
        {0x18000, {"*.qvpagetpl"}},
    };
    for (const Case& c : cases) {
        // The list must be replaced, not extended.
        QStringList out{QStringLiteral("left over")};
        GetFileKindWildcards(c.kinds, out);
        EXPECT_EQ(out, c.patterns) << std::hex << c.kinds;
    }
}

TEST(FileKinds, ProjectFileFilterText)
{
    // BuildProjectFileFilter is not handed this object, yet takes its texts from it, so it has to
    // exist during the calls.
    CFakeFoundationServices services;
    services.m_messages = {{21035, "Book"}, {21036, "Book L"}, {21037, "Book P"}, {21038, "Book M"},
                           {21039, "Template"}};
    // Names and patterns alternate, separated by one bar, and two bars end the text. Variants 2
    // and 4 leave out the L entry. The noM flag drops the M entry in group 0 but not in group 4.
    struct Case {
        int group;
        int variant;
        bool noM;
        const char* filter;
    } const cases[] = {
        {0, 0, true, "Book|*.qv2|Book L|*.qv2l|Book P|*.qv2p||"},
        {0, 0, false, "Book|*.qv2|Book M|*.qv2m|Book L|*.qv2l|Book P|*.qv2p||"},
        {0, 2, false, "Book|*.qv2|Book M|*.qv2m|Book P|*.qv2p||"},
        {4, 1, true, "Book|*.qv2|Book M|*.qv2m|Book L|*.qv2l|Book P|*.qv2p|Template|*.qv2template||"},
        {1, 3, true, "Book|*.qvpage|Book L|*.qvpagel|Book P|*.qvpagep||"},
        {1, 4, true, "Book|*.qvpage|Book P|*.qvpagep||"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildProjectFileFilter(c.group, c.variant, c.noM), QString::fromUtf8(c.filter))
            << c.group << "/" << c.variant;

    // Without a message for an entry, its pattern stands in as the name.
    services.m_messages.remove(21037);
    EXPECT_EQ(BuildProjectFileFilter(1, 4, true), QStringLiteral("Book|*.qvpage|*.qvpagep|*.qvpagep||"));
}
