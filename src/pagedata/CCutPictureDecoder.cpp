/*
 * Turns texts that arrive in pieces into decoded files in the image cache. BeginText resets the
 * state, TextBytes holds bytes back until the least length is reached and then feeds a decoder
 * with its own file, and EndText closes that file and lists or removes it. One text is open at a
 * time. Take passes the list, and with it the duty to remove the files, to the caller.
 */
#include "pagedata/CCutPictureDecoder.h"

#include "foundation/AppFolders.h"
#include "foundation/CBase64FileDecoder.h"
#include "shared/PathUtilities.h"

#include <QTemporaryFile>

#include <utility>

CCutPictureDecoder::CCutPictureDecoder(qsizetype leastLength) : m_least(leastLength) {}

CCutPictureDecoder::~CCutPictureDecoder()
{
    DropOpenText();
    RemoveFiles(m_cuts);
}

void CCutPictureDecoder::BeginText()
{
    // A text the cutter gave up in has no end.
    DropOpenText();
    m_start.clear();
    m_failed = false;
}

void CCutPictureDecoder::TextBytes(QByteArrayView bytes)
{
    if (m_failed)
        return;
    if (m_decoder) {
        m_decoder->Add(bytes);
        return;
    }
    m_start.append(bytes);
    if (m_start.size() < m_least)
        return;
    // Long enough to be cut: its file, under a name no picture is given.
    const QString folder = GetAppFolderPath(APPFOLDER_CACHE_IMAGE);
    QTemporaryFile made(folder + QStringLiteral("/cut-XXXXXX.part"));
    // The temporary object only reserves a unique name; with automatic removal its destructor
    // would delete the file that m_file goes on writing.
    made.setAutoRemove(false);
    if (folder.isEmpty() || !CreateFolderTree(folder) || !made.open()) {
        m_failed = true;
        m_start.clear();
        return;
    }
    const QString path = made.fileName();
    made.close();
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        m_file.reset();
        QFile::remove(path);
        m_failed = true;
        m_start.clear();
        return;
    }
    m_decoder = std::make_unique<CBase64FileDecoder>(*m_file, kCleanBase64Block);
    m_decoder->Add(m_start);
    m_start.clear();
}

void CCutPictureDecoder::EndText(bool cut)
{
    SCutPicture picture;
    if (m_decoder) {
        m_decoder->Finish();
        picture.whole = m_decoder->DecodedWholeText();
        picture.file = m_file->fileName();
    }
    CloseText();
    // A cut without a file is listed too, with an empty name, so that positions in the list keep
    // matching the cutter's order.
    if (cut)
        m_cuts.push_back(picture);
    else if (!picture.file.isEmpty())
        QFile::remove(picture.file);
    m_start.clear();
    m_failed = false;
}

std::vector<SCutPicture> CCutPictureDecoder::Take() { return std::exchange(m_cuts, {}); }

void CCutPictureDecoder::RemoveFiles(const std::vector<SCutPicture>& pictures)
{
    for (const SCutPicture& picture : pictures) {
        if (!picture.file.isEmpty())
            QFile::remove(picture.file);
    }
}

void CCutPictureDecoder::DropOpenText()
{
    // The name is read first, as CloseText drops m_file.
    const QString open = m_file ? m_file->fileName() : QString();
    CloseText();
    if (!open.isEmpty())
        QFile::remove(open);
}

void CCutPictureDecoder::CloseText()
{
    m_decoder.reset();
    if (m_file)
        m_file->close();
    m_file.reset();
}
