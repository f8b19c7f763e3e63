/*
 * Turns an organizer thumbnail list into records that each hold a loaded picture and its rotation.
 * LoadOrganizerFile hands the parsed document to the static ReadOrganizerDom, which appends to the
 * reader's list entry by entry, and TakeRecords then moves that list to the caller. An entry whose
 * picture file is absent or does not load is passed over without failing the read.
 */
#include "pagedata/CQVXXmlOrganizerData.h"

#include "foundation/ImageFileChecks.h"
#include "platform/Numbers.h"
#include "platform/XmlDom.h"
#include "shared/DibOperations.h"
#include "shared/NumericUtils.h"

#include <QFileInfo>

#include <stdexcept>

void CQVXXmlOrganizerData::Clear() { records.clear(); }

unsigned CQVXXmlOrganizerData::LoadOrganizerFile(const QString& path)
{
    return LoadVerifiedDom(path, [this](CXmlDocument& document) { return ReadOrganizerDom(document, this); });
}

std::vector<TQVXOrgData> CQVXXmlOrganizerData::TakeRecords()
{
    std::vector<TQVXOrgData> taken = std::move(records);
    records.clear();
    return taken;
}

HRESULT CQVXXmlOrganizerData::ReadOrganizerDom(CXmlDocument& document, CQVXXmlOrganizerData* reader)
{
    const CXmlElement root = document.Root();
    if (root.IsNull() || root.Name() != u"organizer-thumbnail-set")
        return 1;
    for (const CXmlElement& entry : root.Children("organizer-thumbnail")) {
        const CXmlElement data = entry.FirstChild("data");
        if (data.IsNull())
            throw std::runtime_error("organizer entry without data");
        const std::optional<QString> name = data.Attribute("name");
        if (!name)
            return 1;
        const std::optional<QString> rotate = data.Attribute("rotate");
        if (!rotate)
            return 1;
        QString path = *name;
        path.replace(u'\\', u'/');
        const double rotation = Wtof(*rotate);
        if (!QFileInfo::exists(path))
            continue;
        std::unique_ptr<CKD_DibBuffer> picture = LoadImageFileToDib(path, 1, 0, 0);
        if (!picture)
            continue;
        // int() drops the fraction, so a rotation of 90.7 turns the picture by 90 while the record
        // keeps 90.7. When no turned picture comes back, the picture stays as it was loaded.
        if (!IsAlmostZero(rotation, 5)) {
            if (std::unique_ptr<CKD_DibBuffer> turned = RotateDibBuffer(int(rotation), picture.get()))
                picture = std::move(turned);
        }
        TQVXOrgData record;
        record.path = path;
        record.rotation = rotation;
        record.picture = std::move(picture);
        reader->records.push_back(std::move(record));
    }
    return 0;
}
