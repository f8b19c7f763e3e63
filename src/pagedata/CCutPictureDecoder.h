#pragma once
// Decodes the long picture texts a page's cutter takes out while they pass,
// each into a new file of the image cache, so that the import has a
// picture's bytes without reading its text from the book again. A text is
// decoded as the import decodes a picture's text whole (blocks of
// kCleanBase64Block characters); whether the whole text was clean Base64 is
// kept with its file, as only then is the file the picture's to the byte.
//
// The decoding starts before the document's checksum is known: files not
// taken are removed when the decoder goes, and a reader removes the ones it
// took but did not use. Not shared between threads.

#include "platform/XmlTextCutter.h"

#include <QFile>
#include <QString>

#include <memory>
#include <vector>

class CBase64FileDecoder;

// Text decoded at a time while it is clean Base64, when the block length
// does not change the result.
inline constexpr qsizetype kCleanBase64Block = qsizetype(1) << 20;

// One cut text decoded: its file (empty when none could be made) and
// whether all of it was clean Base64 as one text and written.
struct SCutPicture {
    QString file;
    bool whole = false;
};

class CCutPictureDecoder : public IXmlCutTextSink {
public:
    // Texts shorter than `leastLength` (the cutter's) are never cut: no file
    // is made for them.
    explicit CCutPictureDecoder(qsizetype leastLength);
    ~CCutPictureDecoder() override;
    CCutPictureDecoder(const CCutPictureDecoder&) = delete;
    CCutPictureDecoder& operator=(const CCutPictureDecoder&) = delete;

    void BeginText() override;
    void TextBytes(QByteArrayView bytes) override;
    void EndText(bool cut) override;

    // The decoded cuts in the cutter's order; the caller removes their
    // files from now on.
    std::vector<SCutPicture> Take();

    // Removes the files of the list.
    static void RemoveFiles(const std::vector<SCutPicture>& pictures);

private:
    void CloseText();
    // Closes and removes the file of a text that did not end.
    void DropOpenText();

    qsizetype m_least;
    QByteArray m_start; // the text's first bytes, until it is long enough
    std::unique_ptr<QFile> m_file;
    std::unique_ptr<CBase64FileDecoder> m_decoder;
    bool m_failed = false; // no file could be made for the text
    std::vector<SCutPicture> m_cuts;
};
