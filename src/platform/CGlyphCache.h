#pragma once
// What measuring and writing texts learnt of the faces, by a key the caller
// makes of a face (family, style and size): for each character looked up,
// its glyph, its whole-pixel advance and the face it comes from. A raw font
// at a new size starts with no glyph loaded, and a text fitted to its box is
// measured at many sizes, every line every time; the numbers are the same
// each time, so each glyph is loaded once.
//
// The cache holds at most a budget of bytes (what its tables take, counted
// per character and per face): a face that would pass it drops the faces
// filled longest ago, and a face that alone passes it starts over empty. Any
// thread may use it.

#include <QHash>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>

class CGlyphCache {
public:
    struct SGlyph {
        quint32 index = 0;  // the glyph in its source face
        qint32 advance = 0; // whole pixels
        // Where the glyph comes from: 0 the face itself, a positive number a
        // face that stands in for it (the caller's numbering).
        qint32 source = 0;
    };

    // A few megabytes: every character of the Basic Multilingual Plane in a
    // face or two.
    static constexpr std::size_t kDefaultBudget = std::size_t(4) << 20;
    // What one character and one face are counted at: the hash table's
    // entry with its share of the buckets, and a table with its key.
    static constexpr std::size_t kCharacterBytes = 32;
    static constexpr std::size_t kFaceBytes = 256;

    explicit CGlyphCache(std::size_t budget = kDefaultBudget);

    // The characters of `chars` known for the face are set in `glyphs` (as
    // long as `chars`); the positions of the others are appended to
    // `missing`.
    void Find(const QString& face, const QList<uint>& chars, QList<SGlyph>& glyphs, QList<qsizetype>& missing);
    // Keeps the glyphs at the positions `measured` of `chars`.
    void Add(const QString& face, const QList<uint>& chars, const QList<SGlyph>& glyphs,
             const QList<qsizetype>& measured);
    // Forgets everything (the installed fonts changed).
    void Clear();

    std::size_t Bytes() const;
    bool HasFace(const QString& face) const;

private:
    struct SFace {
        QHash<uint, SGlyph> glyphs;
        std::list<QString>::iterator age; // the face's place in m_ages
    };

    std::size_t FaceBytes(const QString& key, const SFace& face) const;
    void Drop(const QString& key);

    const std::size_t m_budget;
    mutable std::mutex m_mutex;
    QHash<QString, SFace> m_faces;
    std::list<QString> m_ages; // the faces, filled longest ago first
    std::size_t m_bytes = 0;
};
