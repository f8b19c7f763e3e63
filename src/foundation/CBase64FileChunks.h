#pragma once
// A file's bytes as the Base64 pieces of EncodeFileToBase64Lines, written
// out piece by piece in bounded blocks instead of held as text: a page
// picture of many megabytes goes from its file to the page XML through one
// block buffer. The file is opened (and its size taken) when the object is
// made; the pieces are then written in order, each once. Not shared between
// threads.

#include "platform/WinTypes.h"

#include <QFile>
#include <QString>

#include <functional>
#include <vector>

class CBase64FileChunks {
public:
    // Receives the next block of a piece's text; false stops the writing.
    using Sink = std::function<bool(const char* text, qsizetype size)>;

    CBase64FileChunks(const QString& path, UINT pieceLength);

    // False when the file could not be opened or, for a file that gives no
    // size, not be read.
    bool IsOpen() const { return m_open; }
    // 0 for an empty file, else every piece but the last holds the first
    // multiple of four characters that reaches the piece length.
    int GetCount() const { return m_count; }
    // Writes the text of the next piece to `sink`; false when the file
    // cannot be read to the size it had when opened, when no piece is left,
    // or when the sink refuses a block.
    bool WriteNextPiece(const Sink& sink);

private:
    QFile m_file;
    bool m_open = false;
    // What a file without a size (a device, a process's file) gave when read
    // whole, as the whole-file encoding reads it.
    QByteArray m_whole;
    bool m_readWhole = false;
    qint64 m_size = 0;
    qint64 m_pieceBytes = 0;
    int m_count = 0;
    int m_written = 0;
    std::vector<char> m_bytes;
    std::vector<char> m_text;
};
