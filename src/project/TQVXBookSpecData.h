#pragma once
// The book definition of one product as the editor uses it: one white
// base per page kind (owned, by name), the book's page list in page order
// pointing at them, the per-page names, io file names and PDF titles, the
// conversion rules to other products and the overlap previews.
//
// Load fills a fresh record once; the four per-page text lists always have one
// entry per page of the spec's page set, while the page list ends before the
// first page whose white base is not defined. Nothing changes after Load, so
// the record is read from any thread.

#include "model/CPageWhiteBase.h"

#include "definitions/CQVXXmlConvert.h"
#include "definitions/CQVXPreViewOverLap.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class CQVXXmlBookSpec;

struct TQVXBookSpecData {
    TQVXBookSpecData() = default;
    TQVXBookSpecData(const TQVXBookSpecData&) = delete;
    TQVXBookSpecData& operator=(const TQVXBookSpecData&) = delete;

    // Builds the record from folder + file for the product of the four value
    // ids. False with message kMsgDefinitionFileFailed (file test) or
    // kMsgDefinitionFileUnreadable (parse, or no page set for the product) in
    // the error text. A page of an undefined white base sets message
    // kMsgDefinitionWhiteBaseMissing (naming that white base) and ends the
    // page list, yet the load succeeds.
    bool Load(const QString& folder, const QString& file, const QString& bookType, const QString& size,
              const QString& page, const QString& finish);
    // Only the file test and the parse, into the caller's reader (which
    // selects the product), with the same error texts.
    bool LoadSpecReader(CQVXXmlBookSpec& reader, const QString& folder, const QString& file);
    // Frees the white bases, conversion rules and previews; empties the lists.
    void Clear();

    int GetPageCount() const { return int(pageList.size()); }
    // The page's white base; null outside the page list.
    CPageWhiteBase* GetPageWhiteBase(int page) const;
    // Empty for an index outside the lists.
    QString GetPageName(int page) const;
    QString GetIoFileName(int page) const;
    // The page's io file name, or its page name when that is empty, made fit
    // for a file name: "/", "\" and control characters become "_", and so does
    // a label of "." or "..".
    QString GetPageLabel(int page) const;

    QString errorText;
    std::map<QString, std::unique_ptr<CPageWhiteBase>> whiteBases;
    std::vector<CPageWhiteBase*> pageList; // not owning
    QStringList pageNames;
    QStringList ioFileNames;
    QStringList pdfTitles;
    std::vector<std::unique_ptr<CQVXXmlConvert>> convertRules;
    double largestPageWidth = 0.0;  // internal unit
    double largestPageHeight = 0.0;
    QStringList rawPageNames;
    std::vector<std::unique_ptr<CQVXPreViewOverLap>> previewOverlaps;
};
