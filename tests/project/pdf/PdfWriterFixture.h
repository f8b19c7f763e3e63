#pragma once
// A small document for the writer tests: a JPEG, an sRGB profile and a text
// mask in a temporary folder, and the calls of a whole run in their order.

#include "project/pdf/CPdfWriter.h"

#include "support/IccProfileFixture.h"
#include "support/TestImages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

// Offsets of the cross-reference entries 1 to size-1, with the /Size given.
inline std::vector<qint64> XrefOffsets(const QByteArray& file, int* size)
{
    const qsizetype start = file.lastIndexOf("startxref\r");
    const qint64 xref = file.mid(start + 10, file.indexOf('\r', start + 10) - start - 10).toLongLong();
    EXPECT_TRUE(file.mid(xref).startsWith("xref\r0 "));
    const qsizetype countEnd = file.indexOf('\r', xref + 7);
    *size = file.mid(xref + 7, countEnd - xref - 7).toInt();
    qsizetype entry = countEnd + 1;
    EXPECT_EQ(file.mid(entry, 20), QByteArray("0000000000 65535 f \r"));
    std::vector<qint64> offsets;
    for (int i = 1; i < *size; ++i) {
        entry += 20;
        const QByteArray line = file.mid(entry, 20);
        EXPECT_TRUE(line.endsWith(" 00000 n \r")) << line.constData();
        offsets.push_back(line.left(10).toLongLong());
    }
    EXPECT_TRUE(file.mid(entry + 20).startsWith("trailer\r<<\r/Size " + QByteArray::number(*size) + "\r"));
    return offsets;
}

// The text of object `number` up to its "endobj".
inline QByteArray ObjectText(const QByteArray& file, int number)
{
    int size = 0;
    const std::vector<qint64> offsets = XrefOffsets(file, &size);
    if (number < 1 || number >= size)
        return {};
    const qint64 at = offsets[size_t(number - 1)];
    return file.mid(at, file.indexOf("endobj", at) - at);
}

inline void ExpectValidStructure(const QByteArray& file)
{
    int size = 0;
    const std::vector<qint64> offsets = XrefOffsets(file, &size);
    for (int i = 1; i < size; ++i)
        EXPECT_TRUE(file.mid(offsets[size_t(i - 1)]).startsWith(QByteArray::number(i) + " 0 obj\r")) << "object " << i;
    EXPECT_TRUE(file.endsWith("%%EOF\r"));
}

struct SPdfDocumentFixture {
    SPdfDocumentFixture()
    {
        jpeg = dir.filePath(QStringLiteral("PDF_page.jpg"));
        icc = dir.filePath(QStringLiteral("srgb.icc"));
        mask = dir.filePath(QStringLiteral("PDF_page_Text0001.textdata"));
        EXPECT_TRUE(WriteTestJpeg(jpeg, 40, 30));
        EXPECT_TRUE(WriteSrgbProfile(icc));
        QFile file(mask);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(2 * 8, '\0')); // 16 x 8, rows of 2 bytes
    }

    // Fills the tables of `pages` pages of 200 x 100 points.
    void Fill(CPdfWriter& writer, int pages, bool plain, int masks)
    {
        writer.plain = plain ? 1 : 0;
        writer.workFolder = dir.path();
        writer.pageCount = pages + (plain ? 0 : 1);
        writer.imageCount = pages;
        for (int i = 0; i < pages; ++i) {
            CPageInfo info;
            info.width = 200.0;
            info.height = 100.0;
            writer.pages.push_back(info);
            writer.pageLabels << QStringLiteral("Page %1").arg(i + 1);
            writer.imprintableFlags.push_back(0);
        }
        writer.textMaskCount = masks;
        writer.iccProfilePath = icc;
        writer.creationTime = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::OffsetFromUTC, 9 * 3600);
    }

    // The rest of a run after BeginDocument; `drawPage` draws page i's shapes,
    // `sheet` is the order sheet's content. Returns the output path (out.pdf
    // in the fixture's folder unless named; empty when the copy failed).
    QString Finish(CPdfWriter& writer, const std::function<void(int)>& drawPage = {},
                   const QByteArray& sheet = "BT ET\r", QString output = QString())
    {
        const int pages = int(writer.pages.size());
        if (writer.plain == 0)
            writer.WriteContentStream(sheet);
        writer.WriteMetadata({QStringLiteral("<x:xmpmeta/>")});
        for (int i = 0; i < pages; ++i)
            writer.WritePageContent(QByteArray("q 200.00 0 0 100.00  0.00 0.00 cm /Im") + QByteArray::number(i + 1) +
                                    " Do Q\r");
        for (int i = 0; i < pages; ++i)
            writer.WritePageImage(jpeg, 40, 30);
        writer.graphicsStateName = 0;
        for (int i = 0; i < pages; ++i) {
            writer.BeginForm();
            if (drawPage)
                drawPage(i);
            writer.WriteImprintableForm(i);
        }
        for (int i = 0; i < writer.textMaskCount; ++i)
            writer.WriteImageMask(mask, 16, 8);
        writer.WriteCrossReference();
        if (writer.plain == 0) {
            std::array<std::uint8_t, 16> digest{};
            EXPECT_TRUE(writer.ComputeChecksum(digest));
            EXPECT_TRUE(writer.WriteChecksum(digest));
        } else {
            EXPECT_TRUE(writer.WriteZeroChecksum());
        }
        if (output.isEmpty())
            output = dir.filePath(QStringLiteral("out.pdf"));
        return writer.CopyToFile(output, writer.plain == 0) ? output : QString();
    }

    QTemporaryDir dir;
    QString jpeg;
    QString icc;
    QString mask;
};
