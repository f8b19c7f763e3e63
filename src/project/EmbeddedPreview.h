#pragma once
// The first page's picture that book and page files carry, read with its
// checks from an open file: the header checksum first, then the picture's own
// digest. A book file is a project container; a page file has a 224-byte
// header (checksum at 16, picture length as 32 bits at 144, picture digest at
// 160) followed by the picture. Every length is checked against the file's
// size before anything is allocated or skipped.
#include <QByteArray>

class QIODevice;

inline constexpr int kPageFileHeaderSize = 224;
inline constexpr int kPageFilePreviewLengthOffset = 144;
inline constexpr int kPageFilePreviewDigestOffset = 160;

// True with the picture (preview may be null) when every check holds. The
// book reader reads the first page record even when the page count is 0 and
// skips the leading sections by the low 32 bits of their lengths.
bool ReadBookPreview(QIODevice& file, QByteArray* preview);
bool ReadPageFilePreview(QIODevice& file, QByteArray* preview);
