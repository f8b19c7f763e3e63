/*
 * Builds a small Photoshop document in memory from the fixture's fields, section by section in
 * file order. Each section's length precedes its data, so the resources are gathered in a buffer
 * first. Field values are written unchecked, which lets tests produce documents that a reader must
 * refuse.
 */
#include "PsdFixture.h"

namespace {

// Big-endian, as the format requires; only the low 16 bits are kept.
void Put16(QByteArray& b, std::uint32_t v)
{
    b.append(char(v >> 8));
    b.append(char(v));
}

void Put32(QByteArray& b, std::uint32_t v)
{
    Put16(b, v >> 16);
    Put16(b, v & 0xFFFF);
}

} // namespace

QByteArray PackBits(const QByteArray& row)
{
    QByteArray out;
    int i = 0;
    while (i < row.size()) {
        int run = 1;
        while (i + run < row.size() && run < 128 && row[i + run] == row[i])
            ++run;
        if (run >= 2) {
            // A run of n bytes, 2 to 128, is stored as 257 - n and the byte: "AAAB" becomes FE 'A'
            // 00 'B'.
            out.append(char(257 - run));
            out.append(row[i]);
            i += run;
            continue;
        }
        int literal = 1;
        // A literal stretch stops before the next pair of equal bytes, which starts a run instead.
        while (i + literal < row.size() && literal < 128
               && !(i + literal + 1 < row.size() && row[i + literal] == row[i + literal + 1]))
            ++literal;
        out.append(char(literal - 1));
        out.append(row.mid(i, literal));
        i += literal;
    }
    return out;
}

QByteArray PsdFixture::Build() const
{
    QByteArray b("8BPS");
    Put16(b, std::uint32_t(version));
    b.append(QByteArray(6, '\0'));
    Put16(b, std::uint32_t(channels));
    Put32(b, std::uint32_t(height));
    Put32(b, std::uint32_t(width));
    Put16(b, std::uint32_t(depth));
    Put16(b, std::uint32_t(colorMode));
    Put32(b, 0);  // colour-mode data

    QByteArray res;
    for (const auto& [id, data] : resources) {
        res.append("8BIM");
        Put16(res, std::uint32_t(id));
        res.append(QByteArray(2, '\0'));  // empty name, padded to even
        // The stored size leaves out the padding byte that follows data of odd length.
        Put32(res, std::uint32_t(data.size()));
        res.append(data);
        if (data.size() & 1)
            res.append('\0');
    }
    Put32(b, std::uint32_t(res.size()));
    b.append(res);
    Put32(b, 0);  // layer and mask section

    Put16(b, std::uint32_t(compression));
    if (compression == 0) {
        for (const QByteArray& p : planes)
            b.append(p);
    } else if (compression == 1) {
        // The row lengths of all planes come before any packed row, hence two buffers.
        QByteArray counts;
        QByteArray packed;
        for (const QByteArray& p : planes) {
            for (int y = 0; y < height; ++y) {
                const QByteArray row = PackBits(p.mid(qsizetype(y) * width, width));
                Put16(counts, std::uint32_t(row.size()));
                packed.append(row);
            }
        }
        b.append(counts);
        b.append(packed);
    }
    return b;
}
