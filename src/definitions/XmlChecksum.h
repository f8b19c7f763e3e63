#pragma once
// The checksum of the XML files that the program writes and later trusts
// (definition files, page data, project files). The root element carries the
// attribute checksum="<64 lower-case hexadecimal digits>": the SHA-256 digest
// of the whole file as written, computed with the marker below standing in the
// attribute's value. The attribute word, both quotes and the value must lie in
// one 1024-byte block counted from the start of the file; writers put the
// root element on the second line, so it always does.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

#include "shared/Sha256Context.h"

// Stands in the checksum attribute while a digest is computed. Every writer,
// the verifier and the re-checksumming tool use this one value.
inline constexpr char kChecksumMarker[] = "QVX-checksum-placeholder:the-file-digest-replaces-this-value-000";
inline constexpr qsizetype kChecksumLength = 64;
static_assert(sizeof kChecksumMarker == kChecksumLength + 1);

// True when the file can be read and its checksum attribute holds the digest.
bool VerifyFileChecksum(const QString& path);

// The same test on bytes in memory.
bool VerifyXmlChecksum(const QByteArray& bytes);
// The same test on the device's bytes from its current position to its end
// (a document at the end of a larger file).
bool VerifyXmlChecksum(QIODevice& device);

// The same test on a document handed over in pieces of any size, in order,
// as it is read: Matches after the last piece.
class CXmlChecksumStream {
public:
    void Add(QByteArrayView bytes);
    bool Matches();

private:
    void TakeBlock(const char* block, qsizetype size);

    Sha256Context m_digest;
    QByteArray m_block; // the 1024-byte block being gathered until the value is found
    char m_value[kChecksumLength] = {};
    bool m_found = false;
    bool m_broken = false;
};

// Writes the digest into the checksum attribute of the bytes, whatever the
// attribute held before (the marker, an old digest or nothing). False, with
// the bytes unchanged, when there is no attribute the verifier would find.
bool StampXmlChecksum(QByteArray& bytes);
