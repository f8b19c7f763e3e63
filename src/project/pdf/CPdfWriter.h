#pragma once
// CPdfWriter: the program's own writer of PDF 1.4 files, the order PDF (an
// information page, the order form's fonts, an MD5 stamp, read-only result)
// and the plain PDF. One writer serves one run of the PDF output worker: the
// caller fills the public tables, BeginDocument plans every object number and
// writes the front objects, the caller writes the rest in the fixed order
// (content streams, images, per page the imprintable form with its graphics
// states, text masks), then the cross-reference table, the checksum and the
// copy to the output path.
//
// The file is written front to back into a temporary file in the run's work
// folder; lines end in CR only. The output is replaced only at the very end
// (a file beside it renamed over it), so a failed or cancelled run leaves an
// earlier file as it was. Any failed write clears the ok flag; writing goes on
// and the run fails at its end.
//
// Units: page sizes and drawings in points, y upwards in the file; drawing
// callers pass the book's y (downwards) with the page height.
//
// One thread only; it shares nothing.

#include "project/pdf/TPdfType3Font.h"

#include "definitions/TQVXOrderFormFont.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

struct CPageInfo {
    QString name;
    double width = 0.0; // points
    double height = 0.0;
    double left = 0.0;
    double top = 0.0;
    double textLeft = 0.0; // the left offset once more, for text masks
};

class CBackgroundMd5;

class CPdfWriter {
public:
    // The checksum line's fixed text, in the file while the MD5 is computed.
    static constexpr const char* kChecksumPlaceholder = "QVXCHECKSUMPLACEHOLDER0123456789";
    static constexpr qint64 kChecksumOffset = 19;
    static constexpr const char* kProducer = "QUENTARIS Zuzav2 PDF Library";

    CPdfWriter();
    ~CPdfWriter();
    CPdfWriter(const CPdfWriter&) = delete;
    CPdfWriter& operator=(const CPdfWriter&) = delete;

    // Creates the temporary file in the work folder, plans the numbers and
    // writes catalog, information, fonts (order PDF), pages tree, page objects
    // and ICC profile. False when the file cannot be created or a write failed.
    bool BeginDocument();
    void WriteCatalog();
    void WriteInfo();
    // The order form's fonts, then the embedded fonts.
    void WriteFonts();
    void WriteType3Font(const TPdfType3Font& font);
    void WritePages();
    void WriteIccProfile();

    // Records the offset of the next object and writes its first line.
    void BeginObject();
    // Writes "\rendobj\r" and advances the object number.
    void EndObject();
    // printf into at most 2047 bytes (numbers with a full stop). Only the
    // writer's own formats: outside texts go through Write.
    void Print(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Write(const QByteArray& bytes);
    // A text string: UTF-16BE with its byte-order mark, escaped; a text of more
    // than 259 UTF-16 units writes nothing.
    void WriteTextString(const QString& text);

    void WriteContentStream(const QByteArray& text);
    // Always writes the planned object; an empty stream when there are no lines.
    void WriteMetadata(const QStringList& lines);
    // The content stream of the next book page (its lines end in CR).
    void WritePageContent(const QByteArray& text);
    // The page image object with the JPEG's bytes; a file that cannot be read
    // clears the ok flag (the object is still written so the numbers hold).
    void WritePageImage(const QString& jpegPath, int pixelWidth, int pixelHeight);
    // Compresses the mask file and writes the text-mask object. False when
    // the writer has failed already (nothing written) or the compressed file
    // cannot be read (the ok flag is then cleared and an empty mask stands in).
    bool WriteImageMask(const QString& maskPath, int width, int height);
    // The same from the mask's compressed file (CompressMaskFile's).
    bool WriteCompressedImageMask(const QString& compressedPath, int width, int height);
    // A 1 x 1 mask that paints nothing, in place of a missing text mask.
    void WriteEmptyImageMask();
    void WriteCrossReference();
    // The MD5 of the temporary file as written so far; false when a read failed.
    bool ComputeChecksum(std::array<std::uint8_t, 16>& digest);
    // Writes 32 lower-case hex digits at offset 19; true when all were written.
    bool WriteChecksum(const std::array<std::uint8_t, 16>& digest);
    bool WriteZeroChecksum();
    // Puts the finished temporary file at the output path, read-only when
    // asked: renamed there when both are on one file system (the temporary
    // file is then gone), else copied to a new file beside the output path
    // that is renamed over it. On failure the output path keeps what it held.
    bool CopyToFile(const QString& outputPath, bool readOnly);
    // Closes and deletes the temporary file.
    void CloseTemporaryFile();

    // ----- Imprintable forms -----------------------------------------------
    void BeginForm();
    void DrawLine(double x0, double y0, double x1, double y1, const QString& dash, int colour, int opacity,
                  double pageHeight);
    void DrawRectangle(double left, double top, double width, double height, int hatchKind, const QString& dash,
                       int strokeColour, int strokeOpacity, int fillColour, int fillOpacity, double pageHeight);
    // Points: start, control 1, control 2, end, corner, start again.
    void DrawPath(const std::array<double, 12>& points, const QString& dash, int strokeColour, int strokeOpacity,
                  int fillColour, int fillOpacity, double pageHeight);
    void WriteImprintableForm(int page);
    void MakeHatch(double spacing, int kind, double x0, double y0, double x1, double y1);
    void AppendFormContent(const QByteArray& text);
    void WriteExtGState(int opacity, bool stroke);

    bool IsOk() const { return ok; }
    const QString& GetTemporaryPath() const { return temporaryPath; }
    int GetObjectCount() const { return nextGraphicsStateObject; }

    // ----- Filled by the caller before BeginDocument -------------------------
    QStringList pageLabels;
    QByteArray creator = "QUENTARIS Zuzav2";
    QString outputPath;
    QString title = QStringLiteral(" ");
    QString subject;
    bool hasSubject = false;
    // Taken at BeginDocument unless set.
    QDateTime creationTime;
    // Where the temporary file goes: the run's own work folder.
    QString workFolder;
    int pageCount = 0;
    int imageCount = 0;
    double infoPageWidth = 595.0;
    double infoPageHeight = 842.0;
    std::vector<CPageInfo> pages;
    std::vector<int> imprintableFlags;
    int textMaskCount = 0;
    std::vector<int> textMasksPerPage;
    QString iccProfilePath;
    std::vector<TQVXOrderFormFont> fonts;
    // The objects of `fonts`; the embedded fonts' objects come on top.
    int fontObjectCount = 0;
    // Fonts of the order sheet's texts that the form's fonts cannot show.
    std::vector<TPdfType3Font> embeddedFonts;
    int plain = 0;

    // ----- Drawing state (read by tests) -------------------------------------
    QByteArray hatch;
    QByteArray formContent;
    int graphicsStateName = 0;
    int formGraphicsStates = 0;
    int nextGraphicsStateObject = 0;

    // ----- Planned numbers ---------------------------------------------------
    int infoObject = 2;
    int firstFontObject = 3;
    int pagesObject = 0;
    int firstPageObject = 0;
    int iccObject = 0;
    int metadataObject = 0;
    int firstContentObject = 0;
    int firstImageObject = 0;
    int firstFormObject = 0;
    int firstTextObject = 0;
    int nextObject = 1;
    std::vector<int> fontObjects;
    std::vector<int> embeddedFontObjects;

private:
    QByteArray DashText(const QString& dash) const;
    void CopyFileInto(QFile& source);
    // The one block the file's copies and its checksum read through.
    char* Piece();
    static QByteArray InfoDate(const QDateTime& time);

    QFile file;
    QString temporaryPath;
    qint64 offset = 0;
    bool ok = false;
    std::unique_ptr<char[]> piece;
    // The order PDF's bytes hashed as they are written, until the checksum
    // is taken or the file is written anywhere but at its end.
    std::unique_ptr<CBackgroundMd5> runningDigest;
    std::vector<qint64> offsets;
    // Name and object number of the current form's graphics states.
    std::vector<std::pair<int, int>> formStates;
};

// Escapes of the file's 8-bit texts.
// A PDF name's bytes (without the slash), #xx for what a name cannot hold.
QByteArray PdfNameBytes(const QString& name);
// A literal string's inside: ASCII with "(", ")" and backslash escaped, else
// UTF-16BE with its byte-order mark, escaped alike.
QByteArray PdfLiteralBytes(const QString& text);

double PdfColorRed(int colour);
double PdfColorGreen(int colour);
double PdfColorBlue(int colour);
