#include "frame/DockState.h"

#include <QtEndian>

#include <vector>

namespace {

// The markers of Qt's main-window state (stable since the state's version 0).
constexpr int kVersionMarker = 0xff;
constexpr uchar kDockAreaMarker = 0xfd;
constexpr uchar kFloatingTabsMarker = 0xf9;
constexpr uchar kToolBarMarker = 0xfe;
constexpr uchar kToolBarMarkerEx = 0xfc;
constexpr uchar kTabMarker = 0xfa;
constexpr uchar kSequenceMarker = 0xfc;
constexpr uchar kWidgetMarker = 0xfb;
constexpr uchar kShownFlag = 0x01;
constexpr int kDockAreas = 4;
// Far beyond any frame's panes and bars; a larger count is not a state.
constexpr int kMostItems = 256;
// The pixels of a floating tool bar's window, far beyond any bar's; Qt gives
// the window the stored size, whatever it is.
constexpr quint64 kLargestFloatingBar = quint64(1) << 23;
constexpr int kDeepestNesting = 16;

class CStateReader {
public:
    explicit CStateReader(const QByteArray& bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_at >= m_bytes.size(); }
    qsizetype At() const { return m_at; }

    bool Byte(uchar& value)
    {
        if (m_at + 1 > m_bytes.size())
            return false;
        value = uchar(m_bytes[m_at++]);
        return true;
    }
    bool Int(int& value)
    {
        if (m_at + 4 > m_bytes.size())
            return false;
        value = qFromBigEndian<qint32>(m_bytes.constData() + m_at);
        m_at += 4;
        return true;
    }
    bool Ints(int count)
    {
        int ignored = 0;
        for (int i = 0; i < count; ++i)
            if (!Int(ignored))
                return false;
        return true;
    }
    // A string as QDataStream writes it: its length in bytes, then UTF-16.
    bool String()
    {
        if (m_at + 4 > m_bytes.size())
            return false;
        const quint32 length = qFromBigEndian<quint32>(m_bytes.constData() + m_at);
        m_at += 4;
        if (length == 0xffffffffu)
            return true;
        if (length % 2 != 0 || qsizetype(length) > m_bytes.size() - m_at)
            return false;
        m_at += qsizetype(length);
        return true;
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_at = 0;
};

// Where a tab group's current index lies in the bytes, and what it should be.
struct TTabRepair {
    qsizetype at = 0;
    int index = 0;
};

// One arrangement of panes (a dock area, a nested group or a tab group).
bool ReadArrangement(CStateReader& reader, std::vector<TTabRepair>& repairs, int depth)
{
    if (depth > kDeepestNesting)
        return false;
    uchar marker = 0;
    if (!reader.Byte(marker) || (marker != kTabMarker && marker != kSequenceMarker))
        return false;
    const bool tabbed = marker == kTabMarker;
    int current = -1;
    const qsizetype currentAt = reader.At();
    if (tabbed && !reader.Int(current))
        return false;
    uchar orientation = 0;
    int count = 0;
    if (!reader.Byte(orientation) || !reader.Int(count) || count < 0 || count > kMostItems)
        return false;
    int firstShown = -1;
    for (int i = 0; i < count; ++i) {
        uchar item = 0;
        if (!reader.Byte(item))
            return false;
        if (item == kWidgetMarker) {
            uchar flags = 0;
            if (!reader.String() || !reader.Byte(flags) || !reader.Ints(4))
                return false;
            if (firstShown < 0 && (flags & kShownFlag))
                firstShown = i;
        } else if (item == kSequenceMarker) {
            if (!reader.Ints(4) || !ReadArrangement(reader, repairs, depth + 1))
                return false;
        } else {
            return false;
        }
    }
    if (!tabbed)
        return true;
    // A tab group without a pane of its own as the current tab has no tab
    // bar until the layout makes one in the middle of its pass.
    if (count == 0)
        return false;
    if (current < 0 || current >= count)
        repairs.push_back({currentAt, firstShown >= 0 ? firstShown : 0});
    return true;
}

bool ReadDockAreas(CStateReader& reader, std::vector<TTabRepair>& repairs)
{
    int areas = 0;
    if (!reader.Int(areas) || areas < 0 || areas > kDockAreas)
        return false;
    for (int i = 0; i < areas; ++i) {
        int area = 0;
        if (!reader.Int(area) || area < 0 || area >= kDockAreas || !reader.Ints(2)
            || !ReadArrangement(reader, repairs, 0))
            return false;
    }
    // The central widget's size and the four corners.
    return reader.Ints(2 + 4);
}

// A floating bar's window as Qt packs it in two ints: the floating flag in
// the lowest bit of the first, then the left and the width; the top and the
// height in the second.
bool IsFloatingBarTooLarge(quint32 first, quint32 second)
{
    if ((first & 1u) == 0)
        return false;
    const quint64 width = (first >> 17) & 0xffffu, height = (second >> 16) & 0xffffu;
    return width * height > kLargestFloatingBar;
}

// The tool bars: their lines, each in a dock area with its bars (name,
// shown and orientation flags, place, size and the packed geometry, one int
// of it in the first form of the section, two in the extended one). Qt reads
// every line and every bar a count names, bytes or none, so the counts are
// held to what a frame can have.
bool ReadToolBars(CStateReader& reader, bool extended)
{
    int lines = 0;
    if (!reader.Int(lines) || lines < 0 || lines > kMostItems)
        return false;
    int bars = 0;
    for (int i = 0; i < lines; ++i) {
        int area = 0;
        int count = 0;
        if (!reader.Int(area) || area < 0 || area >= kDockAreas || !reader.Int(count) || count < 0
            || count > kMostItems - bars)
            return false;
        bars += count;
        for (int k = 0; k < count; ++k) {
            uchar flags = 0;
            int first = 0, second = 0;
            if (!reader.String() || !reader.Byte(flags) || !reader.Ints(2) || !reader.Int(first)
                || (extended && !reader.Int(second)))
                return false;
            if (extended && IsFloatingBarTooLarge(quint32(first), quint32(second)))
                return false;
        }
    }
    return true;
}

} // namespace

std::optional<QByteArray> RestorableDockState(const QByteArray& state)
{
    CStateReader reader(state);
    int marker = 0;
    int version = 0;
    if (!reader.Int(marker) || marker != kVersionMarker || !reader.Int(version))
        return std::nullopt;
    std::vector<TTabRepair> repairs;
    bool docks = false;
    bool toolBars = false;
    while (!reader.AtEnd()) {
        uchar section = 0;
        reader.Byte(section);
        if (section == kDockAreaMarker) {
            if (docks || !ReadDockAreas(reader, repairs))
                return std::nullopt;
            docks = true;
        } else if (section == kFloatingTabsMarker) {
            // A floating window of tabbed panes: its place, then its group.
            if (!reader.Ints(4) || !ReadArrangement(reader, repairs, 0))
                return std::nullopt;
        } else if (section == kToolBarMarker || section == kToolBarMarkerEx) {
            if (toolBars || !ReadToolBars(reader, section == kToolBarMarkerEx))
                return std::nullopt;
            toolBars = true;
        } else {
            return std::nullopt;
        }
    }
    if (!docks)
        return std::nullopt;
    QByteArray restorable = state;
    for (const TTabRepair& repair : repairs)
        qToBigEndian<qint32>(repair.index, restorable.data() + repair.at);
    return restorable;
}
