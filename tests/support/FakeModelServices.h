#pragma once
// Model services for tests: every answer is a field the test sets, and what
// the model asks of the user or the frame is recorded. It installs itself for
// its lifetime.

#include "model/CQVX_LayerObject_Text.h"
#include "model/ModelServices.h"

#include "platform/Geometry.h"

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

// The active page editor as a record: its page, selection and trackers are
// fields; what the model asks of it is recorded.
class CFakeModelPageView : public IModelPageView {
public:
    CQVXLayerManager* GetWorkingPage() const override { return workingPage; }
    CKD_LayerSelection GetSelection() const override { return selection; }
    void SelectLayerObject(int index, bool add) override
    {
        if (index < 0) {
            selection.Clear();
            return;
        }
        if (!add)
            selection.Clear();
        selection.Set(index);
    }
    bool GetTrackerStyle(int index, int* style) const override
    {
        const auto found = trackerStyles.constFind(index);
        if (found == trackerStyles.constEnd())
            return false;
        if (style)
            *style = found.value();
        return true;
    }
    CKD_RectW GetVisiblePageRect(bool) const override { return visiblePageRect; }
    void SetGroupAngle(int groupIndex, double degrees) override { groupTurns.push_back({groupIndex, degrees}); }
    int GetDropMarkIndex() const override { return dropMarkIndex; }
    int GetDominantDirection() const override { return dominantDirection; }

    struct GroupTurn {
        int groupIndex = -1;
        double degrees = 0;
    };

    CQVXLayerManager* workingPage = nullptr;
    CKD_LayerSelection selection;
    QHash<int, int> trackerStyles;
    CKD_RectW visiblePageRect;
    std::vector<GroupTurn> groupTurns;
    int dropMarkIndex = -1;
    int dominantDirection = 0;
};

class CFakeModelServices : public IModelServices {
public:
    CFakeModelServices() { SetModelServices(this); }
    ~CFakeModelServices() override { SetModelServices(nullptr); }
    CFakeModelServices(const CFakeModelServices&) = delete;
    CFakeModelServices& operator=(const CFakeModelServices&) = delete;

    bool HasActiveBook() const override { return activeSaveStyle != 0; }
    int GetActiveSaveStyle() const override { return activeSaveStyle; }
    int GetActiveTemplateLock() const override { return templateLock; }
    QString GetActiveCaptionText() const override { return captionText; }
    QString GetColorSpaceProfilePath() const override { return colorSpaceProfile; }
    std::shared_ptr<CKD_DibBuffer> GetMountPicture(const QString& path, double, double, bool) override
    {
        return mountPictures.value(path);
    }
    std::shared_ptr<CKD_DibBuffer> GetDecorationPicture(const QString& framePath, int, COLORREF) override
    {
        return decorationPictures.value(framePath);
    }

    bool IsLoadingProject() const override { return loadingProject; }
    int GetLoadingSaveStyle() const override { return loadingSaveStyle; }

    int GetUndoLimit() const override { return undoLimit; }
    bool IsTemplateEditing() const override { return templateEditing; }
    int GetShowTrimArea() const override { return showTrimArea; }
    int GetShowDescription() const override { return showDescription; }
    bool IsTrimmingDrag() const override { return trimmingDrag; }

    QString GetSRGBProfilePath() const override { return srgbProfile; }
    QString GetMonitorProfilePath() const override { return monitorProfile.isEmpty() ? srgbProfile : monitorProfile; }
    QString GetImageProfilePath(const QString& imagePath) const override
    {
        return imageProfiles.value(imagePath, srgbProfile);
    }
    // Answers from workFolderCopies (a path missing there is copied to
    // workFolder + its file name, or fails when workFolder is empty).
    QString CopyImageToWorkFolder(const QString& path) override
    {
        std::lock_guard lock(mutex);
        copyRequests << path;
        if (workFolderCopies.contains(path))
            return workFolderCopies.value(path);
        if (workFolder.isEmpty())
            return {};
        return workFolder + u'/' + path.section(u'/', -1);
    }
    std::shared_ptr<CKD_DibBuffer> GetBorderBaseImage(int, const QString&) override { return borderBaseImage; }
    CIslInterface* GetImageKit() const override { return imageKit; }

    double GetScreenPixelsPerInch() const override { return screenPixelsPerInch; }
    bool IsShiftKeyDown() const override { return shiftDown; }

    int ShowMessage(int messageNumber, unsigned) override
    {
        shownMessages.push_back(messageNumber);
        return messageAnswer;
    }
    int ShowMessageText(const QString& text, unsigned) override
    {
        shownTexts << text;
        return messageAnswer;
    }

    IModelPageView* GetActivePageView() const override { return activeView; }
    int GetToolMode() const override { return toolMode; }
    void SetToolMode(int mode) override { toolMode = mode; }
    void PostViewChanged(int kind, std::unique_ptr<TQVXSelChangeInfo> info) override
    {
        std::lock_guard lock(mutex);
        viewChanges.push_back({kind, info ? info->pageIndex : -1, info ? int(info->objects.size()) : 0});
    }
    // Answers from textRenderAnswers by the text's content, else
    // textRenderAnswer. With writeTextMasks a rendered text (non-empty answer)
    // gets a blank 1-bit mask of its rectangle written to outputPath.
    RECT RequestTextRender(const QString& outputPath, int width, int height,
                           const CQVX_LayerObject_Text& text) override
    {
        std::lock_guard lock(mutex);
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
    TQVXTemplateImageSettings GetTemplateImageSettings() const override { return templateImageSettings; }

    struct ViewChange {
        int kind = 0;
        int pageIndex = -1;
        int objectCount = 0;
    };
    struct TextRender {
        QString outputPath;
        int width = 0;
        int height = 0;
        QString text;
    };

    int activeSaveStyle = 0;
    int templateLock = 0;
    QString captionText;
    QString colorSpaceProfile;
    QHash<QString, std::shared_ptr<CKD_DibBuffer>> mountPictures;
    QHash<QString, std::shared_ptr<CKD_DibBuffer>> decorationPictures;
    bool loadingProject = false;
    int loadingSaveStyle = 1;
    int undoLimit = 100;
    bool templateEditing = false;
    int showTrimArea = 1;
    int showDescription = 1;
    bool trimmingDrag = false;
    QString srgbProfile;
    QString monitorProfile;
    QHash<QString, QString> imageProfiles;
    QString workFolder;
    QHash<QString, QString> workFolderCopies;
    QStringList copyRequests;
    std::shared_ptr<CKD_DibBuffer> borderBaseImage;
    CIslInterface* imageKit = nullptr;
    double screenPixelsPerInch = 96.0;
    bool shiftDown = false;
    int messageAnswer = 1;
    std::vector<int> shownMessages;
    QStringList shownTexts;
    IModelPageView* activeView = nullptr;
    int toolMode = 0;
    std::vector<ViewChange> viewChanges;
    std::vector<TextRender> textRenders;
    RECT textRenderAnswer{0, 0, 0, 0};
    QHash<QString, RECT> textRenderAnswers;
    bool writeTextMasks = false;
    TQVXTemplateImageSettings templateImageSettings;

private:
    std::mutex mutex;
};
