#pragma once
// Base64 text handed over in pieces of any size, decoded straight into a
// file in blocks of a fixed number of characters: each block is checked and
// appended as DecodeBase64ToFile does with one text, and the first block that
// is not clean Base64, or whose bytes cannot be written, ends the decoding
// (the bytes of the blocks before it stay). A picture of many megabytes
// passes through one block of text and one of bytes. Not shared between
// threads.

#include "platform/WinTypes.h"

#include <QByteArrayView>
#include <QIODevice>

#include <vector>

class CBase64FileDecoder {
public:
    // `file` is open for writing and outlives the decoder; `blockChars` is
    // taken as the next multiple of four (at least four).
    CBase64FileDecoder(QIODevice& file, qsizetype blockChars);

    // Takes the next text; false once the decoding has ended.
    bool Add(QByteArrayView text);
    // Decodes what is left of the last block; false when the decoding ended
    // before or ends now.
    bool Finish();

    // Whether a block was found clean (the file then holds its bytes, or as
    // many as could be written).
    bool HasDecodedBlock() const { return m_decodedBlock; }
    // After Finish: whether all the text was clean Base64 as one text (its
    // "=" at its very end only) and every byte was written. Only then is the
    // file the same whatever the block length.
    bool DecodedWholeText() const { return !m_ended && !m_fillInside; }

private:
    bool DecodeBlock(const char* text, qsizetype size);

    QIODevice& m_file;
    qsizetype m_blockChars;
    std::vector<char> m_text;
    std::vector<BYTE> m_bytes;
    bool m_ended = false;
    bool m_decodedBlock = false;
    bool m_lastBlockFilled = false;
    bool m_fillInside = false;
};
