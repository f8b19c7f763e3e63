#pragma once
// Reads a book spec file while it streams past and keeps the entries of
// one product: the pages of the first page set that accepts the product, the
// conversions of the first conversion section that accepts it, and, whatever
// the product, every white base (page shape), every overlap preview set and
// the variable pages of the automatic layout.
//
// What an element means is decided by its depth (the root's children have
// depth 1) and the names of its open ancestors. An element at depth 5 or
// deeper, a page or preview document without a file, a white base without a
// positive size or resolution and a quadrangle of an unknown kind stop the
// parse, the offending entry having been stored.
//
// The handler owns everything it read. Consumers take entries over by moving
// them out of the containers; DeleteAll frees what is left. One thread at a
// time.

#include "definitions/CQVXPreViewOverLap.h"
#include "definitions/CQVXXmlConvert.h"
#include "definitions/CQVXXmlWhiteBase.h"
#include "definitions/TQVXDocument.h"
#include "platform/XmlSax.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

class CQVXXmlBookSpecContentHandler : public ISAXContentHandler {
public:
    CQVXXmlBookSpecContentHandler() = default;
    CQVXXmlBookSpecContentHandler(const QString& booktype, const QString& size, const QString& page,
                                  const QString& finish);
    CQVXXmlBookSpecContentHandler(const CQVXXmlBookSpecContentHandler&) = delete;
    CQVXXmlBookSpecContentHandler& operator=(const CQVXXmlBookSpecContentHandler&) = delete;

    HRESULT startDocument() override;
    HRESULT endDocument() override { return S_OK; }
    HRESULT startElement(const QString& localName, const CSAXAttributes& attributes) override;
    HRESULT endElement(const QString& localName) override;
    HRESULT characters(const QString& text) override;

    // Frees every entry read and empties every container. The selection state
    // is left alone: the next parse resets it.
    void DeleteAll();

    // The product whose entries are selected; may be set before a load.
    QString booktype;
    QString size;
    QString page;
    QString finish;

    // Keyed by datafile id; a later datafile with the same id replaces the
    // earlier one.
    std::map<QString, std::unique_ptr<CQVXXmlWhiteBase>> whiteBases;
    std::vector<TQVXDocument> documents;
    std::vector<std::unique_ptr<CQVXXmlConvert>> convertRules;
    QStringList variablePages;
    std::vector<std::unique_ptr<CQVXPreViewOverLap>> previewSets;

    bool IsPageSetSelected() const { return m_pageSetSelected != 0; }

private:
    void StartRootChild(const QString& name, const CSAXAttributes& attributes);
    HRESULT StartSectionChild(const QString& parent, const QString& name, const CSAXAttributes& attributes);
    HRESULT StartDepthThree(const QString& name, const CSAXAttributes& attributes);
    HRESULT StartWhiteBaseChild(const QString& name, const CSAXAttributes& attributes);
    void StartDepthFour(const QString& name, const CSAXAttributes& attributes);
    bool AcceptsProduct(const CSAXAttributes& attributes) const;
    bool StackIs(std::initializer_list<const char*> names) const;

    CQVXXmlWhiteBase* m_currentWhiteBase = nullptr; // not owned: an entry of whiteBases
    CQVXXmlBox* m_currentBoxArea = nullptr;         // not owned: a box area of the current white base
    QStringList m_elementStack;                     // local names of the open elements, the root first
    int m_pageSetSelected = 0;
    int m_pageSetComplete = 0;
    int m_convertsSelected = 0;
    int m_convertsComplete = 0;
    CQVXPreViewOverLap* m_currentPreviewSet = nullptr;      // not owned: an entry of previewSets
    CQVXPreViewOverLapPage* m_currentPreviewPage = nullptr; // not owned: a page of the current set
};
