#pragma once
// The product catalogue of a submission office. The file is parsed once and
// its tree kept; the product dialogs, the automatic layout, the page-template
// list and the project then query it level by level (book type, size, page
// count, finish, colour space) as the user picks a value at each level, or
// with the values of a stored product key. Each query replaces its own list
// only: after a change at one level the caller re-runs the levels below it.
//
// Every argument is an entry value ("val"), never a display text. One thread
// at a time; the kept tree is never shared.

#include "definitions/CQVXXmlTemplateFile.h"
#include "definitions/TQVXBookSpecFiles.h"
#include "definitions/TQVXColorSpace.h"
#include "definitions/TQVXXMLValue.h"
#include "platform/WinTypes.h"
#include "platform/XmlDom.h"

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

class CQVXXmlBookIndex : public CQVXXmlTemplateFile {
public:
    // Marks the index unloaded; the lists and the kept tree stay until they
    // are replaced.
    void Clear() override;

    // The whole load: Verify, Clear, the parse; the index counts as loaded
    // afterwards whatever the parse gave, but callers use it only when this
    // returns 0. 1 when the file test fails (the error text says why).
    unsigned Load(const QString& path);

    bool LoadSizes(const QString& booktype);
    bool LoadPages(const QString& booktype, const QString& size);
    bool LoadFinishes(const QString& booktype, const QString& size, const QString& page);
    bool LoadColorSpaces(const QString& booktype, const QString& size, const QString& page, const QString& finish);
    // Finds the four files of the product. After a failure the kinds found
    // before it hold their new paths and the others keep their old ones.
    bool LoadSpecFiles(const QString& booktype, const QString& size, const QString& page, const QString& finish,
                       const QString& colorspace);
    // The message shown when a book of this type is opened; empty when none.
    QString GetBookOpenMessage(const QString& booktype) const;

    bool IsLoaded() const { return m_loaded != 0; }
    const std::vector<TQVXXMLValue>& GetBookTypes() const { return m_bookTypes; }
    const std::vector<TQVXXMLValue>& GetSizes() const { return m_sizes; }
    const std::vector<TQVXXMLValue>& GetPages() const { return m_pages; }
    const std::vector<TQVXXMLValue>& GetFinishes() const { return m_finishes; }
    const std::vector<TQVXColorSpace>& GetColorSpaces() const { return m_colorSpaces; }
    const TQVXBookSpecFiles& GetSpecFiles() const { return m_specFiles; }

private:
    friend HRESULT ReadBookIndex(CXmlDocument& document, CQVXXmlBookIndex* index);

    bool CanQuery() const { return m_loaded != 0 && !m_root.IsNull(); }
    bool LoadLevel(const char* section, const char* setName, const char* itemName,
                   std::initializer_list<std::pair<const char*, QString>> selectors, std::vector<TQVXXMLValue>* out,
                   bool readVisible);
    // The attribute's value; false with `message` formatted with the
    // element's XML when it is missing.
    bool RequireAttribute(const CXmlElement& element, const char* name, int message, QString* value);
    // The "filepath" attribute, which must name a place inside the definition
    // folder: one that leads out of it fails as a missing file would.
    bool RequireFilePath(const CXmlElement& element, QString* filePath);

    int m_loaded = 0;
    std::vector<TQVXXMLValue> m_bookTypes;
    std::vector<TQVXXMLValue> m_sizes;
    std::vector<TQVXXMLValue> m_pages;
    std::vector<TQVXXMLValue> m_finishes;
    std::vector<TQVXColorSpace> m_colorSpaces;
    TQVXBookSpecFiles m_specFiles;
    CXmlDocument m_document; // owns the tree that m_root points into
    CXmlElement m_root;
};

// Read function of the load: keeps the document and its "bookindex" root in
// the index and reads the book types. 0 on success; non-zero without an error
// text when the root or the "booktype" section is missing, with one when a
// book type is malformed.
HRESULT ReadBookIndex(CXmlDocument& document, CQVXXmlBookIndex* index);

// True when the element's "booktype", "size", "page", "finish" and
// "colorspace" lists (each "ALL" when missing) accept the five values.
bool MatchBookSpecNode(const CXmlElement& node, const QString& booktype, const QString& size, const QString& page,
                       const QString& finish, const QString& colorspace);
