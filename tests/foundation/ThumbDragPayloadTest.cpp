/*
 * Follows a thumbnail drag from sender to receiver. MakeThumbDragPayload puts a tag for the kind
 * before the strings, CreateThumbDragData packs that list into mime data, ReadThumbDragData
 * unpacks it, and DecodeThumbDragPayload splits it into kind and items again. Lists without a tag
 * are treated as files from other programs. Objects in memory travel as tokens, which count only
 * in the process that made them, so some tests imitate data from a foreign process.
 */
#include "foundation/ThumbDragPayload.h"

#include "platform/WinTypes.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Something with an address that a token can stand for.
struct TBoxData {
    int id = 0;
};

// Drag data as another process would send it: the same block, its own origin.
std::unique_ptr<QMimeData> ForeignData(const TQVXThumbDragPayload& payload)
{
    std::unique_ptr<QMimeData> ours(CreateThumbDragData(payload));
    auto foreign = std::make_unique<QMimeData>();
    for (const QString& format : ours->formats()) {
        // The block is copied byte for byte, and any other format gets a fixed text instead. The
        // receiver then sees the same payload without the mark of this process.
        const bool block = format == QLatin1String(kThumbDragMimeType);
        foreign->setData(format, block ? ours->data(format) : QByteArray("11111111-2222-3333-4444-555555555555"));
    }
    return foreign;
}

} // namespace

TEST(ThumbDragPayload, EveryKindSurvivesTheDragData)
{
    // Rows are indexed by kind, so their order must follow the THUMBDND values, and a new kind
    // needs a row of its own.
    const QStringList strings[THUMBDND_KIND_COUNT] = {
        {"/photos/a.jpg", "/photos/b c.tif"},
        {"17", "-1"},
        {"18"},
        {"/borders/rough.jpg"},
        {"/masks/heart.png"},
        {"/boards/linen.jpg"},
        {"0", "3", "12"},
        {"/art/star.png"},
        {"/templates/two up.qvp"},
        {"/photos/a.jpg"},
        {"Spring", "2", "/photos/a.jpg", "/photos/日本.jpg"},
        {"Spring"},
        {"4", "/photos/a.jpg", "7", "/photos/b.jpg"},
        {"/picks/x.jpg"},
    };
    for (int kind = 0; kind < THUMBDND_KIND_COUNT; ++kind) {
        SCOPED_TRACE(kind);
        const TQVXThumbDragPayload payload = MakeThumbDragPayload(kind, strings[kind]);
        std::unique_ptr<QMimeData> data(CreateThumbDragData(payload));
        ASSERT_TRUE(data);
        // Tagged lists are no files for other programs.
        EXPECT_FALSE(data->hasUrls());

        // Reading appends to the list, so the entry already there has to stay in front.
        QStringList read{"kept"};
        ASSERT_TRUE(ReadThumbDragData(data.get(), read));
        EXPECT_EQ(read, QStringList{"kept"} + payload);

        // Decoding expects the tag at index 0, so the earlier entry is taken off first.
        const QStringList received = read.mid(1);
        int decoded = -5;
        QStringList items{"earlier"};
        ASSERT_TRUE(DecodeThumbDragPayload(&received, &decoded, items));
        EXPECT_EQ(decoded, kind);
        EXPECT_EQ(items, QStringList{"earlier"} + strings[kind]);
    }
    // Numbers outside the known kinds give an empty payload, and an empty payload gives no drag
    // data at all.
    EXPECT_TRUE(MakeThumbDragPayload(14, {"x"}).isEmpty());
    EXPECT_TRUE(MakeThumbDragPayload(-1, {"x"}).isEmpty());
    EXPECT_EQ(CreateThumbDragData({}), nullptr);
}

TEST(ThumbDragPayload, BlockLayoutOfAPagePayload)
{
    const QByteArray block = EncodeThumbDragPayload(MakeThumbDragPayload(THUMBDND_PAGE, {"0", "12"}));
    QByteArray expected;
    const unsigned char header[20] = {20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    expected.append(reinterpret_cast<const char*>(header), 20);
    // After the header each text is written in 16-bit units, low byte first, and closed by a zero
    // unit. Plain ASCII needs just a zero as the high byte.
    for (const char* text : {"QVX_THUMB_PAGE_DND", "0", "12"}) {
        for (const char* c = text; *c; ++c)
            expected.append(*c).append('\0');
        expected.append(2, '\0');
    }
    // Two more zero units close the block.
    expected.append(4, '\0');
    // 20 header bytes and 4 closing bytes make 24. The tag has 18 characters, so with their zeros
    // the texts take 19, 2 and 3 units of two bytes, 72 bytes in all.
    EXPECT_EQ(block.size(), 24 + 2 * (19 + 2 + 3));
    EXPECT_EQ(block.toHex(), expected.toHex());
}

TEST(ThumbDragPayload, DecodingTagsAndShellFiles)
{
    // A tag must match exactly, including case. Otherwise the entries are taken as file paths, and
    // those with an image extension in any case are kept. If none is left, the result is false and
    // the kind becomes THUMBDND_NONE.
    const struct {
        const char* name;
        QStringList payload;
        bool result;
        int kind;
        QStringList items;
    } cases[] = {
        {"tag alone", {"QVX_THUMB_PAGE_DND"}, true, THUMBDND_PAGE, {}},
        {"tag in other case is text", {"qvx_thumb_page_dnd"}, false, THUMBDND_NONE, {}},
        {"tag with a suffix is text", {"QVX_THUMB_PAGE_DND ", "1"}, false, THUMBDND_NONE, {}},
        {"shell files", {"/d/a.Jpg", "/d/b.txt", "/d/c.psd", "/d/d.jpeg2"}, true, THUMBDND_IMAGEFILE,
         {"/d/a.Jpg", "/d/c.psd"}},
        {"every image extension", {"a.JPEG", "b.png", "c.BMP", "d.tif", "e.TIFF"}, true, THUMBDND_IMAGEFILE,
         {"a.JPEG", "b.png", "c.BMP", "d.tif", "e.TIFF"}},
        {"a dot in a folder is no extension", {"/d/x.jpg/readme"}, false, THUMBDND_NONE, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int kind = 99;
        QStringList items;
        EXPECT_EQ(DecodeThumbDragPayload(&c.payload, &kind, items), c.result);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(items, c.items);
    }

    int kind = 99;
    QStringList items;
    const QStringList empty;
    EXPECT_FALSE(DecodeThumbDragPayload(nullptr, &kind, items));
    EXPECT_FALSE(DecodeThumbDragPayload(&empty, &kind, items));
    // A null or empty payload returns before the kind is written, unlike a list in which nothing
    // was recognised.
    EXPECT_EQ(kind, 99);
}

TEST(ThumbDragPayload, ObjectTokensCountOnlyInTheProcessThatSentThem)
{
    TBoxData box{7};
    // Declared after the box, so the token goes first and never outlives the object it names.
    CScopedDragToken token(&box);
    const TQVXThumbDragPayload boxPayload = MakeThumbDragPayload(THUMBDND_BOX, {token.Text()});

    std::unique_ptr<QMimeData> ours(CreateThumbDragData(boxPayload));
    QStringList read;
    ASSERT_TRUE(ReadThumbDragData(ours.get(), read));
    int kind = -1;
    QStringList items;
    ASSERT_TRUE(DecodeThumbDragPayload(&read, &kind, items));
    // The token text leads back to the very same object, not to a copy.
    EXPECT_EQ(FindThumbDragObject<TBoxData>(items.value(0)), &box);

    // The same bytes from another process: its token names nothing here, even
    // when the number happens to be one of ours.
    for (const int objectKind : {THUMBDND_BOX, THUMBDND_GUIDE_LINE}) {
        QStringList foreignRead{"kept"};
        EXPECT_FALSE(ReadThumbDragData(ForeignData(MakeThumbDragPayload(objectKind, {token.Text()})).get(),
                                       foreignRead));
        // Refused data must leave the list as it was.
        EXPECT_EQ(foreignRead, QStringList{"kept"});
    }
    // Paths mean the same in every process.
    QStringList files;
    EXPECT_TRUE(ReadThumbDragData(ForeignData(MakeThumbDragPayload(THUMBDND_IMAGEFILE, {"/a.jpg"})).get(), files));
    EXPECT_EQ(files, (QStringList{"QVX_THUMB_IMAGEFILE_DND", "/a.jpg"}));

    // Unknown tokens and texts that are no tokens name nothing.
    for (const char* text : {"0", "999999999", "-1", "", "0x1"})
        EXPECT_EQ(FindThumbDragObject<TBoxData>(QString::fromLatin1(text)), nullptr) << text;
}
