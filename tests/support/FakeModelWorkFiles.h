#pragma once
// Work-folder copies and text renders for model tests: answered from fields,
// each request recorded (from any thread).

#include "model/CQVX_LayerObject_Text.h"
#include "model/IModelWorkFiles.h"

#include "platform/Geometry.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QStringList>

#include <mutex>
#include <vector>

class CFakeModelWorkFiles : public IModelWorkFiles {
public:
    // Answers from workFolderCopies (a path missing there is copied to
    // workFolder + its file name, or fails when workFolder is empty or the
    // file does not exist). The bytes are copied there the first time.
    QString CopyImageToWorkFolder(const QString& path) override
    {
        std::lock_guard lock(workFilesMutex);
        copyRequests << path;
        if (workFolderCopies.contains(path))
            return workFolderCopies.value(path);
        if (workFolder.isEmpty() || !QFile::exists(path))
            return {};
        const QString copy = workFolder + u'/' + path.section(u'/', -1);
        if (copy != path && !QFile::exists(copy))
            QFile::copy(path, copy);
        return copy;
    }
    // Answers from textRenderAnswers by the text's content, else
    // textRenderAnswer. With writeTextMasks a rendered text (non-empty answer)
    // gets a blank 1-bit mask of its rectangle written to outputPath.
    RECT RequestTextRender(const QString& outputPath, int width, int height,
                           const CQVX_LayerObject_Text& text) override
    {
        std::lock_guard lock(workFilesMutex);
        textRenders.push_back({outputPath, width, height, text.text});
        const RECT answer = textRenderAnswers.value(text.text, textRenderAnswer);
        if (writeTextMasks && !IsRectEmpty(answer)) {
            QFile mask(outputPath);
            const qsizetype rowBytes = (answer.right - answer.left + 7) / 8;
            if (mask.open(QIODevice::WriteOnly))
                mask.write(QByteArray(rowBytes * (answer.bottom - answer.top), '\0'));
        }
        return answer;
    }

    struct TextRender {
        QString outputPath;
        int width = 0;
        int height = 0;
        QString text;
    };

    QString workFolder;
    QHash<QString, QString> workFolderCopies;
    QStringList copyRequests;
    std::vector<TextRender> textRenders;
    RECT textRenderAnswer{0, 0, 0, 0};
    QHash<QString, RECT> textRenderAnswers;
    bool writeTextMasks = false;

private:
    std::mutex workFilesMutex;
};
