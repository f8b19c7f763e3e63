/*
 * Reads an IPTC stream into a list of datasets and writes the list back in the same order. Parse
 * moves one position through the bytes and checks what is left before it reads on. Serialize
 * chooses the length form from the data size alone, so a short dataset read in extended form is
 * written in the standard one.
 */
#include "foundation/imagekit/KitIptcRecord.h"

namespace {

constexpr BYTE kTagMarker = 0x1C;
constexpr qsizetype kMaxStandardLength = 0x7FFF;

} // namespace

bool CKitIptcRecord::Parse(const QByteArray& bytes)
{
    // The old datasets go even when the new bytes turn out bad; after a false result the list
    // holds those read before the bad one.
    m_datasets.clear();
    const auto* data = reinterpret_cast<const BYTE*>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    while (pos < size && data[pos] == kTagMarker) {
        // A dataset header takes five bytes: marker, record, dataset and a two-byte length.
        if (size - pos < 5)
            return false;
        SKitIptcDataset dataset;
        dataset.record = data[pos + 1];
        dataset.dataset = data[pos + 2];
        quint64 length = ReadBE<WORD>(data + pos + 3);
        pos += 5;
        if (length & 0x8000) {
            // Extended dataset: the low bits give how many bytes hold the length.
            const qsizetype lengthBytes = qsizetype(length & 0x7FFF);
            // The field 0x8004 followed by 00 01 00 00 means 65536 bytes of data. More than four
            // length bytes are refused.
            if (lengthBytes == 0 || lengthBytes > 4 || size - pos < lengthBytes)
                return false;
            length = 0;
            for (qsizetype i = 0; i < lengthBytes; ++i)
                length = (length << 8) | data[pos + i];
            pos += lengthBytes;
        }
        if (length > quint64(size - pos))
            return false;
        dataset.data = bytes.mid(pos, qsizetype(length));
        pos += qsizetype(length);
        m_datasets.push_back(std::move(dataset));
    }
    return true;
}

QByteArray CKitIptcRecord::Serialize() const
{
    QByteArray out;
    for (const SKitIptcDataset& dataset : m_datasets) {
        out.append(char(kTagMarker));
        out.append(char(dataset.record));
        out.append(char(dataset.dataset));
        const qsizetype length = dataset.data.size();
        char field[4];
        if (length <= kMaxStandardLength) {
            WriteBE<WORD>(field, WORD(length));
            out.append(field, 2);
        } else {
            // The high bit marks the extended form and the 4 counts the length bytes that follow,
            // just as Parse reads them.
            WriteBE<WORD>(field, WORD(0x8004));
            out.append(field, 2);
            WriteBE<DWORD>(field, DWORD(length));
            out.append(field, 4);
        }
        out.append(dataset.data);
    }
    return out;
}

// The index must lie in 0 to GetCount(); the latter appends.
void CKitIptcRecord::InsertAt(int index, SKitIptcDataset dataset)
{
    m_datasets.insert(m_datasets.begin() + index, std::move(dataset));
}

int CKitIptcRecord::GetEndOfRecord(BYTE record) const
{
    // Records 1, 2, 2, 3 give 3 for record 2; with no record that low the result is 0, the front.
    int end = 0;
    for (int i = 0; i < GetCount(); ++i) {
        if (m_datasets[std::size_t(i)].record <= record)
            end = i + 1;
    }
    return end;
}
