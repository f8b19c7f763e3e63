#pragma once
// CKitIptcRecord: the IPTC record of a photo as the image kit holds it: the
// datasets of an Information Interchange Model stream in stored order, each a
// record number, a dataset number and its bytes. Datasets the program does not
// interpret are kept byte for byte, so that a record read and written again
// loses nothing.

#include "platform/WinTypes.h"

#include <QByteArray>

#include <vector>

struct SKitIptcDataset {
    BYTE record = 0;
    BYTE dataset = 0;
    QByteArray data;
};

constexpr BYTE kIptcEnvelopeRecord = 1;
constexpr BYTE kIptcCodedCharacterSet = 90;
constexpr BYTE kIptcApplicationRecord = 2;
constexpr BYTE kIptcKeywords = 25;

// The value of dataset 1:90 that declares the texts of the record UTF-8.
inline const QByteArray& IptcUtf8Marker()
{
    static const QByteArray marker("\x1B\x25\x47", 3);
    return marker;
}

class CKitIptcRecord {
public:
    // Reads an IIM stream. The stream ends at its last byte or at the first
    // byte that does not start a dataset (writers pad their blocks with zeros);
    // false when a dataset's length runs past the end of the bytes.
    bool Parse(const QByteArray& bytes);
    // The IIM stream of the datasets; lengths above 32767 take the extended form.
    QByteArray Serialize() const;

    int GetCount() const { return int(m_datasets.size()); }
    const SKitIptcDataset& GetAt(int index) const { return m_datasets[std::size_t(index)]; }
    void RemoveAt(int index) { m_datasets.erase(m_datasets.begin() + index); }
    void InsertAt(int index, SKitIptcDataset dataset);
    // Position behind the last dataset of the record number or of a lower one:
    // where a new dataset of that record keeps the records in ascending order.
    int GetEndOfRecord(BYTE record) const;

    const std::vector<SKitIptcDataset>& Datasets() const { return m_datasets; }

private:
    std::vector<SKitIptcDataset> m_datasets;
};
