#pragma once
// CQVXXmlPageData: reads one page XML document (page directly under the root:
// container pages, working copies, the page copy file) into plain records:
// the page id, the white base it was made for and one TQVXPageContent.
//
// A load runs the file test (existence and checksum), Clear, then
// LoadXmlDomFile with ReadPageDom; LoadPageFile does all three. What the file
// means depends on the application's loading state (format version, save
// style, template flag, the model's IModelLoading, handed in by the reader's maker).
//
// Page data is outside input. Pictures carried as Base64 text are copied
// into ".base64" text files in the image cache (decoded later by the import);
// a background carried as Base64 is decoded at once into the board cache.
// With `decodeBlockChars` set (the open's import), the parts of a picture
// the import decodes go straight from the tree into the picture file, and no
// text file is made: the picture path still names the ".base64" file, which
// the import cuts to the picture's. Text that is not clean Base64 is decoded
// again in the import decoder's blocks, whose length the function gives, so
// that the file is the decoder's to the byte.
// Every file the read makes is created anew under a free name in a cache
// folder, so a read never overwrites, copies over or deletes a file, and no
// two pictures end in one file. Names from the file are cut to their last
// component; a relative path is joined to the base or data folder only when
// it stays inside that folder; a linked file that is no readable image
// counts as missing.

#include "pagedata/TQVXPageContent.h"

#include "definitions/CQVXXmlTemplateFile.h"
#include "pagedata/CCutPictureDecoder.h"

#include <QString>

#include <functional>

#include "platform/XmlDom.h"

#include <memory>
#include <vector>

class IModelLoading;

class CQVXXmlPageData : public CQVXXmlTemplateFile {
public:
    // The loading role (not owned) says what the file means.
    explicit CQVXXmlPageData(const IModelLoading& loading) : m_loading(loading) {}
    ~CQVXXmlPageData() override;

    // Empties the fill-area colours, objects, guide lines and groups; the rest
    // keeps its values until a read overwrites them.
    void Clear() override;

    // File test, Clear, then the DOM read: 0 for success; 1 when the file
    // test fails or the root or page id is wrong; E_FAIL when a required
    // element is missing.
    unsigned LoadPageFile(const QString& path);

    // The DOM read: 0 success, 1 for another root or a page without "pageID";
    // throws (E_FAIL through LoadXmlDomFile) when a required element is missing.
    static HRESULT ReadPageDom(CXmlDocument& document, CQVXXmlPageData* reader);

    // The DOM read of the open's import, the file test and Clear done before:
    // 0 for success, else what LoadXmlDomFile gives. The tree is kept, so that
    // the pictures to decode at once (decodeBlockChars) are decoded by
    // DecodePendingPictures, later and on any one thread.
    unsigned LoadPageDomKeepingTree(const QString& path);
    // The same read of a page document already in memory (a section of a
    // book file), read as its file would be.
    unsigned LoadPageBytesKeepingTree(const QByteArray& bytes);
    // The same read of a page document whose long picture texts were cut out
    // (by PictureTextCutter): the pictures are read from `source` when they
    // are decoded, except those `decoded` holds already (by the cuts' order,
    // as CCutPictureDecoder gave them; the reader removes their files).
    unsigned LoadPageCutBytesKeepingTree(const QByteArray& reduced, const QString& source, qint64 sourceOffset,
                                         const std::vector<SXmlTextRange>& cuts,
                                         std::vector<SCutPicture> decoded = {});
    // A cutter for page documents: the parts of pictures ("value_N") of at
    // least kLeastCutPicture bytes.
    static CXmlTextCutter PictureTextCutter();
    static constexpr qsizetype kLeastCutPicture = qsizetype(64) * 1024;
    // Decodes the pictures that read left to decode and lets the tree go.
    void DecodePendingPictures();

    // A new ".base64" file in the image cache holding the text as UTF-16LE,
    // named after `name` (its last component; " (n)" before the extension
    // when that picture or its text exists). Empty when the name is refused or
    // the file cannot be made.
    static QString WriteBase64ValueFile(const QString& name, QStringView text);

    QString pageId;
    QString fileId;
    TQVXPageContent content;
    // Relative paths of the file are joined to it when a referenced file is
    // copied (plain concatenation, so give it with its trailing separator).
    QString baseFolder;
    // Empty: pictures' parts are written to their ".base64" text files.
    std::function<qsizetype()> decodeBlockChars;
    // When set, called before the read takes the loading state and makes its
    // first file, and once it has chosen the names of all its files (before
    // any picture is decoded), so that reads on several threads take turns.
    std::function<void()> beforeNaming;
    std::function<void()> afterNaming;

private:
    unsigned ReadKeepingTree(const std::function<bool(CXmlDocument&)>& load);

    // A picture whose file is made and whose parts wait, in the tree, to be
    // decoded into it.
    struct SPendingPicture {
        QString file;
        std::vector<CXmlElement> parts;
    };

    const IModelLoading& m_loading;
    std::unique_ptr<CXmlDocument> m_tree;
    bool m_keepTree = false;
    std::vector<SPendingPicture> m_pendingPictures;
    // The cut texts decoded while they were read, by their place among the
    // cuts; files not used yet.
    std::vector<SCutPicture> m_cutPictures;
};
