/*
 * Keeps measured glyphs by face and holds their counted size to a budget. A caller runs Find,
 * measures what it reports missing with the lock released, then passes that to Add, which also
 * evicts. The face table, the age list and the byte count change together under one mutex.
 */
#include "platform/CGlyphCache.h"

CGlyphCache::CGlyphCache(std::size_t budget) : m_budget(budget) {}

// A key of 20 UTF-16 units with 10 glyphs counts 256 + 40 + 320 = 616 bytes.
std::size_t CGlyphCache::FaceBytes(const QString& key, const SFace& face) const
{
    return kFaceBytes + std::size_t(key.size()) * sizeof(QChar) + std::size_t(face.glyphs.size()) * kCharacterBytes;
}

void CGlyphCache::Find(const QString& face, const QList<uint>& chars, QList<SGlyph>& glyphs,
                       QList<qsizetype>& missing)
{
    // Looking up does not touch m_ages, so a face that is only read still ages.
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto known = m_faces.constFind(face);
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (known != m_faces.cend()) {
            if (const auto glyph = known->glyphs.constFind(chars[i]); glyph != known->glyphs.cend()) {
                glyphs[i] = *glyph;
                continue;
            }
        }
        missing.append(i);
    }
}

void CGlyphCache::Add(const QString& face, const QList<uint>& chars, const QList<SGlyph>& glyphs,
                      const QList<qsizetype>& measured)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_faces.find(face);
    if (found == m_faces.end()) {
        m_ages.push_back(face);
        found = m_faces.insert(face, SFace{{}, std::prev(m_ages.end())});
        m_bytes += FaceBytes(face, *found);
    } else {
        // Filled now: the last to go.
        m_ages.splice(m_ages.end(), m_ages, found->age);
    }
    for (qsizetype i : measured) {
        // Another thread may have added the character since Find, or the line may repeat it;
        // counting it twice would spoil m_bytes.
        if (!found->glyphs.contains(chars[i])) {
            found->glyphs.insert(chars[i], glyphs[i]);
            m_bytes += kCharacterBytes;
        }
    }
    // The other faces go first, those filled longest ago before the rest;
    // this one is the last in line.
    while (m_bytes > m_budget && m_ages.front() != face)
        Drop(m_ages.front());
    if (m_bytes > m_budget)
        Drop(face);
}

// The caller must hold m_mutex. The key may be a reference into m_ages, as when Add passes its
// front, so it is not read after the list entry is erased.
void CGlyphCache::Drop(const QString& key)
{
    const auto found = m_faces.find(key);
    if (found == m_faces.end())
        return;
    m_bytes -= FaceBytes(key, *found);
    m_ages.erase(found->age);
    m_faces.erase(found);
}

void CGlyphCache::Clear()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_faces.clear();
    m_ages.clear();
    m_bytes = 0;
}

std::size_t CGlyphCache::Bytes() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_bytes;
}

bool CGlyphCache::HasFace(const QString& face) const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_faces.contains(face);
}
