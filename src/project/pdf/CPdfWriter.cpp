/*
 * Writes a PDF document front to back into a temporary file in the work folder, then moves or
 * copies the finished file to its target. BeginDocument works out the object numbers from the
 * page, font, image and mask counts, so that early objects can refer to ones written later. The
 * remaining objects must therefore be written in that numeric order. Objects shown here pass
 * through BeginObject and EndObject, which record byte offsets for the closing cross-reference
 * table. Write keeps the offset and the running digest in step with the bytes, and failures
 * collect in the flag ok.
 */
#include "project/pdf/CPdfWriter.h"

#include "project/pdf/BackgroundMd5.h"
#include "project/pdf/Md5Context.h"
#include "project/pdf/PdfWorkFiles.h"

#include "platform/CodePage.h"
#include "platform/FileReplacing.h"
#include "platform/TextFormat.h"

#include <QFileInfo>
#include <QTemporaryFile>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <locale.h>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

namespace {

// The longest text one Print call can put out; the excess is cut off. WriteMetadata uses the same
// limit for its whole packet.
constexpr int kPrintLimit = 2047;
// Counted in UTF-16 units. A longer text is left out altogether, not shortened.
constexpr int kTextStringLimit = 259;
// The page images, the masks and the whole file pass through one block of
// this size: a few large reads and writes, no block made anew for each.
constexpr qint64 kPiece = 1 << 20;

// The whole of one open file copied into another by the kernel, without its
// bytes passing through the process. False, with how much was copied, where
// the kernel does not copy between these two files.
bool CopyWithinKernel(int from, int to, qint64* copied)
{
    *copied = 0;
    struct stat source {};
    if (from < 0 || to < 0 || ::fstat(from, &source) != 0)
        return false;
    // With offsets of its own, copy_file_range leaves the positions of both descriptors alone. A
    // caller that has to finish the copy must seek both files to the reported count first.
    loff_t in = 0;
    loff_t out = 0;
    while (in < source.st_size) {
        const ssize_t n = ::copy_file_range(from, &in, to, &out, std::size_t(source.st_size - in), 0);
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 before the expected size also counts as failure, as the loop would
        // otherwise never end.
        if (n <= 0)
            return false;
        *copied = in;
    }
    return true;
}
// A reader takes a lone CR after "stream" for a possible first data byte: the
// keyword ends with CR LF, the one line feed of the file.
constexpr const char* kStreamKeyword = "stream\r\n";

// Numbers in the file always take a full stop, whatever the process locale.
locale_t CLocale()
{
    // Made once, at the first call, and kept for the life of the process.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

bool IsType(const QString& subtype, const char* name)
{
    return subtype.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// Escapes one byte for a literal string in parentheses. Parentheses and the backslash would change
// where the string ends or how it is read, and a bare CR would be read back as a line feed. Other
// bytes, including those above 127, go in unchanged.
void AppendEscapedByte(QByteArray& out, quint8 byte)
{
    switch (byte) {
    case 8:
        out += "\\b";
        break;
    case 9:
        out += "\\t";
        break;
    case 10:
        out += "\\n";
        break;
    case 12:
        out += "\\f";
        break;
    case 13:
        out += "\\r";
        break;
    case 40:
    case 41:
    case 92:
        out += '\\';
        out += char(byte);
        break;
    default:
        out += char(byte);
    }
}

// Escaping comes after the split into bytes, because either half of a unit can equal a special
// character: U+0A28 gives the bytes 0A 28, written as \n and \(. Characters beyond the basic plane
// go out as their two surrogates. An empty text still yields the byte-order mark.
QByteArray Utf16BeEscaped(const QString& text)
{
    QByteArray out("\xFE\xFF", 2);
    for (const QChar c : text) {
        AppendEscapedByte(out, quint8(c.unicode() >> 8));
        AppendEscapedByte(out, quint8(c.unicode() & 0xFF));
    }
    return out;
}

} // namespace

// Works on the code page 932 bytes, not on characters. A space becomes #20 and a byte 0x83 becomes
// #83; the number sign is escaped too, since it introduces such a code.
QByteArray PdfNameBytes(const QString& name)
{
    static const QByteArray delimiters("()<>[]{}/%#");
    QByteArray out;
    for (const char c : StringToCp932(name)) {
        const quint8 byte = quint8(c);
        if (byte < 33 || byte > 126 || delimiters.contains(c))
            out += '#' + QByteArray::number(byte, 16).rightJustified(2, '0');
        else
            out += c;
    }
    return out;
}

QByteArray PdfLiteralBytes(const QString& text)
{
    // One character outside 32 to 126 turns the whole string to UTF-16, so even a tab does. An
    // empty text stays in the plain form and gives no bytes at all.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() >= 32 && c.unicode() < 127;
    if (!ascii)
        return Utf16BeEscaped(text);
    QByteArray out;
    for (const QChar c : text)
        AppendEscapedByte(out, quint8(c.unicode()));
    return out;
}

// The colour is packed as 0xRRGGBB and each part is scaled to the range 0 to 1: 0xFF8000 gives
// 1.0, about 0.502 and 0.0.
double PdfColorRed(int colour) { return ((colour >> 16) & 0xFF) / 255.0; }
double PdfColorGreen(int colour) { return ((colour >> 8) & 0xFF) / 255.0; }
double PdfColorBlue(int colour) { return (colour & 0xFF) / 255.0; }

CPdfWriter::CPdfWriter() = default;

CPdfWriter::~CPdfWriter()
{
    CloseTemporaryFile();
}

// Bytes of the document have to come through here, or the offsets in the cross-reference and the
// running digest no longer match the file. A failure is not returned but clears ok, which stays
// false until the next BeginDocument.
void CPdfWriter::Write(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (!file.isOpen() || file.write(bytes) != bytes.size())
        ok = false;
    if (runningDigest)
        runningDigest->Add(bytes.constData(), std::size_t(bytes.size()));
    offset += bytes.size();
}

void CPdfWriter::Print(const char* format, ...)
{
    char buffer[kPrintLimit + 1];
    va_list args;
    va_start(args, format);
    // uselocale switches the calling thread only, so other threads keep their own number format
    // while this one prints.
    const locale_t previous = uselocale(CLocale());
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    uselocale(previous);
    va_end(args);
    if (written < 0) {
        ok = false;
        return;
    }
    // vsnprintf returns the length the full text would have had, which can exceed the buffer; the
    // minimum keeps the copy inside it. Text of unbounded length should go to Write instead.
    Write(QByteArray(buffer, std::min(written, kPrintLimit)));
}

void CPdfWriter::BeginObject()
{
    // Grows with 64 spare entries, so objects numbered beyond the planned range do not resize the
    // table one by one.
    if (nextObject >= int(offsets.size()))
        offsets.resize(size_t(nextObject) + 64, 0);
    offsets[size_t(nextObject)] = offset;
    Print("%d 0 obj\r", nextObject);
}

void CPdfWriter::EndObject()
{
    Write("\rendobj\r");
    // The number advances only here. Between BeginObject and EndObject nextObject is the open
    // object's own number, and nextObject + 1 is the one that follows it; WriteFonts builds its
    // references on this.
    ++nextObject;
}

QByteArray CPdfWriter::InfoDate(const QDateTime& time)
{
    const QDate d = time.date();
    const QTime t = time.time();
    // The zone is written as signed hours and unsigned minutes: 330 minutes east of UTC gives
    // +05'30'.
    const int offsetMinutes = time.offsetFromUtc() / 60;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "D:%04d%02d%02d%02d%02d%02d%+03d'%02d'", d.year(), d.month(), d.day(),
                  t.hour(), t.minute(), t.second(), offsetMinutes / 60, std::abs(offsetMinutes) % 60);
    return buffer;
}

bool CPdfWriter::BeginDocument()
{
    if (!creationTime.isValid())
        creationTime = QDateTime::currentDateTime();
    const QDateTime local = creationTime;
    temporaryPath = workFolder + u'/' +
                    QString::asprintf("temporaryFCfile%02d%02d%02d%02d%02d%02d", local.date().year() % 100,
                                      local.date().month(), local.date().day(), local.time().hour(),
                                      local.time().minute(), local.time().second());
    file.setFileName(temporaryPath);
    if (workFolder.isEmpty() || !file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    ok = true;
    offset = 0;
    // Only the order PDF is stamped with its checksum.
    runningDigest = plain == 0 ? std::make_unique<CBackgroundMd5>() : nullptr;

    // The placeholder begins at byte 19, after 8 + 1 + 10 bytes, and kChecksumOffset has to name
    // that place. The digest is later written over it as 32 characters, so the placeholder must
    // have that length for the following offsets to hold.
    Write("%PDF-1.4\r%CHECKSUM=");
    Write(kChecksumPlaceholder);
    Write("\r%Talvenor\r");

    const int n = int(pages.size());
    // The catalog is object 1, which the trailer names as a fixed number, and the information
    // dictionary is object 2.
    nextObject = 1;
    infoObject = 2;
    // Without plain, the fonts come between object 2 and the page tree. fontObjectCount must equal
    // what WriteFonts really writes: three objects for a Type0 font, one for another kind. A wrong
    // count shifts the objects after the fonts away from their planned numbers.
    if (plain == 0) {
        firstFontObject = 3;
        int embedded = 0;
        for (const TPdfType3Font& font : embeddedFonts)
            embedded += font.ObjectCount();
        pagesObject = fontObjectCount + embedded + 3;
    } else {
        pagesObject = 3;
    }
    // Example with plain 0, two book pages, pageCount 3, fontObjectCount 4 and no embedded fonts:
    // page tree 7, pages 8 to 10, profile 11, content of the information page 12, metadata 13,
    // book contents 14 and 15, first image 16. With plain 1 there is no information page, so the
    // metadata follows the profile directly.
    firstPageObject = pagesObject + 1;
    iccObject = firstPageObject + pageCount;
    metadataObject = iccObject + 2 - plain;
    firstContentObject = metadataObject + 1;
    firstImageObject = iccObject + 2 + pageCount;
    firstFormObject = firstImageObject + imageCount;
    firstTextObject = firstFormObject + n;
    nextGraphicsStateObject = firstTextObject + textMaskCount;
    offsets.assign(size_t(nextGraphicsStateObject) + 1, 0);

    // These calls follow the numbering above, as the objects take their numbers from nextObject in
    // the order written. The caller continues with the object after the colour profile.
    WriteCatalog();
    WriteInfo();
    if (plain == 0)
        WriteFonts();
    WritePages();
    WriteIccProfile();
    return ok;
}

void CPdfWriter::WriteCatalog()
{
    BeginObject();
    Print("<<\r/Type /Catalog\r/Pages %d 0 R\r/PageLayout /SinglePage\r/OpenAction << /S /GoTo /D [ %d 0 R /Fit ] "
          ">>\r",
          pagesObject, firstPageObject);
    if (plain == 0)
        Print("/PageLabels << /Nums [\r%d << /P (info) >>\r", 0);
    else
        Write("/PageLabels << /Nums [\r");
    // The keys are page indexes from 0. Without plain, index 0 belongs to the information page and
    // the book's labels move up by one. A missing label comes out as an empty prefix.
    for (int i = 0; i < int(pages.size()); ++i) {
        Print("%d << /P (", plain == 0 ? i + 1 : i);
        Write(PdfLiteralBytes(pageLabels.value(i)));
        Write(") >>\r");
    }
    Write("]\r>>\r");
    Print("/Metadata %d 0 R\r>>", metadataObject);
    EndObject();
}

void CPdfWriter::WriteInfo()
{
    BeginObject();
    Write("<<\r");
    // Only a null title leaves the entry out; an empty one that is not null is still written.
    if (!title.isNull()) {
        Write("/Title (");
        WriteTextString(title);
        Write(")\r");
    }
    if (hasSubject) {
        Write("/Subject (");
        WriteTextString(subject);
        Write(")\r");
    }
    const QByteArray date = InfoDate(creationTime);
    Write("/Creator (" + creator + ")\r/Producer (" + QByteArray(kProducer) + ")\r/ModDate (" + date +
          ")\r/CreationDate (" + date + ")\r>>");
    EndObject();
}

void CPdfWriter::WriteTextString(const QString& text)
{
    // The caller has already written the opening parenthesis and still closes it, so a text that
    // is too long leaves an empty string in the entry.
    if (text.size() > kTextStringLimit)
        return;
    Write(Utf16BeEscaped(text));
}

void CPdfWriter::WriteFonts()
{
    fontObjects.clear();
    for (const TQVXOrderFormFont& font : fonts) {
        // The first entry without an id ends the list, even when later entries have one.
        if (font.id.isEmpty())
            break;
        fontObjects.push_back(nextObject);
        // A composite font takes three consecutive objects, each pointing to the next: if the font
        // is object 3, its descendant is 4 and the descriptor 5. Nothing may be written between
        // them.
        if (IsType(font.subtype, "Type0")) {
            BeginObject();
            Write("<<\r/Type /Font\r/Subtype /Type0\r/BaseFont /" + PdfNameBytes(font.name) + "\r/Encoding /" +
                  PdfNameBytes(font.encoding) + "\r");
            Print("/DescendantFonts [ %d 0 R ]\r>>", nextObject + 1);
            EndObject();
            BeginObject();
            // The definition's text is data: its one number goes in through
            // the formatter, never through printf.
            const QString descendant = FormatText(font.descendantFonts, {nextObject + 1});
            Write("<<\r" + StringToCp932(descendant) + "\r>>");
            EndObject();
            BeginObject();
            Write("<<\r" + StringToCp932(font.fontDescriptor) + "\r>>");
            EndObject();
        } else if (IsType(font.subtype, "Type1")) {
            BeginObject();
            Write("<<\r/Type /Font\r/Subtype /Type1\r/BaseFont /" + PdfNameBytes(font.name) + "\r");
            // Without an encoding entry the font keeps its built-in one.
            if (!font.encoding.isEmpty())
                Write("/Encoding /" + PdfNameBytes(font.encoding) + "\r");
            Write(">>");
            EndObject();
        } else {
            // An unknown subtype still gets an object, so the later fonts keep their place in the
            // F numbering that page content refers to.
            BeginObject();
            Write("<<\r/Type /Font\r/Subtype /Type1\r/BaseFont /Helvetica >>");
            EndObject();
        }
    }
    embeddedFontObjects.clear();
    for (const TPdfType3Font& font : embeddedFonts) {
        // The page resources use this number as the font itself, so the first object written for
        // an embedded font must be its font dictionary.
        embeddedFontObjects.push_back(nextObject);
        WriteType3Font(font);
    }
}

void CPdfWriter::WritePages()
{
    const int n = int(pages.size());
    BeginObject();
    // The page objects inherit the resources from this node and carry none themselves, so any
    // font, image, form or mask name works on every page. The small MediaBox here is overridden by
    // each page's own.
    Write("<<\r/Type /Pages\r/MediaBox [ 0 0 100.00 100.00 ]\r/Kids [");
    for (int i = 0; i < pageCount; ++i)
        Print(" %d 0 R", firstPageObject + i);
    // The lists are printed piece by piece, which keeps a book of many pages clear of Print's
    // length limit.
    Print(" ]\r/Count %d\r/Resources << /ProcSet [ /PDF /Text /ImageB /ImageC ]\r", pageCount);
    // DefaultRGB makes colours given as plain device RGB go through the embedded profile.
    Print("/ColorSpace << /DefaultRGB [ /ICCBased %d 0 R ] >>\r", iccObject);
    Write("/Font <<");
    for (int i = 0; i < int(fontObjects.size()); ++i)
        Print("/F%d %d 0 R ", i, fontObjects[size_t(i)]);
    for (size_t i = 0; i < embeddedFonts.size() && i < embeddedFontObjects.size(); ++i)
        Print("/%s %d 0 R ", embeddedFonts[i].name.constData(), embeddedFontObjects[i]);
    Write(">>\r/XObject <<");
    // Images, forms and text masks are named from 1, while the fonts above are named from 0.
    for (int i = 0; i < imageCount; ++i)
        Print(" /Im%d %d 0 R", i + 1, firstImageObject + i);
    for (int i = 0; i < n; ++i)
        Print(" /Imprintable%d %d 0 R", i + 1, firstFormObject + i);
    for (int i = 0; i < textMaskCount; ++i)
        Print(" /Text%d %d 0 R", i + 1, firstTextObject + i);
    Write(" >>\r>>\r>>");
    EndObject();

    // The page objects.
    const int contentOfFirstBookPage = plain == 0 ? iccObject + 3 : iccObject + 2;
    if (plain == 0) {
        BeginObject();
        Print("<<\r/Type /Page\r/Parent %d 0 R\r/Contents %d 0 R\r/MediaBox [ 0.00 0.00 %.2f %.2f ]\r>>",
              pagesObject, iccObject + 1, infoPageWidth, infoPageHeight);
        EndObject();
    }
    for (int i = 0; i < n; ++i) {
        BeginObject();
        Print("<<\r/Type /Page\r/Parent %d 0 R\r/Contents %d 0 R\r/MediaBox [ 0.00 0.00 %.2f %.2f ]\r>>",
              pagesObject, contentOfFirstBookPage + i, pages[size_t(i)].width, pages[size_t(i)].height);
        EndObject();
    }
}

char* CPdfWriter::Piece()
{
    // Allocated at first use and left uninitialised. The one block is shared by the copying and
    // hashing code, so its contents do not survive another call that uses it.
    if (!piece)
        piece = std::make_unique_for_overwrite<char[]>(std::size_t(kPiece));
    return piece.get();
}

// Copies from the source's current position to its end. The callers have already written the
// stream length from the file's size, so the source must not change in between.
void CPdfWriter::CopyFileInto(QFile& source)
{
    char* buffer = Piece();
    for (;;) {
        const qint64 got = source.read(buffer, kPiece);
        if (got < 0) {
            ok = false;
            return;
        }
        if (got == 0)
            return;
        // fromRawData wraps the block without copying it; the array is valid only until the next
        // read.
        Write(QByteArray::fromRawData(buffer, got));
    }
}

void CPdfWriter::WriteIccProfile()
{
    QFile profile(iccProfilePath);
    const bool opened = !iccProfilePath.isEmpty() && profile.open(QIODevice::ReadOnly);
    // A profile that cannot be opened fails the document, yet its object is still written with
    // length 0, so the numbering after it holds.
    if (!opened)
        ok = false;
    BeginObject();
    Print("<< /N %d /Length %lld /Alternate /DeviceRGB >>\r", 3, opened ? profile.size() : 0LL);
    Write(kStreamKeyword);
    if (opened)
        CopyFileInto(profile);
    // The CR before the keyword is a separator and is not counted in the stream's length.
    Write("\rendstream");
    EndObject();
}

void CPdfWriter::WriteContentStream(const QByteArray& text)
{
    BeginObject();
    Print("<< /Length %d >>\r", int(text.size()));
    Write(kStreamKeyword);
    Write(text);
    Write("endstream");
    EndObject();
}

// Has to be called when nextObject has reached metadataObject: straight after the profile with
// plain 1, after the information page's content otherwise. The lines are joined with nothing
// between them, overlong ones are dropped whole, and the total is cut to kPrintLimit bytes before
// the length is written.
void CPdfWriter::WriteMetadata(const QStringList& lines)
{
    QByteArray text;
    for (const QString& line : lines) {
        const QByteArray utf8 = StringToUtf8(line);
        // With its terminating zero a line takes at most 1024 bytes.
        if (utf8.size() < 1024)
            text += utf8;
    }
    if (text.size() > kPrintLimit)
        text.truncate(kPrintLimit);
    BeginObject();
    Print("<< /Length %d /Type /Metadata /Subtype /XML >>\r", int(text.size()));
    Write(kStreamKeyword);
    Write(text);
    Write("endstream");
    EndObject();
}

// Called once per book page, in page order, since the page objects already point to consecutive
// content numbers.
void CPdfWriter::WritePageContent(const QByteArray& text)
{
    BeginObject();
    Print("<< /Length %lld >>", qint64(text.size()));
    Write("\r");
    Write(kStreamKeyword);
    Write(text);
    Write("endstream");
    EndObject();
}

// The JPEG bytes go in as they are, because DCTDecode is the JPEG filter itself; the pixel sizes
// passed in must agree with the file. If it cannot be opened, an empty stream keeps the object's
// number in use.
void CPdfWriter::WritePageImage(const QString& jpegPath, int pixelWidth, int pixelHeight)
{
    QFile jpeg(jpegPath);
    const bool opened = !jpegPath.isEmpty() && jpeg.open(QIODevice::ReadOnly);
    if (!opened)
        ok = false;
    BeginObject();
    Print("<<\r/Type /XObject\r/Subtype /Image\r/Width %d /Height %d\r/BitsPerComponent 8\r/ColorSpace [ /ICCBased %d "
          "0 R ]\r/Filter /DCTDecode\r/Length %lld\r>>\r" "stream\r\n",
          pixelWidth, pixelHeight, iccObject, opened ? qint64(jpeg.size()) : 0LL);
    if (opened)
        CopyFileInto(jpeg);
    Write("\rendstream");
    EndObject();
}

bool CPdfWriter::WriteImageMask(const QString& maskPath, int width, int height)
{
    // Once ok is false the mask file is not even compressed.
    return ok && WriteCompressedImageMask(CompressMaskFile(maskPath), width, height);
}

bool CPdfWriter::WriteCompressedImageMask(const QString& compressedPath, int width, int height)
{
    if (!ok)
        return false;
    QFile compressed(compressedPath);
    if (!compressed.open(QIODevice::ReadOnly)) {
        // Two kinds of failure differ here: if the document had already failed, nothing is
        // written, while a file that cannot be opened leaves a one-pixel mask in its place so that
        // the number stays in use.
        ok = false;
        WriteEmptyImageMask();
        return false;
    }
    BeginObject();
    Print("<<\r/Type /XObject\r/Subtype /Image\r/Width %d /Height %d\r/Filter /FlateDecode\r/ImageMask "
          "true\r/Interpolate true\r/Length %lld\r>>\r" "stream\r\n",
          width, height, qint64(compressed.size()));
    CopyFileInto(compressed);
    Write("\rendstream");
    EndObject();
    return true;
}

void CPdfWriter::WriteEmptyImageMask()
{
    // One sample of 1: with the default decoding a mask paints only its 0s.
    const Bytef sample = 0x80;
    Bytef packed[64];
    // packedSize goes in as the buffer's capacity and comes back as the number of bytes used,
    // which then serves as the stream length.
    uLongf packedSize = sizeof packed;
    compress2(packed, &packedSize, &sample, 1, 6);
    BeginObject();
    Print("<<\r/Type /XObject\r/Subtype /Image\r/Width %d /Height %d\r/Filter /FlateDecode\r/ImageMask "
          "true\r/Interpolate true\r/Length %lld\r>>\r" "stream\r\n",
          1, 1, qint64(packedSize));
    Write(QByteArray(reinterpret_cast<const char*>(packed), qsizetype(packedSize)));
    Write("\rendstream");
    EndObject();
}

void CPdfWriter::WriteCrossReference()
{
    // One more than the highest object number. The larger counter is taken because graphics state
    // numbers are handed out by a counter separate from nextObject.
    const int size = std::max(nextGraphicsStateObject, nextObject);
    const qint64 xref = offset;
    // An entry must be exactly 20 bytes, as readers find it by multiplication; the blank before
    // the CR makes up the two-byte line end.
    Print("xref\r0 %d\r0000000000 65535 f \r", size);
    for (int i = 1; i < size; ++i)
        Print("%010lld 00000 n \r", i < int(offsets.size()) ? offsets[size_t(i)] : 0LL);
    Print("trailer\r<<\r/Size %d\r/Root 1 0 R\r/Info %d 0 R\r>>\r", size, infoObject);
    Print("startxref\r%lld\r%%%%EOF\r", xref);
}

bool CPdfWriter::ComputeChecksum(std::array<std::uint8_t, 16>& result)
{
    if (!file.isOpen() || !file.flush())
        return false;
    // The running digest already covers the bytes written so far, placeholder included, so the
    // file need not be read again. It can be finished only once; a later call takes the path that
    // reads the file from the start.
    if (runningDigest) {
        result = runningDigest->Finish();
        runningDigest.reset();
        return true;
    }
    if (!file.seek(0))
        return false;
    Md5Context md5;
    char* buffer = Piece();
    for (;;) {
        const qint64 got = file.read(buffer, kPiece);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        md5.Update(buffer, size_t(got));
    }
    result = md5.Final();
    return true;
}

bool CPdfWriter::WriteChecksum(const std::array<std::uint8_t, 16>& digest)
{
    // The file is changed where it was hashed.
    runningDigest.reset();
    QByteArray hex;
    // Padding keeps two digits for small values: 10 becomes 0a, not a, so 16 bytes always make 32
    // characters.
    for (const std::uint8_t byte : digest)
        hex += QByteArray::number(byte, 16).rightJustified(2, '0');
    if (!file.isOpen() || !file.seek(kChecksumOffset))
        return false;
    // Written to the file directly rather than through Write, as these bytes replace others and
    // must not advance offset. The seek after it returns to the end of the document.
    const bool written = file.write(hex) == 32;
    file.seek(offset);
    return written;
}

bool CPdfWriter::WriteZeroChecksum()
{
    // The file is changed where it was hashed.
    runningDigest.reset();
    if (!file.isOpen() || !file.seek(kChecksumOffset))
        return false;
    // These are 32 zero characters, not zero bytes, in the same place as the checksum.
    const bool written = file.write(QByteArray(32, '0')) == 32;
    file.seek(offset);
    return written;
}

bool CPdfWriter::CopyToFile(const QString& target, bool readOnly)
{
    if (!file.isOpen() || !file.flush())
        return false;
    // The user's usual mode for new files; the order PDF without its write bits.
    unsigned mode = GetNewFileMode();
    // For example, mode 0644 becomes 0444.
    if (readOnly)
        mode &= ~0222u;
    // On the work folder's file system the finished file itself is renamed
    // over the output path: a book's document is not copied once more, nor
    // deleted after.
    const QByteArray targetName = QFile::encodeName(target);
    // The mode is set before the rename, so the target never appears with another one. The rename
    // replaces an existing target in a single step.
    if (::fchmod(file.handle(), mode_t(mode)) == 0
        && std::rename(QFile::encodeName(temporaryPath).constData(), targetName.constData()) == 0) {
        // The old name no longer belongs to this document; clearing it keeps CloseTemporaryFile
        // from trying to delete it.
        temporaryPath.clear();
        return true;
    }
    // Only a target on another file system leads to the copy below; any other error ends the call.
    if (errno != EXDEV || !file.seek(0))
        return false;

    const QFileInfo info(target);
    // The copy is built in the target's own folder, so that the last step is again a rename within
    // one file system and nobody sees a half-written target.
    QTemporaryFile beside(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    if (!beside.open())
        return false;
    qint64 copiedBytes = 0;
    bool copied = CopyWithinKernel(file.handle(), beside.handle(), &copiedBytes);
    if (!copied) {
        // Where the kernel cannot copy between these two files, the bytes
        // it has not copied go through the block.
        copied = file.seek(copiedBytes) && beside.seek(copiedBytes);
        char* buffer = Piece();
        while (copied) {
            const qint64 got = file.read(buffer, kPiece);
            if (got <= 0) {
                // A read of 0 bytes is the regular end; a negative result is an error and fails
                // the copy.
                copied = got == 0;
                break;
            }
            copied = beside.write(buffer, got) == got;
        }
    }
    copied = copied && beside.flush();
    if (!copied)
        return false;
    const QString besidePath = beside.fileName();
    // QTemporaryFile creates its file for the owner alone, so the wanted mode has to be set
    // explicitly.
    if (::fchmod(beside.handle(), mode_t(mode)) != 0)
        return false;
    beside.close();
    if (std::rename(QFile::encodeName(besidePath).constData(), targetName.constData()) != 0)
        return false;
    // Switched off only after the rename has succeeded, so that the earlier failure returns still
    // delete the partial copy. On this path temporaryPath stays set, and CloseTemporaryFile
    // removes the work file.
    beside.setAutoRemove(false);
    return true;
}

void CPdfWriter::CloseTemporaryFile()
{
    if (file.isOpen())
        file.close();
    if (!temporaryPath.isEmpty())
        QFile::remove(temporaryPath);
}
