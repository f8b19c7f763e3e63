/*
 * Picks the data of one product out of the SAX events of a book spec file. startElement chooses a
 * reader by the depth of the element stack; the readers append to the containers, and raw pointers
 * to the current white base, box area and preview page tell later children and texts where they
 * belong. The containers own those objects, so DeleteAll clears the pointers too. Page sets and
 * conversions come from the first section that accepts the product, while white bases and preview
 * sets are read whatever the product is. startDocument resets the parse state but leaves the
 * collected data.
 */
#include "definitions/CQVXXmlBookSpecContentHandler.h"

#include "definitions/BookSpecDrawObjects.h"
#include "definitions/DefinitionFileUtilities.h"
#include "definitions/SaxAttributeReading.h"
#include "foundation/StringFunctions.h"

#include <algorithm>
#include <climits>

namespace {

// The deepest an element may lie: the segments of a path and the offsets of a
// box area.
constexpr int kMaxDepth = 4;

// Numbers saturate where they are read; sums of them saturate the same way.
int SaturatingSum(qint64 a, qint64 b) { return int(std::clamp<qint64>(a + b, INT_MIN, INT_MAX)); }

// The file gives a corner and a size, RECT holds edges: x 100 and width 50 give right 150. A sum
// beyond the int range stops at its limit, so x 2147483600 and width 100 give 2147483647.
RECT AreaAttributes(const CSAXAttributes& attributes, QStringView x, QStringView y, QStringView width,
                    QStringView height)
{
    const int left = SaxIntAttribute(attributes, x);
    const int top = SaxIntAttribute(attributes, y);
    return RECT{left, top, SaturatingSum(left, SaxIntAttribute(attributes, width)),
                SaturatingSum(top, SaxIntAttribute(attributes, height))};
}

RECT AreaAttributes(const CSAXAttributes& attributes)
{
    return AreaAttributes(attributes, u"x", u"y", u"width", u"height");
}

RECT MaxAreaAttributes(const CSAXAttributes& attributes)
{
    return AreaAttributes(attributes, u"max-x", u"max-y", u"max-width", u"max-height");
}

CKD_RectW ToDoubleRect(const RECT& rect)
{
    return CKD_RectW(rect.left, rect.top, rect.right, rect.bottom);
}

// Offset names are matched with only the letters A to Z folded, whatever the
// locale.
QString LowerAsciiLetters(const QString& text)
{
    QString lowered = text;
    for (QChar& c : lowered) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return lowered;
}

} // namespace

CQVXXmlBookSpecContentHandler::CQVXXmlBookSpecContentHandler(const QString& booktype, const QString& size,
                                                             const QString& page, const QString& finish)
    : booktype(booktype), size(size), page(page), finish(finish)
{
}

// All four lists must accept; one refusal is enough to pass over the section.
bool CQVXXmlBookSpecContentHandler::AcceptsProduct(const CSAXAttributes& attributes) const
{
    return MatchListOrAll(booktype, SaxSelectorAttribute(attributes, u"booktype"))
        && MatchListOrAll(size, SaxSelectorAttribute(attributes, u"size"))
        && MatchListOrAll(page, SaxSelectorAttribute(attributes, u"page"))
        && MatchListOrAll(finish, SaxSelectorAttribute(attributes, u"finish"));
}

// Compares the stack below the root with the names. The root's own name is not looked at, which is
// why the size is one more: {"page-set", "document"} fits a stack of three. In the start events
// the stack ends with the parent of the new element, in characters with the element that holds the
// text.
bool CQVXXmlBookSpecContentHandler::StackIs(std::initializer_list<const char*> names) const
{
    if (m_elementStack.size() != qsizetype(names.size()) + 1)
        return false;
    qsizetype position = 1;
    for (const char* name : names) {
        if (m_elementStack[position++] != QLatin1StringView(name))
            return false;
    }
    return true;
}

HRESULT CQVXXmlBookSpecContentHandler::startDocument()
{
    m_elementStack.clear();
    // Each kind of section has two flags: selected is set when the first accepting section starts,
    // complete when it ends. Selected alone would not do, because it stays set and the children of
    // later sections would be added too.
    m_pageSetSelected = 0;
    m_pageSetComplete = 0;
    m_convertsSelected = 0;
    m_convertsComplete = 0;
    return S_OK;
}

HRESULT CQVXXmlBookSpecContentHandler::startElement(const QString& localName, const CSAXAttributes& attributes)
{
    HRESULT result = S_OK;
    // The new element is pushed only after this switch, so the size counts its ancestors: 0 is the
    // root, whatever its name, and 1 a section below it. An element with five or more ancestors is
    // refused.
    switch (m_elementStack.size()) {
    case 0:
        break;
    case 1:
        StartRootChild(localName, attributes);
        break;
    case 2:
        result = StartSectionChild(m_elementStack[1], localName, attributes);
        break;
    case 3:
        result = StartDepthThree(localName, attributes);
        break;
    case kMaxDepth:
        StartDepthFour(localName, attributes);
        break;
    default:
        result = E_INVALIDARG;
        break;
    }
    m_elementStack.append(localName);
    return result;
}

void CQVXXmlBookSpecContentHandler::StartRootChild(const QString& name, const CSAXAttributes& attributes)
{
    if (name == u"page-set") {
        // The first accepting set wins, even if a later one names the product more closely, so a
        // set that accepts everything shuts out those after it.
        if (!m_pageSetSelected && AcceptsProduct(attributes))
            m_pageSetSelected = 1;
    } else if (name == u"converts") {
        if (!m_convertsSelected && AcceptsProduct(attributes))
            m_convertsSelected = 1;
    } else if (name == u"preview-set") {
        // Not tested against the product: the set keeps its selector lists so that they can be
        // matched later.
        auto set = std::make_unique<CQVXPreViewOverLap>();
        set->booktype = SaxSelectorAttribute(attributes, u"booktype");
        set->size = SaxSelectorAttribute(attributes, u"size");
        set->page = SaxSelectorAttribute(attributes, u"page");
        set->finish = SaxSelectorAttribute(attributes, u"finish");
        m_currentPreviewSet = set.get();
        // Without this, the pointer would go on naming the last page of the set before.
        m_currentPreviewPage = nullptr;
        previewSets.push_back(std::move(set));
    }
}

HRESULT CQVXXmlBookSpecContentHandler::StartSectionChild(const QString& parent, const QString& name,
                                                         const CSAXAttributes& attributes)
{
    if (parent == u"files" && name == u"datafile") {
        // A datafile that makes no white base takes its children with it:
        // they must not land in the white base before it.
        m_currentWhiteBase = nullptr;
        m_currentBoxArea = nullptr;
        const QString id = SaxAttribute(attributes, u"id");
        const QString filePath = SaxAttribute(attributes, u"filepath");
        // Both attributes are needed for a white base; without one of them the children of this
        // datafile are skipped and no error is reported.
        if (!id.isEmpty() && !filePath.isEmpty()) {
            auto whiteBase = std::make_unique<CQVXXmlWhiteBase>(filePath);
            m_currentWhiteBase = whiteBase.get();
            // A repeated id replaces the earlier white base and frees it. The current pointer
            // already names the new object, which stays at its address when its ownership moves.
            whiteBases[id] = std::move(whiteBase);
        }
    } else if (parent == u"page-set" && name == u"document") {
        // True only between the start and the end of the selected page set.
        if (m_pageSetSelected && !m_pageSetComplete) {
            TQVXDocument document;
            document.file = SaxAttribute(attributes, u"file");
            document.iofilename = SaxAttribute(attributes, u"iofilename");
            document.pdftitle = SaxAttribute(attributes, u"pdftitle");
            // Added before the check, so a document without a file name is in the list even though
            // it makes the call fail.
            documents.push_back(document);
            if (document.file.isEmpty())
                return E_INVALIDARG;
        }
    } else if (parent == u"converts" && name == u"conv") {
        if (m_convertsSelected && !m_convertsComplete) {
            auto convert = std::make_unique<CQVXXmlConvert>();
            convert->booktype = SaxAttribute(attributes, u"booktype");
            convert->size = SaxAttribute(attributes, u"size");
            convert->page = SaxAttribute(attributes, u"page");
            convert->finish = SaxAttribute(attributes, u"finish");
            convertRules.push_back(std::move(convert));
        }
    } else if (parent == u"preview-set" && name == u"preview") {
        auto page = std::make_unique<CQVXPreViewOverLapPage>();
        m_currentPreviewPage = page.get();
        // No null test is needed: the parent on the stack is a "preview-set", and its start has
        // set this pointer.
        m_currentPreviewSet->pages.push_back(std::move(page));
    }
    return S_OK;
}

HRESULT CQVXXmlBookSpecContentHandler::StartDepthThree(const QString& name, const CSAXAttributes& attributes)
{
    // Children of a datafile that made no white base are passed over as a success.
    if (m_elementStack[1] == u"files" && m_elementStack[2] == u"datafile")
        return m_currentWhiteBase ? StartWhiteBaseChild(name, attributes) : S_OK;

    if (StackIs({"converts", "conv"}) && name == u"conv-rule") {
        // The rule belongs to the conversion added last, which is the "conv" element that encloses
        // it.
        if (m_convertsSelected && !m_convertsComplete && !convertRules.empty())
            convertRules.back()->AddRule(SaxAttribute(attributes, u"from"), SaxAttribute(attributes, u"to"));
    } else if (StackIs({"preview-set", "preview"}) && name == u"document") {
        TQVXPreviewDocument document;
        document.file = SaxAttribute(attributes, u"file");
        document.areaId = SaxIntAttribute(attributes, u"area-id");
        // The enclosing "preview" element has set the current page. As with the page set, the
        // document is added before its file name is checked.
        m_currentPreviewPage->documents.push_back(document);
        if (document.file.isEmpty())
            return E_INVALIDARG;
    }
    return S_OK;
}

// Stores one child of a datafile in the current white base. Single values are overwritten by a
// later element of the same name, while guide stops, fill areas, boxes, flips and the like add up.
// An error comes from a size or resolution below 1 or from a quadrangle of unknown type. The
// "adsorb" margins become edges: width 1000 and right 30 give the right edge 970.
HRESULT CQVXXmlBookSpecContentHandler::StartWhiteBaseChild(const QString& name, const CSAXAttributes& attributes)
{
    CQVXXmlWhiteBase& whiteBase = *m_currentWhiteBase;
    if (name == u"whitebase") {
        whiteBase.width = SaxIntAttribute(attributes, u"width");
        whiteBase.height = SaxIntAttribute(attributes, u"height");
        whiteBase.dpi = SaxIntAttribute(attributes, u"dpi");
        whiteBase.originX = SaxIntAttribute(attributes, u"origin-x");
        whiteBase.originY = SaxIntAttribute(attributes, u"origin-y");
        // The values are already stored when they are refused.
        if (whiteBase.width < 1 || whiteBase.height < 1 || whiteBase.dpi < 1)
            return E_INVALIDARG;
    } else if (name == u"h-guideline-stop") {
        whiteBase.hGuideStops.push_back(SaxIntAttribute(attributes, u"y"));
    } else if (name == u"v-guideline-stop") {
        whiteBase.vGuideStops.push_back(SaxIntAttribute(attributes, u"x"));
    } else if (name == u"finish-area") {
        whiteBase.finishArea = AreaAttributes(attributes);
    } else if (name == u"adsorb") {
        // Margins from the size the white base has now: "whitebase" comes first.
        whiteBase.adsorbArea = RECT{SaxIntAttribute(attributes, u"left"), SaxIntAttribute(attributes, u"top"),
                                    SaturatingSum(whiteBase.width, -qint64(SaxIntAttribute(attributes, u"right"))),
                                    SaturatingSum(whiteBase.height, -qint64(SaxIntAttribute(attributes, u"bottom")))};
    } else if (name == u"fill-area") {
        whiteBase.fillAreas.push_back(AreaAttributes(attributes));
    } else if (name == u"al-box-mount-area") {
        whiteBase.mountBoxId = SaxAttribute(attributes, u"boxid");
        whiteBase.mountRect = AreaAttributes(attributes);
        whiteBase.mountMaxRect = MaxAreaAttributes(attributes);
    } else if (name == u"box-area") {
        auto box = std::make_unique<CQVXXmlBox>(SaxAttribute(attributes, u"boxid"), SaxAttribute(attributes, u"name"));
        // Stays valid while the list grows, since the list holds pointers and the box itself does
        // not move.
        m_currentBoxArea = box.get();
        whiteBase.boxAreas.push_back(std::move(box));
    } else if (name == u"pdf-pagesize") {
        // This name also begins with "pdf-", so it must be tested before the drawing objects
        // below; their branch would find no such object and drop the page size.
        whiteBase.pdfWidth = SaxIntAttribute(attributes, u"width");
        whiteBase.pdfHeight = SaxIntAttribute(attributes, u"height");
        whiteBase.pdfOffsetX = SaxIntAttribute(attributes, u"offset-x");
        whiteBase.pdfOffsetY = SaxIntAttribute(attributes, u"offset-y");
    } else if (name == u"max_imagesize") {
        whiteBase.maxImageWidth = SaxIntAttribute(attributes, u"width");
        whiteBase.maxImageHeight = SaxIntAttribute(attributes, u"height");
    } else if (name == u"flip") {
        // The text is empty for now; characters fills it in when the element's text arrives.
        whiteBase.flips.push_back(TQVXFlip{ToDoubleRect(AreaAttributes(attributes)), QString()});
    } else if (name == u"proof-area") {
        whiteBase.proofAreas.push_back(TQVXProofArea{ToDoubleRect(AreaAttributes(attributes)), QString()});
    } else if (name == u"preview-area") {
        whiteBase.previewAreas.push_back(
            TQVPreViewOverLap{SaxIntAttribute(attributes, u"area-id"), ToDoubleRect(AreaAttributes(attributes))});
    } else if (name.startsWith(u"wb-") || name.startsWith(u"pdf-")) {
        // The prefix decides the list, and the rest of the name the kind of object: "pdf-line" is
        // cut by 4 and "wb-line" by 3 characters, and both give "line".
        const bool forPdf = name.startsWith(u"pdf-");
        HRESULT result = S_OK;
        auto object = ReadBookSpecDrawObject(QStringView(name).mid(forPdf ? 4 : 3), attributes, &result);
        if (object)
            (forPdf ? whiteBase.pdfObjects : whiteBase.whiteBaseObjects).push_back(std::move(object));
        // A quadrangle of unknown type is kept although the result reports it; an unknown name
        // behind the prefix adds nothing and is no error.
        return result;
    }
    return S_OK;
}

void CQVXXmlBookSpecContentHandler::StartDepthFour(const QString& name, const CSAXAttributes& attributes)
{
    if (!m_currentWhiteBase || m_elementStack[1] != u"files" || m_elementStack[2] != u"datafile")
        return;
    // Index 3 exists because startElement calls this method only with four names on the stack.
    const QString& parent = m_elementStack[3];
    if (parent == u"box-area" && name == u"box-mount-area") {
        if (m_currentBoxArea) {
            // The key is folded, so "Left" and "LEFT" name the same offset.
            m_currentBoxArea->offsets.insert(LowerAsciiLetters(SaxAttribute(attributes, u"offset")),
                                             CQVXXmlBox::TQVXBoxRect{AreaAttributes(attributes), MaxAreaAttributes(attributes)});
        }
    } else if (parent == u"wb-path" || parent == u"pdf-path") {
        // The start of the enclosing path element has added its object to this list, so the path
        // that the segment belongs to is the last one in it.
        auto& objects = parent == u"wb-path" ? m_currentWhiteBase->whiteBaseObjects : m_currentWhiteBase->pdfObjects;
        // The type test is what makes the cast below valid.
        if (!objects.empty() && objects.back()->GetObjectType() == DRAWOBJ_PATH)
            ReadBookSpecPathSegment(static_cast<CQVXXmlBezierObj&>(*objects.back()), name, attributes);
    }
}

HRESULT CQVXXmlBookSpecContentHandler::endElement(const QString& localName)
{
    // The element that ends is still on the stack, so a size of 2 means a section directly below
    // the root. A section that was not accepted ends with the selected flag at 0 and leaves the
    // choice open for the next one.
    if (m_elementStack.size() == 2) {
        if (localName == u"page-set" && m_pageSetSelected && !m_pageSetComplete)
            m_pageSetComplete = 1;
        else if (localName == u"converts" && m_convertsSelected && !m_convertsComplete)
            m_convertsComplete = 1;
    }
    if (!m_elementStack.isEmpty())
        m_elementStack.removeLast();
    return S_OK;
}

HRESULT CQVXXmlBookSpecContentHandler::characters(const QString& text)
{
    // Each event replaces the value it fills.
    if (StackIs({"page-set", "document"})) {
        // The start event has added the entry that this text belongs to, so it is the last one.
        // Documents of other page sets were not added, and the flags keep their text away from it.
        if (m_pageSetSelected && !m_pageSetComplete && !documents.empty())
            documents.back().text = text;
    } else if (StackIs({"autolayout", "variable-page"})) {
        // Read without regard to the product: the list is split at the commas.
        TokenizeString(QStringLiteral(","), text, variablePages);
    } else if (m_elementStack.size() == 4 && m_elementStack[1] == u"files" && m_elementStack[2] == u"datafile") {
        if (!m_currentWhiteBase)
            return S_OK;
        // Only the texts of these three elements are kept; flips and proof areas take theirs into
        // the entry added last.
        const QString& name = m_elementStack[3];
        if (name == u"flip" && !m_currentWhiteBase->flips.empty())
            m_currentWhiteBase->flips.back().text = text;
        else if (name == u"proof-area" && !m_currentWhiteBase->proofAreas.empty())
            m_currentWhiteBase->proofAreas.back().text = text;
        else if (name == u"name")
            m_currentWhiteBase->name = text;
    } else if (StackIs({"preview-set", "preview", "document"})) {
        if (m_currentPreviewPage && !m_currentPreviewPage->documents.empty())
            m_currentPreviewPage->documents.back().text = text;
    }
    return S_OK;
}

// Drops the collected data and the pointers into it. The product selectors and the section flags
// stay: the selectors serve the next load, and startDocument resets the flags.
void CQVXXmlBookSpecContentHandler::DeleteAll()
{
    m_currentWhiteBase = nullptr;
    m_currentBoxArea = nullptr;
    m_currentPreviewSet = nullptr;
    m_currentPreviewPage = nullptr;
    whiteBases.clear();
    documents.clear();
    convertRules.clear();
    previewSets.clear();
    variablePages.clear();
}
