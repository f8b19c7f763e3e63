// Setting a book up from a stored product key, and the frame materials read
// back from a mask-set or sloppy-border-set file.

#include "project/BookSpecLookup.h"
#include "project/CProject.h"
#include "project/CQVXDecoration.h"
#include "project/IProjectSettings.h"

#include "definitions/CQVXXmlBookIndex.h"
#include "definitions/TQVXBookSpecKey.h"
#include "foundation/AppFolders.h"
#include "model/ImageBoxPictures.h"
#include "pagedata/CQVXXmlSlopyBorderData.h"
#include "shared/CKD_DibBuffer.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Copies the first entry whose value equals the id, ignoring case. The result is true with or
// without a match, and without one the output is left untouched, so callers pass in a freshly
// constructed value.
template <class Record>
bool LookupIn(const std::vector<Record>& list, const QString& id, Record* value)
{
    for (const Record& entry : list) {
        if (entry.value.compare(id, Qt::CaseInsensitive) == 0) {
            *value = entry;
            break;
        }
    }
    return true;
}

// The project file's folder, against which relative linked paths resolve.
QString ProjectFolder(const QString& projectFilePath)
{
    return projectFilePath.isEmpty() ? QString() : QFileInfo(projectFilePath).absolutePath();
}

} // namespace

// This and the four lookups below search whatever list the index holds at the moment. The book
// types are there once the index is loaded; the other lists need their own load call first, made
// with the values already chosen.
bool LookupBookTypeValue(const QString& id, TQVXXMLValue* value, const CQVXXmlBookIndex& index)
{
    return LookupIn(index.GetBookTypes(), id, value);
}

bool LookupSizeValue(const QString& id, TQVXXMLValue* value, const CQVXXmlBookIndex& index)
{
    return LookupIn(index.GetSizes(), id, value);
}

bool LookupPageValue(const QString& id, TQVXXMLValue* value, const CQVXXmlBookIndex& index)
{
    return LookupIn(index.GetPages(), id, value);
}

bool LookupFinishValue(const QString& id, TQVXXMLValue* value, const CQVXXmlBookIndex& index)
{
    return LookupIn(index.GetFinishes(), id, value);
}

bool LookupColorSpaceValue(const QString& id, TQVXColorSpace* value, const CQVXXmlBookIndex& index)
{
    return LookupIn(index.GetColorSpaces(), id, value);
}

// Follows the same descent through the catalogue as LoadBookSpecByValuesFromIndex, but hands the
// values and all the definition files to CreateProject. A failure on the way down returns before
// the project is changed.
bool CProject::CreateFromBookSpecKey(const TQVXBookSpecKey& key)
{
    const QString dataRoot = QDir::cleanPath(GetAppFolderPath(APPFOLDER_DATA_ROOT));
    const QString relative = ProjectRoles().GetSettings().GetBookIndexPath();
    const QString path = QDir::cleanPath(dataRoot + u'/' + relative);
    // The setting names a file below the data root and nowhere else.
    if (dataRoot.isEmpty() || relative.isEmpty() || !path.startsWith(dataRoot + u'/'))
        return false;
    CQVXXmlBookIndex index;
    if (!index.Verify(path) || index.Load(path) != 0)
        return false;

    // These locals hide the members of the same names, so the book's current values stay as they
    // are while the new ones are being looked up.
    TQVXXMLValue bookType, size, pageCount, finish;
    TQVXColorSpace colorSpace;
    LookupBookTypeValue(key.booktype, &bookType, index);
    if (!index.LoadSizes(bookType.value))
        return false;
    LookupSizeValue(key.size, &size, index);
    if (!index.LoadPages(bookType.value, size.value))
        return false;
    LookupPageValue(key.page, &pageCount, index);
    if (!index.LoadFinishes(bookType.value, size.value, pageCount.value))
        return false;
    LookupFinishValue(key.finish, &finish, index);
    if (!index.LoadColorSpaces(bookType.value, size.value, pageCount.value, finish.value))
        return false;
    LookupColorSpaceValue(key.colorspace, &colorSpace, index);
    if (!index.LoadSpecFiles(bookType.value, size.value, pageCount.value, finish.value, colorSpace.value))
        return false;

    // The message belongs to the book type alone and is set before CreateProject runs.
    bookOpenMessage = index.GetBookOpenMessage(bookType.value);
    const TQVXBookSpecFiles& files = index.GetSpecFiles();
    return CreateProject(dataRoot, files.spec, files.orderForm, files.ui, files.xmlFormat, bookType, size, pageCount,
                         finish, colorSpace);
}

// The reader is made on first use and kept, so each call must renew its base folder, as the
// project path may have changed. CheckFile comes before Clear: a refused file leaves the records
// of the previous load in place.
bool CProject::LoadStencilSet(const QString& path)
{
    if (!stencilReader)
        stencilReader = std::make_unique<CQVXXmlStencilData>(ModelRoles().GetLoading());
    CQVXXmlStencilData& reader = *stencilReader;
    reader.baseFolder = ProjectFolder(projectFilePath);
    if (!reader.CheckFile(path))
        return false;
    reader.Clear();
    // The callback fills the reader from the parsed document, and 0 means success.
    if (LoadXmlDomFile(path, [&reader](CXmlDocument& document) {
            return CQVXXmlStencilData::ReadStencilSet(document, &reader);
        }) != 0)
        return false;
    // Each picture moves out of its record into the project's decorations, so the reader no longer
    // holds it afterwards. A mask without a picture is passed over, and the set still counts as
    // loaded.
    for (TQVXStencilData& mask : reader.masks) {
        if (mask.picture)
            AddDecorationPicture(mask.file, mask.file, DECORATION_MASK, 0, std::move(mask.picture),
                                 mask.templateFlag ? 1 : 0);
    }
    return true;
}

// Works like LoadStencilSet, except that the file supplies only a shape and a colour for each
// border, and the pictures are made here.
bool CProject::LoadSlopyBorderSet(const QString& path)
{
    if (!slopyBorderReader)
        slopyBorderReader = std::make_unique<CQVXXmlSlopyBorderData>(ModelRoles().GetLoading());
    CQVXXmlSlopyBorderData& reader = *slopyBorderReader;
    reader.baseFolder = ProjectFolder(projectFilePath);
    if (!reader.CheckFile(path))
        return false;
    reader.Clear();
    if (LoadXmlDomFile(path, [&reader](CXmlDocument& document) {
            return CQVXXmlSlopyBorderData::ReadSlopyBorderSet(document, &reader);
        }) != 0)
        return false;
    // One base picture serves all the borders, so the call fails without it, even though the
    // reader has already been filled.
    const QString base = GetAppFolderPath(APPFOLDER_SLOPPYBORDERS) + QStringLiteral("/BASE.png");
    if (!QFileInfo(base).isFile())
        return false;
    for (const TQVXSlopyBorderData& border : reader.borders) {
        // The OR sets the top byte and keeps the rest: 0x00336699 becomes 0xFF336699. The
        // decoration is registered with the colour as the file gave it. A border whose picture
        // cannot be made is left out.
        std::unique_ptr<CKD_DibBuffer> picture =
            CreateSloppyBorderImage(base, border.file, border.colour | 0xFF000000u, 4);
        if (picture)
            AddDecorationPicture(border.file, border.file, DECORATION_SLOPPYBORDER, border.colour, std::move(picture),
                                 border.templateFlag ? 1 : 0);
    }
    return true;
}
