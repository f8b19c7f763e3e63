#pragma once
// CProjectTemplate: what a book takes from the definition files of its
// product: the chosen catalogue values (book type, size, page count, finish,
// colour space), the book definition with its white bases and page list,
// and for books ordered as PDF the order form, the PDF dialog's option form
// and the stream formats; besides them the project file id and the container
// format version.
//
// Filled once by SetBookSpec when a book is created or opened, then only read
// (from any thread). The base of CProject.

#include "project/TQVXBookSpecData.h"
#include "project/TQVXOrderFormData.h"

#include "definitions/TQVXColorSpace.h"
#include "definitions/TQVXXMLValue.h"
#include "definitions/TQVXXmlStreamList.h"
#include "definitions/TQVXXmlUIForm.h"

#include <QString>

#include <cstdint>

class CProjectTemplate {
public:
    // Every new template is written as container format 28.
    static constexpr std::uint8_t kFormatVersion = 28;

    CProjectTemplate() = default;
    virtual ~CProjectTemplate();
    CProjectTemplate(const CProjectTemplate&) = delete;
    CProjectTemplate& operator=(const CProjectTemplate&) = delete;

    // Loads the product's definition files (names relative to the folder):
    // the book spec always, the order form, option form and stream formats
    // (in that order) only when the book type is ordered as PDF. On success
    // the five chosen values are copied in. False with the failing file's
    // text as the last error text.
    bool SetBookSpec(const QString& folder, const QString& specFile, const QString& orderFormFile,
                     const QString& optionFormFile, const QString& streamFormatFile, const TQVXXMLValue& bookType,
                     const TQVXXMLValue& size, const TQVXXMLValue& pageCount, const TQVXXMLValue& finish,
                     const TQVXColorSpace& colorSpace);

    // The full path of a colour-space ICC profile below the data root (the
    // book's own profile for an empty path); "\" separates folders as "/"
    // does. Empty for a path that leaves the data root.
    QString GetColorSpaceProfilePath(const QString& relativePath) const;

    void SetFileId(const QString& id) { fileId = id; }
    const QString& GetFileId() const { return fileId; }

    QString lastErrorText;
    TQVXOrderFormData orderForm;
    TQVXBookSpecData bookSpec;
    TQVXXmlUIForm optionForm;
    TQVXXmlStreamList streamFormats;
    TQVXXMLValue bookType;
    TQVXXMLValue size;
    TQVXXMLValue pageCount;
    TQVXXMLValue finish;
    TQVXColorSpace colorSpace;
    std::uint8_t formatVersion = kFormatVersion;
    QString fileId;
};
