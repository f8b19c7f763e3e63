/*
 * Fills a glyph cache through the same two steps a user of it takes: Find reports which characters
 * of a face are missing, and Add stores those once they are worked out. The tests check lookup by
 * face and character, the byte count, and which face is dropped when the budget is reached. Glyph
 * indexes equal their characters, so a mixed-up entry shows at once.
 */
#include "platform/CGlyphCache.h"

#include <gtest/gtest.h>

namespace {

QList<uint> Characters(uint first, int count)
{
    QList<uint> chars;
    for (int i = 0; i < count; ++i)
        chars.append(first + uint(i));
    return chars;
}

// Fills `count` characters of a face; each glyph's index is its character.
void Fill(CGlyphCache& cache, const QString& face, uint first, int count)
{
    const QList<uint> chars = Characters(first, count);
    QList<CGlyphCache::SGlyph> glyphs(chars.size());
    QList<qsizetype> missing;
    cache.Find(face, chars, glyphs, missing);
    // The missing list holds positions in the character list, not characters, so glyphs that were
    // found keep the values Find gave them.
    for (qsizetype i : missing)
        glyphs[i] = {chars[i], 7, 0};
    cache.Add(face, chars, glyphs, missing);
}

// Counts the characters the cache already has without adding any, and checks that a found glyph
// belongs to its character.
int KnownOf(CGlyphCache& cache, const QString& face, uint first, int count)
{
    const QList<uint> chars = Characters(first, count);
    QList<CGlyphCache::SGlyph> glyphs(chars.size());
    QList<qsizetype> missing;
    cache.Find(face, chars, glyphs, missing);
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (!missing.contains(i))
            EXPECT_EQ(glyphs[i].index, chars[i]);
    }
    return int(chars.size() - missing.size());
}

} // namespace

TEST(GlyphCache, KeepsWhatItWasGivenByFaceAndCharacter)
{
    CGlyphCache cache;
    Fill(cache, "a/--/12", 'A', 10);
    EXPECT_EQ(KnownOf(cache, "a/--/12", 'A', 20), 10);
    EXPECT_EQ(KnownOf(cache, "a/--/13", 'A', 20), 0);
    // A character given again is counted once.
    const std::size_t bytes = cache.Bytes();
    Fill(cache, "a/--/12", 'A', 10);
    EXPECT_EQ(cache.Bytes(), bytes);
}

TEST(GlyphCache, DropsTheFacesFilledLongestAgoToStayWithinItsBudget)
{
    // Room for three faces of 100 characters each.
    const std::size_t face = CGlyphCache::kFaceBytes + 6 * sizeof(QChar) + 100 * CGlyphCache::kCharacterBytes;
    // The budget fits exactly: the face names used here have six characters, which is the 6 in the
    // size of a face.
    CGlyphCache cache(3 * face);
    Fill(cache, "face/1", 0x100, 100);
    Fill(cache, "face/2", 0x100, 100);
    Fill(cache, "face/3", 0x100, 100);
    EXPECT_EQ(cache.Bytes(), 3 * face);
    // The first face filled again is the last in line; the second goes first.
    Fill(cache, "face/1", 0x100, 100);
    // The refill of the first face found nothing missing, so Fill passed Add an empty list; that
    // alone has to renew its place in the line. The fourth face then needs the room of one other.
    Fill(cache, "face/4", 0x100, 100);
    EXPECT_LE(cache.Bytes(), 3 * face);
    EXPECT_TRUE(cache.HasFace("face/1"));
    EXPECT_FALSE(cache.HasFace("face/2"));
    EXPECT_TRUE(cache.HasFace("face/3"));
    EXPECT_TRUE(cache.HasFace("face/4"));
    EXPECT_EQ(KnownOf(cache, "face/4", 0x100, 100), 100);
}

TEST(GlyphCache, AFaceThatAlonePassesTheBudgetStartsOverEmpty)
{
    const std::size_t budget = 64 * 1024;
    CGlyphCache cache(budget);
    Fill(cache, "small/1", 0x100, 10);
    // Runs 66 rounds of 1000 new characters. These 66000 characters cannot fit in 65536 bytes even
    // at one byte each, so the face must outgrow the budget by itself.
    for (uint first = 0x1000; first < 0x11000; first += 1000) {
        Fill(cache, "huge/1", first, 1000);
        EXPECT_LE(cache.Bytes(), budget) << first;
    }
    EXPECT_FALSE(cache.HasFace("small/1"));
    cache.Clear();
    EXPECT_EQ(cache.Bytes(), 0u);
    EXPECT_FALSE(cache.HasFace("huge/1"));
}
