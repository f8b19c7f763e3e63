#pragma once
// A file's bytes as the Base64 pieces of EncodeFileToBase64Lines, written
// out piece by piece in bounded blocks instead of held as text: a page
// picture of many megabytes goes from its file to the page XML through a few
// block buffers. The file is opened (and its size taken) when the object is
// made; the pieces are then written in order, each once. From the first
// piece on, a helper thread of the object reads and encodes the blocks ahead
// of the sink (at most a few blocks), so that the reading and encoding of the
// next block goes on while the sink takes the last one. Not shared between
// threads; the helper ends when the object goes.

#include "platform/WinTypes.h"

#include <QFile>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CBase64FileChunks {
public:
    // Receives the next block of a piece's text; false stops the writing.
    using Sink = std::function<bool(const char* text, qsizetype size)>;

    CBase64FileChunks(const QString& path, UINT pieceLength);
    ~CBase64FileChunks();
    CBase64FileChunks(const CBase64FileChunks&) = delete;
    CBase64FileChunks& operator=(const CBase64FileChunks&) = delete;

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
    struct SBlock {
        std::vector<char> text;
        qsizetype size = 0;
        int piece = 0;
        bool read = false; // false: the file ended before the block
        bool lastOfPiece = false;
    };
    // The helper's loop: every block of every piece, in order, until the
    // file ends early or the object goes.
    void EncodeAhead();
    void EncodeBlocks();
    // Reads the block [at, at + size) and encodes it into `block`.
    bool EncodeBlock(qint64 at, qint64 size, std::vector<char>& bytes, SBlock& block);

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

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<SBlock> m_ready;
    std::vector<std::vector<char>> m_spare;
    bool m_stopping = false;
    bool m_helperDone = false;
    std::thread m_helper;
};
