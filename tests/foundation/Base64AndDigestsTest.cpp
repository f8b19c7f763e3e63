/*
 * Pins how Base64 is written and read in memory, in blocks and through files, and how the SHA-256,
 * hex and URL helpers treat their text. The Base64 readers are held to strict input: a stray
 * character, a misplaced fill or an incomplete group fails the whole call. Most expected values
 * are written out; the block decoder is checked against Qt's encoder, and the two forms of the
 * file decoder against each other. Decoding to a file appends, so the file tests depend on the
 * order of calls and on removing old files.
 */
#include "foundation/Base64AndDigests.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Decodes into a buffer filled with 0xEE, so that bytes counted but not written would show in the
// result. A refused text returns empty, just as an empty text does; callers that need to tell them
// apart pass `ok`.
QByteArray Decode(const QString& text, int capacity = 64, bool* ok = nullptr)
{
    std::vector<BYTE> out(size_t(capacity) + 1, 0xEE);
    int size = -1;
    const bool decoded = DecodeBase64(text, out.data(), capacity, &size);
    if (ok != nullptr)
        *ok = decoded;
    return QByteArray(reinterpret_cast<const char*>(out.data()), decoded ? size : 0);
}

} // namespace

TEST(Base64, EncodesAndDecodesWithPadding)
{
    // Lengths 0 to 4 meet every remainder of a division by three: "f" is 0x66, its bits split into
    // 25 and 32, hence "Zg" and two fills. The last case holds a zero byte, so its length is given
    // explicitly.
    struct Case {
        QByteArray bytes;
        const char* text;
    } const cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="},
        {QByteArray("\xFF\xFE\x00\x01", 4), "//4AAQ=="},
    };
    for (const Case& c : cases) {
        QString text;
        EXPECT_TRUE(EncodeBase64(reinterpret_cast<const BYTE*>(c.bytes.constData()), UINT(c.bytes.size()), text));
        EXPECT_EQ(text, QString::fromLatin1(c.text));
        bool ok = false;
        EXPECT_EQ(Decode(text, 64, &ok), c.bytes) << c.text;
        EXPECT_TRUE(ok) << c.text;
    }
}

TEST(Base64, RefusesUncleanTextAndOversizedOutput)
{
    // Incomplete groups, a line break, a space, fills before the end, a character outside the
    // alphabet and a group of nothing but fills.
    for (const char* text : {"Zm9", "Zm9v\nYg==", "Zm 9v", "Z=9v", "Zm9v=g==", "Zm9v*A==", "===="}) {
        bool ok = true;
        EXPECT_TRUE(Decode(QString::fromLatin1(text), 64, &ok).isEmpty()) << text;
        EXPECT_FALSE(ok) << text;
    }
    bool ok = true;
    Decode(QStringLiteral("Zm9vYg=="), 3, &ok); // four bytes into room for three
    EXPECT_FALSE(ok);
    // A null buffer is refused even though room for ten bytes is claimed.
    EXPECT_FALSE(DecodeBase64(u"Zm9v", nullptr, 10, nullptr));

    // Three bytes over the limit, with a buffer that holds them all, so the refusal comes from the
    // limit and not from missing room. The size is set to 0 as well, not left at -1.
    const QByteArray big(kBase64DecodeLimit + 3, 'a');
    QString text;
    EncodeBase64(reinterpret_cast<const BYTE*>(big.constData()), UINT(big.size()), text);
    std::vector<BYTE> out(big.size());
    int size = -1;
    EXPECT_FALSE(DecodeBase64(text, out.data(), int(out.size()), &size));
    EXPECT_EQ(size, 0);
}

// The block decoder the book's open runs on every picture: it takes the text
// in runs of groups, so lengths around a run's end and a bad byte at any place
// in a long text both count.
TEST(Base64, BlockDecoderMatchesAPlainDecodeAndRefusesAnyBadByte)
{
    QByteArray bytes;
    // The i / 7 term shifts the pattern; i * 131 alone would repeat every 256 bytes and could hide
    // a block decoded from the wrong place.
    for (int i = 0; i < 3000; ++i)
        bytes.append(char((i * 131 + i / 7) & 0xFF));
    // 768 bytes make 1024 characters, so 767 to 770 lie on both sides of that length.
    for (const int length : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 767, 768, 769, 770, 1536, 2999, 3000}) {
        const QByteArray text = bytes.left(length).toBase64();
        // Room for whole groups plus one guard byte. Length 4 gives 8 characters and room for 6
        // bytes: the decoder may touch all six though it returns 4, but not the guard at index 6.
        std::vector<BYTE> out(size_t(text.size() / 4 * 3) + 1, 0xAA);
        const qsizetype decoded = DecodeBase64Block(text.constData(), text.size(), out.data());
        ASSERT_EQ(decoded, length) << length;
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(out.data()), length), bytes.left(length)) << length;
        EXPECT_EQ(out[size_t(text.size() / 4 * 3)], 0xAA) << "nothing written past the room given, " << length;
    }
    const QByteArray text = bytes.toBase64();
    std::vector<BYTE> out(size_t(text.size() / 4 * 3));
    // 3000 bytes give 4000 characters without a fill. The places include the first and last
    // character, both sides of 1024 and the start of the last group.
    for (const qsizetype at : {qsizetype(0), qsizetype(5), qsizetype(1023), qsizetype(1024), qsizetype(2047),
                               text.size() - 9, text.size() - 4, text.size() - 1}) {
        // '\x80' is negative where char is signed, which a table lookup by character has to cope
        // with.
        for (const char bad : {'=', '*', '\n', '\x80'}) {
            if (bad == '=' && at == text.size() - 1)
                continue; // a fill character there is clean text
            QByteArray broken = text;
            broken[at] = bad;
            EXPECT_EQ(DecodeBase64Block(broken.constData(), broken.size(), out.data()), -1) << at << " " << int(bad);
        }
    }
    // 2998 leaves one byte over after 999 groups, so the text ends in two fills. Overwriting the
    // third character from the end makes three, which no group may have.
    const QByteArray filled = bytes.left(2998).toBase64();
    ASSERT_TRUE(filled.endsWith("="));
    QByteArray inner = filled;
    inner[inner.size() - 3] = '=';
    EXPECT_EQ(DecodeBase64Block(inner.constData(), inner.size(), out.data()), -1);
    EXPECT_EQ(DecodeBase64Block(text.constData(), text.size() - 1, out.data()), -1) << "not whole groups";
}

TEST(Base64, FilePiecesDecodeOnTheirOwn)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("five.bin"));
    {
        // The block closes the file, so its bytes are on disk before they are read back.
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\x01\x02\x03\x04\x05", 5);
    }
    // The piece length counts characters and goes up to whole groups: 6 becomes 8, enough for all
    // five bytes. 0 acts like 4, one group a piece.
    struct Case {
        UINT pieceLength;
        QStringList pieces;
    } const cases[] = {
        {4, {"AQID", "BAU="}},
        {0, {"AQID", "BAU="}},
        {6, {"AQIDBAU="}},
        {100, {"AQIDBAU="}},
    };
    for (const Case& c : cases) {
        // The entry already in the list has to survive, since pieces are appended.
        QStringList pieces{QStringLiteral("kept")};
        ASSERT_TRUE(EncodeFileToBase64Lines(source, pieces, c.pieceLength));
        EXPECT_EQ(pieces, QStringList{"kept"} + c.pieces) << c.pieceLength;
    }

    const QString restored = dir.filePath(QStringLiteral("restored.bin"));
    // Each piece is appended to the file, 3 bytes and then 2. The refused text after them must add
    // nothing, or the comparison below fails.
    for (const char* piece : {"AQID", "BAU="})
        ASSERT_TRUE(DecodeBase64ToFile(QString::fromLatin1(piece), restored));
    EXPECT_FALSE(DecodeBase64ToFile(u"AQ\nID", restored));
    QFile file(restored);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\x01\x02\x03\x04\x05", 5));

    QStringList none;
    EXPECT_FALSE(EncodeFileToBase64Lines(dir.filePath(QStringLiteral("missing")), none, 4));
    // The text is valid, so the failure has to come from the writing: /dev/full opens but reports
    // a full disk on writes.
    EXPECT_FALSE(DecodeBase64ToFile(u"AQID", QStringLiteral("/dev/full")));
}

TEST(Base64, TextAsBytesDecodesToTheFileAsTheStringDoes)
{
    QTemporaryDir dir;
    // Clean text appends its bytes; anything else appends nothing and fails.
    for (const char* text : {"", "AQID", "BAU=", "BA==", "AQIDBAU=", "AQ\nID", "AQI", "A===", "AQ=D", "AQID=",
                             "AQ\xC3\xA9D", "AQ*D"}) {
        // Both files are removed for each text, as appending would otherwise carry over the bytes
        // of the text before.
        const QString asString = dir.filePath(QStringLiteral("string.bin"));
        const QString asBytes = dir.filePath(QStringLiteral("bytes.bin"));
        QFile::remove(asString);
        QFile::remove(asBytes);
        // The text with C3 A9 is four characters as a string but five bytes as a view, so the two
        // forms meet it with different lengths and must still agree.
        const bool fromString = DecodeBase64ToFile(QString::fromUtf8(text), asString);
        EXPECT_EQ(DecodeBase64ToFile(QByteArrayView(text), asBytes), fromString) << text;
        QFile a(asString);
        QFile b(asBytes);
        // Also holds for refused text: either both forms leave a file behind or neither does.
        EXPECT_EQ(a.exists(), b.exists()) << text;
        if (a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(a.readAll(), b.readAll()) << text;
        }
    }
    EXPECT_FALSE(DecodeBase64ToFile(QByteArrayView("AQID"), QStringLiteral("/dev/full")));
}

TEST(Digests, Sha256OfUtf8Text)
{
    EXPECT_EQ(GetSha256Hex(QString()),
              QStringLiteral("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
    EXPECT_EQ(GetSha256Hex(QStringLiteral("abc")),
              QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // U+00E9 hashes as its two UTF-8 bytes C3 A9.
    Sha256Context bytes;
    bytes.Update("\xC3\xA9", 2);
    EXPECT_EQ(GetSha256Hex(QString::fromUtf8("\u00E9")), Sha256FinalHex(bytes));

    // Text fed in parts must give the digest of the whole, so the context may not finish or pad
    // between updates.
    Sha256Context split;
    Sha256UpdateUtf8(QStringLiteral("a"), split);
    Sha256UpdateUtf8(QStringLiteral("bc"), split);
    EXPECT_EQ(Sha256FinalHex(split), GetSha256Hex(QStringLiteral("abc")));
}

TEST(Digests, HexReadersKeepTheirQuirks)
{
    // Reading stops at the first character that is no hex digit, so "0x10" ends at the x with 0.
    // The value keeps 28 bits with the top one as its sign: "8000000" is negative, and "12345678"
    // loses its leading 1.
    struct IntCase {
        const char* text;
        int value;
    } const ints[] = {
        {"ff8800", 0xFF8800}, {"12G4", 0x12}, {"0x10", 0}, {"#FF", 0}, {"", 0},
        {"7FFFFFF", 0x7FFFFFF}, {"8000000", -0x8000000}, {"FFFFFFF", -1}, {"12345678", 0x2345678}, {"aBc", 0xABC},
    };
    for (const IntCase& c : ints)
        EXPECT_EQ(HexToInt(QString::fromLatin1(c.text)), c.value) << c.text;

    // Two digits make one character, taken as a signed byte and widened: 80 becomes 0xFF80. A
    // digit left alone counts by itself, so "414" gives 'A' and 4, and a bad first digit still
    // yields one zero character.
    struct TextCase {
        const char* hex;
        std::vector<char16_t> chars;
    } const texts[] = {
        {"4142", {u'A', u'B'}},   {"7F80", {0x7F, 0xFF80}}, {"ff", {0xFFFF}}, {"414", {u'A', 4}},
        {"1G", {1}},              {"G1", {0}},              {"", {}},
    };
    for (const TextCase& c : texts) {
        // The leading ">" shows that the result is appended to what the string holds.
        QString out = QStringLiteral(">");
        DecodeHexText(QString::fromLatin1(c.hex), out);
        EXPECT_EQ(out, QStringLiteral(">") + QString(reinterpret_cast<const QChar*>(c.chars.data()),
                                                      qsizetype(c.chars.size())))
            << c.hex;
    }
}

TEST(Digests, UrlEncodingEscapesEachReservedCharacterOnce)
{
    // Escaping '%' after the others would turn the fresh "%3D" into "%253D".
    QString text = QStringLiteral("a=1&b=%");
    UrlEncodeReservedChars(text);
    EXPECT_EQ(text, QStringLiteral("a%3D1%26b%3D%25"));
    // The space and the hyphen are not in the reserved set and pass through unchanged.
    text = QStringLiteral("<>\"':?#[]!$(),;@ x-y");
    UrlEncodeReservedChars(text);
    EXPECT_EQ(text, QStringLiteral("%3C%3E%22%27%3A%3F%23%5B%5D%21%24%28%29%2C%3B%40 x-y"));
}
