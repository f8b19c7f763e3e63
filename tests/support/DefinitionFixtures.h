#pragma once
// Checksummed XML fixtures as the program's own writers produce them: the XML
// declaration on the first line, the root element with its checksum attribute
// on the second. Write them with WriteFixtureFile (TestFiles.h).

#include "definitions/XmlChecksum.h"
#include "support/TestFiles.h"

#include <QByteArray>

#include <gtest/gtest.h>

// `document` is the XML after the declaration; its root element carries
// checksum="" (or any value), which receives the digest.
inline QByteArray MakeChecksummedXml(const QByteArray& document)
{
    QByteArray bytes = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + document;
    EXPECT_TRUE(StampXmlChecksum(bytes)) << "fixture without a checksum attribute";
    return bytes;
}
