#pragma once
// CQVXXmlSlopyBorderData: reads a sloppy-border set document (the project's
// own section and the working copy's "Slopy.tmp") into one record per
// border. CQVXXmlStencilData: the same for a mask set, each record with the
// mask picture loaded.
//
// A load runs: set the base folder, CheckFile, Clear, then LoadXmlDomFile
// with ReadSlopyBorderSet / ReadStencilSet. What the file means depends on
// the loading state of the model (format version, template flag).
//
// The set is outside input: border and mask images carried as Base64 are
// decoded into new numbered files of the image cache, never into an old one;
// linked files are used where they stand only when they are readable images,
// and a relative path is joined to the base or data folder only when it stays
// inside it.

#include "definitions/CQVXXmlTemplateFile.h"
#include "platform/WinTypes.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

struct CKD_DibBuffer;
class CXmlDocument;
class IModelLoading;

struct TQVXSlopyBorderData {
    // The border image file; empty when none could be found.
    QString file;
    COLORREF colour = 0;
    bool templateFlag = false;
};

struct TQVXStencilData {
    TQVXStencilData();
    ~TQVXStencilData();
    TQVXStencilData(TQVXStencilData&&) noexcept;
    TQVXStencilData& operator=(TQVXStencilData&&) noexcept;

    // The mask image file; empty when none could be found.
    QString file;
    // Loaded from the file with its alpha flag set; null when it did not load.
    std::unique_ptr<CKD_DibBuffer> picture;
    bool templateFlag = false;
};

// A set file means what the loading state says (format version, template
// flag); the reader asks the loading role its maker hands in (not owned).
class CQVXXmlSlopyBorderData : public CQVXXmlTemplateFile {
public:
    explicit CQVXXmlSlopyBorderData(const IModelLoading& loading) : m_loading(loading) {}
    ~CQVXXmlSlopyBorderData() override;

    void Clear() override;

    // The DOM read: 0 when every border was read; non-zero for another root
    // or a missing element or attribute (the borders read so far stay).
    static HRESULT ReadSlopyBorderSet(CXmlDocument& document, CQVXXmlSlopyBorderData* reader);

    std::vector<TQVXSlopyBorderData> borders;
    // The project file's folder; relative linked paths are joined to it.
    QString baseFolder;

private:
    const IModelLoading& m_loading;
};

class CQVXXmlStencilData : public CQVXXmlTemplateFile {
public:
    explicit CQVXXmlStencilData(const IModelLoading& loading) : m_loading(loading) {}
    ~CQVXXmlStencilData() override;

    void Clear() override;

    static HRESULT ReadStencilSet(CXmlDocument& document, CQVXXmlStencilData* reader);

    std::vector<TQVXStencilData> masks;
    QString baseFolder;

private:
    const IModelLoading& m_loading;
};

// Decodes the Base64 text into a new file "title-n.extension" of the image
// cache, n from `firstNumber` up to the first free name. The file's path;
// empty (and no file left behind) when the text is empty, does not decode or
// cannot be written.
QString DecodeToImageCache(const QString& title, const QString& extension, int firstNumber, QStringView text);
