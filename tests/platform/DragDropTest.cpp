/*
 * Builds DROPFILES blocks byte by byte, the layout in which Windows programs pass dropped file
 * names, and checks which names ReadDropFiles gets back from whole, shifted and cut-off blocks.
 * Header makes the fixed front part and Utf16Names the list behind it, so a case is a
 * concatenation of the two, sometimes shortened. The second test checks the mappings between drop
 * effects, mouse and modifier keys and their Qt counterparts.
 */
#include "platform/DragDrop.h"

#include "platform/CodePage.h"

#include <gtest/gtest.h>

namespace {

QByteArray Header(DWORD offset, bool wide)
{
    DROPFILES header;
    header.pFiles = offset;
    header.fWide = wide ? 1 : 0;
    QByteArray bytes(sizeof(DROPFILES), '\0');
    WriteRecordLE(bytes.data(), header);
    return bytes;
}

// Writes the low byte of a UTF-16 unit before the high one. A zero pair ends a name and one more
// zero pair ends the list, so no names at all still give two bytes.
QByteArray Utf16Names(const QStringList& names)
{
    QByteArray bytes;
    for (const QString& name : names) {
        for (QChar c : name) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        bytes.append(2, '\0');
    }
    return bytes + QByteArray(2, '\0');
}

} // namespace

TEST(DragDrop, ReadsFileListBlocks)
{
    const QString kanji = QString::fromUtf8("/写真/春.jpg");
    const QByteArray wide = Header(20, true) + Utf16Names({"/a/one.jpg", kanji});
    const QByteArray ansi = Header(20, false) + StringToCp932(kanji) + QByteArray(1, '\0') + "/b.jpg"
                            + QByteArray(2, '\0');
    const QByteArray later = Header(24, true) + QByteArray(4, 'x') + Utf16Names({"/c.jpg"});
    // The first wide name has 10 units, 20 bytes, and 2 more for its end, hence 22. Six bytes
    // further the second name has three units and no end, so it is dropped. A cut at 20 + 5 splits
    // the third unit of the first name, which leaves nothing.
    struct {
        const char* name;
        QByteArray block;
        QStringList expected;
    } cases[] = {
        {"wide names", wide, {"/a/one.jpg", kanji}},
        {"code-page names", ansi, {kanji, "/b.jpg"}},
        {"names after a gap", later, {"/c.jpg"}},
        {"cut inside the second name", wide.left(20 + 22 + 6), {"/a/one.jpg"}},
        {"cut inside a character", wide.left(20 + 5), {}},
        {"offset beyond the block", Header(400, true) + Utf16Names({"/a"}), {}},
        {"offset inside the header", Header(8, true) + Utf16Names({"/a"}), {}},
        {"shorter than a header", QByteArray(10, '\0'), {}},
        {"no names", Header(20, true) + QByteArray(2, '\0'), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadDropFiles(c.block), c.expected);
    }
}

TEST(DragDrop, MapsEffectsAndKeyState)
{
    // When copy and move are both offered, move wins.
    EXPECT_EQ(ToDropAction(DROPEFFECT_COPY | DROPEFFECT_MOVE), Qt::MoveAction);
    EXPECT_EQ(ToDropAction(DROPEFFECT_LINK), Qt::LinkAction);
    EXPECT_EQ(ToDropAction(DROPEFFECT_NONE), Qt::IgnoreAction);
    EXPECT_EQ(FromDropActions(ToDropActions(DROPEFFECT_COPY | DROPEFFECT_LINK)), DROPEFFECT_COPY | DROPEFFECT_LINK);
    EXPECT_EQ(KeyStateFrom(Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier),
              MK_LBUTTON | MK_CONTROL | MK_SHIFT);
    EXPECT_EQ(KeyStateFrom(Qt::RightButton, Qt::AltModifier), MK_RBUTTON | MK_ALT);
}
