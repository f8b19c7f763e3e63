#pragma once
// The SAX handler of CQVXXmlPageDataForReplace: one pass over the page XML of
// a page-data file collects the book key, the page ids, the page content, and
// the sloppy borders and masks the file carries. Pictures, boards and frame
// files carried as Base64 are decoded as their parts arrive, each into a new
// file of the image cache; linked files are resolved (and as a rule copied
// into the work folder) while the file is read.
//
// Page data is outside input: names from the file are cut to their last
// component, joins of relative paths stay inside their folder, a linked path
// is taken only when it names a readable image, and a decode always starts a
// new file. Every file of the image cache the read made is listed in
// `createdFiles`, so a caller that uses nothing can delete exactly those.
//
// It reads the application's loading state (format version, save style) and
// the active book's save style through the page model's roles; the caller
// sets the source folder and title before the parse. One handler per file.

#include "foundation/SaveStyle.h"
#include "pagedata/TQVXPageContent.h"
#include "pagedata/TQVXXMLMaterialData.h"

#include "definitions/CSAXContentHandler.h"
#include "definitions/TQVXBookSpecKey.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class IModelServices;

class CQVXXmlPageDataForReplaceContentHandler : public CSAXContentHandler {
public:
    // What the file means follows the loading state and the open book's save
    // style; linked pictures are copied through the work files. The roles are
    // the reader's maker's (not owned).
    explicit CQVXXmlPageDataForReplaceContentHandler(IModelServices& model) : m_model(model) {}

    HRESULT startDocument() override;
    HRESULT startElement(const QString& localName, const CSAXAttributes& attributes) override;
    HRESULT endElement(const QString& localName) override;
    HRESULT characters(const QString& text) override;
    HRESULT charactersUtf8(const QByteArray& text) override;

    TQVXBookSpecKey bookKey;
    QString pageId;
    QString pageFileId;
    TQVXPageContent content;
    // The page-data file's folder and name without extension.
    QString sourceFolder;
    QString sourceTitle;
    std::vector<TQVXXMLSlopyBorderData> sloppyBorders;
    std::vector<TQVXXMLStencilData> masks;
    // The image-cache files this read created, in the order made.
    QStringList createdFiles;

private:
    // The kinds of Base64 items, each with its own part counter.
    enum EItem { ITEM_PICTURE = 0, ITEM_BOARD = 1, ITEM_SLOPPY = 2, ITEM_MASK = 3, ITEM_COUNT = 4 };

    struct SLoading {
        int version = 0;    // as set, 0 counting as below every version
        int saveStyle = QVXSAVESTYLE_INSIDE;  // of the file
        int activeStyle = 0; // of the open book
    };

    bool Accept(int depth, const QString& name) const;
    bool PathIs(std::initializer_list<const char*> names) const;
    bool PathIs(std::initializer_list<QLatin1String> names) const;
    void ReadElement(int depth, const QString& name, const CSAXAttributes& attributes);
    void ReadObjectAttributes(const CSAXAttributes& attributes);
    void ReadObjectChild(const QString& name, const CSAXAttributes& attributes);
    void ReadEffect(const QString& name, const CSAXAttributes& attributes);
    void ReadPictureData(const CSAXAttributes& attributes);
    void ReadMaterialData(EItem item, const CSAXAttributes& attributes);
    void ReadText(const QByteArray& text);
    void ReadPart(EItem item, const QString& elementName, const QByteArray& text);

    // New image-cache files, recorded.
    QString NewPictureFile(const QString& name);
    QString NewNumberedFile(EItem item, const QString& name);
    QString DecodeInto(const QString& file, const QString& text);
    QString CopyIntoNew(const QString& source, const QString& target);
    // A copy beside the page-data file ("<title>/<folder>"); empty when it
    // cannot be made.
    QString CopyBesideSource(const QString& file, const QString& folder) const;
    QString ResolveLinkedMaterial(EItem item, const QString& linked, const QString& name, QString* originalPath);
    QString ResolveLinkedPicture(const QString& linked, const QString& name);

    IModelServices& m_model;
    SLoading m_loading;
    QStringList m_path;
    // The element's text as the file's UTF-8 bytes: a picture part is
    // decoded from them, the other texts are read as strings.
    QByteArray m_text;
    QString m_names[ITEM_COUNT];
    int m_splitCounts[ITEM_COUNT] = {};
    int m_partCounters[ITEM_COUNT] = {};
    TQVXObjectData m_object;
    TQVXXMLSlopyBorderData m_sloppy;
    TQVXXMLStencilData m_mask;
};
