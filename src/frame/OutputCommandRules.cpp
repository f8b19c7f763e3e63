/*
 * Decides from passed-in values alone whether an output command is enabled, which file kind or
 * name it gets and which JPEG goes to which page; nothing is kept between calls. The enabling
 * rules read one filled TOutputCommandState, so that state must be current when they are asked.
 * The JPEG pairing learns about files through the caller's callback and returns a plan, changing
 * no page itself.
 */
#include "frame/OutputCommandRules.h"

#include "foundation/FileKinds.h"
#include "foundation/SaveStyle.h"
#include "foundation/StringFunctions.h"
#include "model/CQVX_LayerObject_Box.h"
#include "model/CQVX_LayerObject_Text.h"

namespace OutputCommandRules {

bool IsBookOutputEnabled(const TOutputCommandState& state)
{
    if (!state.book)
        return false;
    return state.fileFormat != QVXSAVESTYLE_PAGE_SET || state.allPagesLoaded;
}

bool IsPageTemplateOutputEnabled(const TOutputCommandState& state)
{
    // A background picture is enough here, while box output needs an object; counts enable nothing
    // without an active page window.
    return state.pageWindow && (state.objectCount > 0 || state.mount);
}

bool IsBoxOutputEnabled(const TOutputCommandState& state)
{
    return state.pageWindow && state.objectCount > 0;
}

bool IsGuideLineOutputEnabled(const TOutputCommandState& state)
{
    return state.pageWindow && state.guideLineCount > 0;
}

bool IsPreviewEnabled(const TOutputCommandState& state)
{
    if (!state.book)
        return false;
    // One loaded page is enough for a book loading on demand, where the book output needs them
    // all.
    return state.fileFormat != QVXSAVESTYLE_PAGE_SET || state.anyPageLoaded;
}

bool IsRasterizePageEnabled(const TOutputCommandState& state)
{
    return state.pageWindow && state.textCount > 0;
}

bool IsPageCommandEnabled(const TOutputCommandState& state)
{
    return state.pageWindow;
}

unsigned PageDataFileKind(int saveStyle)
{
    if (saveStyle == QVXSAVESTYLE_COPIED)
        return FILEKIND_PAGE_P;
    if (saveStyle == QVXSAVESTYLE_LINKED)
        return FILEKIND_PAGE_L;
    return FILEKIND_PAGE;
}

QString CompletePdfName(const QString& chosen)
{
    // An empty name stays empty instead of becoming ".pdf"; "a.txt" becomes "a.txt.pdf".
    if (chosen.isEmpty() || GetFileKind(chosen) == FILEKIND_PDF)
        return chosen;
    return chosen + QStringLiteral(".pdf");
}

QString FirstFolder(const QStringList& candidates)
{
    for (const QString& folder : candidates)
        if (!folder.isEmpty())
            return folder;
    return QString();
}

// Two passes, so that a page without its own file cannot take one that a later page owns. Pages A
// and B with the names B.jpg and C.jpg: B takes B.jpg first, then A gets C.jpg.
std::vector<QString> PlanJpegReplacement(const QString& folder, const QStringList& pageFileNames, QStringList names,
                                         const std::function<bool(const QString&)>& fileExists)
{
    std::vector<QString> plan(size_t(pageFileNames.size()));
    std::vector<int> missing;
    for (int i = 0; i < pageFileNames.size(); ++i) {
        const QString& title = pageFileNames[i];
        const QString path = folder + u'/' + title + QStringLiteral(".jpg");
        // A page file name that is no file name never reaches outside the folder.
        if (IsValidFileName(title, VALIDNAME_WHOLE_TEXT) && fileExists(path)) {
            plan[size_t(i)] = path;
            for (int n = 0; n < names.size(); ++n)
                if (folder + u'/' + names[n] == path) {
                    names.removeAt(n);
                    break;
                }
        } else {
            missing.push_back(i);
        }
    }
    // Each name is handed out once; when they run out, the remaining pages keep the empty path the
    // plan started with.
    for (int page : missing) {
        if (names.isEmpty())
            break;
        plan[size_t(page)] = folder + u'/' + names.takeFirst();
    }
    return plan;
}

bool IsTemplateFixed(const CKD_LayerObjBase& object)
{
    if (const auto* box = dynamic_cast<const CQVX_LayerObject_Box*>(&object))
        return box->description != 0;
    if (const auto* text = dynamic_cast<const CQVX_LayerObject_Text*>(&object))
        return text->description != 0;
    return false;
}

} // namespace OutputCommandRules
