#include "definitions/CQVXXmlBookIndex.h"

#include "definitions/DefinitionFileUtilities.h"
#include "foundation/AppFolders.h"
#include "foundation/FoundationServices.h"
#include "foundation/ProgramMessages.h"
#include "platform/TextFormat.h"
#include "shared/XmlLoaders.h"

#include <QLatin1StringView>

namespace {

QString AttributeOrAll(const CXmlElement& element, const char* name)
{
    // Only a missing attribute becomes "ALL"; one that is present but empty goes into the match as
    // it stands.
    return element.Attribute(name).value_or(QStringLiteral("ALL"));
}

bool AttributeEquals(const CXmlElement& element, const char* name, const char* word)
{
    // A missing attribute equals no word. That decides the defaults of the callers: an entry
    // without "visible" is shown, one without "message" or "convert" has the flag off.
    const std::optional<QString> value = element.Attribute(name);
    return value && value->compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0;
}

using Selectors = std::initializer_list<std::pair<const char*, QString>>;

// The first set of the section whose lists accept the values; later sets are
// never looked at, so a catch-all set shadows every set after it. False when
// the section is missing; a null set when none accepts.
bool SelectAcceptingSet(const CXmlElement& root, const char* section, const char* setName, Selectors selectors,
                        CXmlElement* set)
{
    const CXmlElement sectionElement = root.FirstChild(section);
    if (sectionElement.IsNull())
        return false;
    *set = CXmlElement();
    // With a first set for "A,B" and a second one without a list, the value "B" takes the first
    // set and "C" the second. In the reverse order both would take the set without a list.
    for (const CXmlElement& candidate : sectionElement.Children(setName)) {
        bool accepted = true;
        for (const auto& [list, value] : selectors)
            accepted = accepted && MatchListOrAll(value, AttributeOrAll(candidate, list));
        if (accepted) {
            *set = candidate;
            break;
        }
    }
    return true;
}

} // namespace

void CQVXXmlBookIndex::Clear()
{
    // CanQuery tests this flag, so the queries are refused until the next load sets it again.
    m_loaded = 0;
}

unsigned CQVXXmlBookIndex::Load(const QString& path)
{
    if (!Verify(path))
        return 1;
    Clear();
    const unsigned result = LoadXmlDomFile(path, [this](CXmlDocument& document) { return ReadBookIndex(document, this); });
    m_loaded = 1;
    return result;
}

HRESULT ReadBookIndex(CXmlDocument& document, CQVXXmlBookIndex* index)
{
    const CXmlElement root = document.Root();
    if (root.IsNull() || root.Name() != QLatin1StringView("bookindex"))
        return S_FALSE;
    // Handles stay valid when the document moves: they point into its tree.
    index->m_document = std::move(document);
    index->m_root = root;

    const CXmlElement section = root.FirstChild("booktype");
    if (section.IsNull())
        return S_FALSE;
    for (const CXmlElement& item : section.Children("booktype-item")) {
        TQVXXMLValue entry;
        if (!index->RequireAttribute(item, "val", kMsgDefinitionMissingValue, &entry.value))
            return E_FAIL;
        entry.visible = AttributeEquals(item, "visible", "false") ? 0 : 1;
        entry.text = item.Text();
        entry.message = AttributeEquals(item, "message", "true") ? 1 : 0;
        entry.convert = AttributeEquals(item, "convert", "true") ? 1 : 0;
        entry.pdfOutput = !item.HasAttribute("output") || AttributeEquals(item, "output", "pdf") ? 1 : 0;
        index->m_bookTypes.push_back(entry);
    }
    return S_OK;
}

bool CQVXXmlBookIndex::LoadLevel(const char* section, const char* setName, const char* itemName,
                                 std::initializer_list<std::pair<const char*, QString>> selectors,
                                 std::vector<TQVXXMLValue>* out, bool readVisible)
{
    out->clear();
    CXmlElement set;
    if (!CanQuery() || !SelectAcceptingSet(m_root, section, setName, selectors, &set))
        return false;
    for (const CXmlElement& item : set.Children(itemName)) {
        TQVXXMLValue entry;
        if (!RequireAttribute(item, "val", kMsgDefinitionMissingValue, &entry.value))
            return false;
        if (readVisible)
            entry.visible = AttributeEquals(item, "visible", "false") ? 0 : 1;
        entry.text = item.Text();
        out->push_back(entry);
    }
    return true;
}

bool CQVXXmlBookIndex::LoadSizes(const QString& booktype)
{
    return LoadLevel("size", "size-set", "size-item", {{"booktype", booktype}}, &m_sizes, true);
}

bool CQVXXmlBookIndex::LoadPages(const QString& booktype, const QString& size)
{
    return LoadLevel("page", "page-set", "page-item", {{"booktype", booktype}, {"size", size}}, &m_pages, false);
}

bool CQVXXmlBookIndex::LoadFinishes(const QString& booktype, const QString& size, const QString& page)
{
    return LoadLevel("finish", "finish-set", "finish-item", {{"booktype", booktype}, {"size", size}, {"page", page}},
                     &m_finishes, false);
}

bool CQVXXmlBookIndex::LoadColorSpaces(const QString& booktype, const QString& size, const QString& page,
                                       const QString& finish)
{
    m_colorSpaces.clear();
    CXmlElement set;
    if (!CanQuery()
        || !SelectAcceptingSet(m_root, "colorspace", "colorspace-set",
                               {{"booktype", booktype}, {"size", size}, {"page", page}, {"finish", finish}}, &set))
        return false;
    for (const CXmlElement& item : set.Children("colorspace-item")) {
        TQVXColorSpace entry;
        if (!RequireAttribute(item, "val", kMsgDefinitionMissingValue, &entry.value)
            || !RequireFilePath(item, &entry.filePath))
            return false;
        entry.text = item.Text();
        m_colorSpaces.push_back(entry);
    }
    return true;
}

bool CQVXXmlBookIndex::LoadSpecFiles(const QString& booktype, const QString& size, const QString& page,
                                     const QString& finish, const QString& colorspace)
{
    if (!CanQuery())
        return false;
    struct Kind {
        const char* element;
        int nameMessage;
        QString TQVXBookSpecFiles::*field;
    };
    static const Kind kinds[] = {
        {"spec", kMsgDefinitionBookDefinition, &TQVXBookSpecFiles::spec},
        {"orderform", kMsgDefinitionOrderForm, &TQVXBookSpecFiles::orderForm},
        {"ui", kMsgDefinitionOptionForm, &TQVXBookSpecFiles::ui},
        {"xmlfmt", kMsgDefinitionStreamFormat, &TQVXBookSpecFiles::xmlFormat},
    };
    for (const Kind& kind : kinds) {
        CXmlElement found;
        for (const CXmlElement& candidate : m_root.Children(kind.element)) {
            if (MatchBookSpecNode(candidate, booktype, size, page, finish, colorspace)) {
                found = candidate;
                break;
            }
        }
        if (found.IsNull()) {
            SetErrorText(FormatText(GetFoundationMessageText(kMsgDefinitionProductFileMissing),
                                    {booktype, size, page, finish, colorspace, GetFoundationMessageText(kind.nameMessage)}));
            return false;
        }
        QString filePath;
        if (!RequireFilePath(found, &filePath))
            return false;
        m_specFiles.*kind.field = filePath;
    }
    return true;
}

QString CQVXXmlBookIndex::GetBookOpenMessage(const QString& booktype) const
{
    if (!CanQuery())
        return QString();
    // The first match wins; an element without "booktype" matches only an empty book type.
    for (const CXmlElement& element : m_root.Children("bookopen-message")) {
        // One value, not a list: "ALL" here is a book type like any other.
        const QString type = element.Attribute("booktype").value_or(QString());
        if (type.compare(booktype, Qt::CaseInsensitive) == 0)
            return element.Text();
    }
    return QString();
}

bool CQVXXmlBookIndex::RequireAttribute(const CXmlElement& element, const char* name, int message, QString* value)
{
    const std::optional<QString> found = element.Attribute(name);
    if (!found) {
        SetErrorMessage(message, {element.ToXml()});
        return false;
    }
    *value = *found;
    return true;
}

bool CQVXXmlBookIndex::RequireFilePath(const CXmlElement& element, QString* filePath)
{
    if (!RequireAttribute(element, "filepath", kMsgDefinitionMissingFilePath, filePath))
        return false;
    QString path;
    if (BuildDefinitionFilePath(GetAppFolderPath(APPFOLDER_DATA_ROOT), *filePath, &path))
        return true;
    SetErrorMessage(kMsgDefinitionFileMissing, {*filePath});
    return false;
}

bool MatchBookSpecNode(const CXmlElement& node, const QString& booktype, const QString& size, const QString& page,
                       const QString& finish, const QString& colorspace)
{
    return MatchListOrAll(booktype, AttributeOrAll(node, "booktype")) && MatchListOrAll(size, AttributeOrAll(node, "size"))
        && MatchListOrAll(page, AttributeOrAll(node, "page")) && MatchListOrAll(finish, AttributeOrAll(node, "finish"))
        && MatchListOrAll(colorspace, AttributeOrAll(node, "colorspace"));
}
