#include "dialogs/FileSelectRules.h"

#include "dialogs/DialogSupport.h"
#include "foundation/FileKinds.h"
#include "foundation/ProgramMessages.h"
#include "foundation/StringFunctions.h"
#include "ui/UiServices.h"

#include <QDir>
#include <QFileInfo>

namespace {

bool Exists(const QString& path) { return QFileInfo::exists(path); }
bool IsFolder(const QString& path) { return QFileInfo(path).isDir(); }

// A format that has no kind in the given mode, such as M in mode 1, gives FILEKIND_NONE, which
// GetFileSelectKindExtension turns into an empty extension.
UINT KindOfFormat(int mode, int format)
{
    if (mode == 0) {
        switch (format) {
        case FILESELECT_FORMAT_PLAIN: return FILEKIND_BOOK;
        case FILESELECT_FORMAT_P: return FILEKIND_BOOK_P;
        case FILESELECT_FORMAT_L: return FILEKIND_BOOK_L;
        case FILESELECT_FORMAT_M: return FILEKIND_BOOK_M;
        default: return FILEKIND_NONE;
        }
    }
    if (mode == 1) {
        switch (format) {
        case FILESELECT_FORMAT_PLAIN: return FILEKIND_PAGE;
        case FILESELECT_FORMAT_P: return FILEKIND_PAGE_P;
        case FILESELECT_FORMAT_L: return FILEKIND_PAGE_L;
        default: return FILEKIND_NONE;
        }
    }
    return FILEKIND_NONE;
}

// RunFileSelectOk replaces the extension of a name of these kinds; any other extension counts as
// part of the name and stays.
bool IsBookOrPageKind(UINT kind)
{
    switch (kind) {
    case FILEKIND_BOOK:
    case FILEKIND_BOOK_M:
    case FILEKIND_BOOK_L:
    case FILEKIND_BOOK_P:
    case FILEKIND_PAGE:
    case FILEKIND_PAGE_L:
    case FILEKIND_PAGE_P: return true;
    default: return false;
    }
}

QString Join(const QString& folder, const QString& name) { return folder + QLatin1Char('/') + name; }

// A folder typed without its place is meant inside the folder on show.
QString InFolder(const QString& folder, const QString& text)
{
    // cleanPath resolves dots in the typed text: "../b" typed while "/data/x" is on show gives
    // "/data/b". An absolute text is returned as typed.
    return QDir::isRelativePath(text) ? QDir::cleanPath(Join(folder, text)) : text;
}

// Takes the outcome by value, so a refusal still carries the folder and name settled so far.
// Message 0 is used when the user declined a question and nothing more needs to be shown.
TQVXFileSelectOutcome Refuse(TQVXFileSelectOutcome outcome, int message, bool reset = false)
{
    outcome.accepted = false;
    outcome.message = message;
    outcome.resetName = reset;
    return outcome;
}

} // namespace

TQVXFileKindList BuildFileKindList(int mode, int entryFormat, bool organizerRequest)
{
    TQVXFileKindList list;
    const bool offerM = !organizerRequest;
    const bool offerL = entryFormat == 3 || entryFormat < 1 || entryFormat > 4;
    list.formats.push_back(FILESELECT_FORMAT_PLAIN);
    if (mode == 0 && offerM)
        list.formats.push_back(FILESELECT_FORMAT_M);
    if (offerL)
        list.formats.push_back(FILESELECT_FORMAT_L);
    list.formats.push_back(FILESELECT_FORMAT_P);
    // Positions are looked up because the list varies: in mode 0 without an organizer request,
    // entry format 0 gives {1, 4, 3, 2} with P at 3, while entry format 2 gives {1, 4, 2} with P
    // at 2.
    auto indexOf = [&](int format) {
        for (size_t i = 0; i < list.formats.size(); ++i) {
            if (list.formats[i] == format)
                return int(i);
        }
        return 0;
    };
    if (mode == 0) {
        if (entryFormat == FILESELECT_FORMAT_P || entryFormat == FILESELECT_FORMAT_L)
            list.selected = indexOf(entryFormat);
        else if (entryFormat == FILESELECT_FORMAT_M && offerM)
            list.selected = indexOf(FILESELECT_FORMAT_M);
        else {
            list.selected = 0;
            // M was the entry format but is not offered to an organizer request, so the selection
            // falls back to plain and the extension has to follow it. Other entry formats that
            // reach this branch leave defaultExtension empty.
            if (entryFormat == FILESELECT_FORMAT_M)
                list.defaultExtension = GetFileKindExtension(FILEKIND_BOOK);
        }
    } else {
        if (entryFormat == FILESELECT_FORMAT_PLAIN || entryFormat == FILESELECT_FORMAT_L ||
            entryFormat == FILESELECT_FORMAT_P)
            list.selected = indexOf(entryFormat);
        else {
            // M and codes outside 1 to 4 end here. Unlike mode 0, an out-of-range code also sets
            // the plain extension.
            list.selected = 0;
            list.defaultExtension = GetFileKindExtension(FILEKIND_PAGE);
        }
    }
    return list;
}

QString GetFileSelectKindExtension(int mode, int format)
{
    const UINT kind = KindOfFormat(mode, format);
    return kind == FILEKIND_NONE ? QString() : GetFileKindExtension(kind);
}

QString ProposeFileSelectPath(int mode, const QString& text, const QString& name)
{
    if ((mode != 6 && mode != 8 && mode != 9) || text.isEmpty())
        return text;
    const QString base =
        Join(text, name.isEmpty() ? GetDialogMessage(mode == 8 ? kMsgNewFolder : kMsgExportedPages) : name);
    QString proposal = base;
    for (int number = 1; Exists(proposal); ++number)
        proposal = base + QStringLiteral("(%1)").arg(number);
    return proposal;
}

TQVXFileSelectOutcome RunFileSelectOk(const TQVXFileSelectInput& input, const FileSelectAsker& ask)
{
    TQVXFileSelectOutcome outcome;
    outcome.folder = input.folder;
    outcome.fileName = input.nameText;
    outcome.fileFormat = input.entryFormat;
    const QString& ext = input.defaultExtension;
    const int chosen = input.chosenFormat;

    if (input.folder.isEmpty())
        return Refuse(outcome, kMsgFileNoFolder);
    QString name = input.nameText;
    if (input.folderMode) {
        if (input.mode != 3) {
            if (name.isEmpty())
                return Refuse(outcome, kMsgFileNoFolder, true);
            if (!IsValidFileName(name, VALIDNAME_LAST_COMPONENT))
                return Refuse(outcome, kMsgFileNameRefused, true);
        }
    } else {
        if (name.isEmpty())
            return Refuse(outcome, input.open ? kMsgFileChooseFile : kMsgFileNoName);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if ((input.mode == 0 || input.mode == 1) && dot >= 0) {
            const QString reduced = IsBookOrPageKind(GetFileKind(name)) ? GetFileTitleFromPath(name) : name;
            if (!(reduced.isEmpty() && name.mid(dot + 1).compare(ext, Qt::CaseInsensitive) == 0))
                name = (reduced.isEmpty() ? name : reduced) + QLatin1Char('.') + ext;
        } else if (dot < 0) {
            name += QLatin1Char('.') + ext;
        }
        if (input.showKinds) {
            const qsizetype last = name.lastIndexOf(QLatin1Char('.'));
            const QString title = last < 0 ? name : name.left(last);
            const QString extension = last < 0 ? QString() : name.mid(last + 1);
            name = title.trimmed() + QLatin1Char('.') + extension;
        }
        if (!IsValidFileName(name, VALIDNAME_WITHOUT_EXTENSION))
            return Refuse(outcome, kMsgFileNameNotFileName);
        outcome.fileName = name;
    }

    if (input.mode == 3 && input.open) {
        if (!IsFolder(input.nameText))
            return Refuse(outcome, input.nameText.isEmpty() ? kMsgFileNoFolder : kMsgFileNameRefused, true);
        outcome.folder = input.nameText;
    }

    QString resultPath;
    if (!input.open) {
        if (input.mode == 1 && input.folderMode) {
            resultPath = InFolder(input.folder, input.nameText);
            for (const QString& each : input.names) {
                if (Exists(Join(resultPath, each) + QLatin1Char('.') + ext)) {
                    if (ask(EFileSelectAsk::YesNo, kMsgFileNameExistsReplace, QString()) != IDYES)
                        return Refuse(outcome, 0);
                    break;
                }
            }
            for (const QString& each : input.names) {
                if (IsFolder(Join(resultPath, each)) && chosen == FILESELECT_FORMAT_P) {
                    if (ask(EFileSelectAsk::SaveProjectBox, kMsgFileSaveBookFirst, QString()) != IDOK)
                        return Refuse(outcome, 0);
                    break;
                }
            }
        } else if (input.mode == 6 || input.mode == 9) {
            resultPath = InFolder(input.folder, input.nameText);
            for (const QString& each : input.names) {
                if (Exists(Join(resultPath, each) + QLatin1Char('.') + ext)) {
                    if (ask(EFileSelectAsk::YesNo, kMsgFileNameExistsReplace, QString()) != IDYES)
                        return Refuse(outcome, 0);
                    break;
                }
            }
        } else if (!input.folderMode) {
            // A refusal after the folder moved into the M sub-folder gives
            // the folder back, so that the next OK starts from it again.
            if (chosen == FILESELECT_FORMAT_M && !Exists(Join(outcome.folder, name)))
                outcome.folder =
                    Join(outcome.folder, GetFileTitleFromPath(name).trimmed() + QStringLiteral(".mff"));
            auto refuse = [&]() {
                outcome.folder = input.folder;
                return Refuse(outcome, 0);
            };
            const QString path = Join(outcome.folder, name);
            if (Exists(path)
                && ask(EFileSelectAsk::YesNo, input.mode == 0 ? kMsgFileExistsReplace : kMsgFileNameExistsReplace,
                       QString())
                       != IDYES)
                return refuse();
            const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
            const QString base = dot < 0 ? path : path.left(dot);
            if (IsFolder(base)) {
                int message = 0;
                if (input.mode == 0 && (chosen == FILESELECT_FORMAT_P || chosen == FILESELECT_FORMAT_M))
                    message = kMsgFilePictureFolderQuestion;
                else if (input.mode == 1 && chosen == FILESELECT_FORMAT_P)
                    message = kMsgFileSaveBookFirst;
                if (message != 0 && ask(EFileSelectAsk::SaveProjectBox, message, QString()) != IDOK)
                    return refuse();
            } else {
                const int entry = input.entryFormat;
                int message = 0;
                QString argument;
                if ((entry == 1 || entry == 3) && chosen == FILESELECT_FORMAT_P)
                    message = kMsgFilePicturesCopiedBookGo;
                else if ((entry == 1 || entry == 2) && chosen == FILESELECT_FORMAT_L) {
                    message = input.mode == 0 ? kMsgFilePicturesKeptGo : 21025;
                    argument = outcome.folder;
                }
                if (message != 0 && ask(EFileSelectAsk::OkCancel, message, argument) != IDOK)
                    return refuse();
            }
        }
    }

    if (input.showKinds)
        outcome.fileFormat = chosen;
    if (input.folderMode) {
        const bool keeps = !input.open && (input.mode == 1 || input.mode == 6 || input.mode == 9);
        outcome.resultPath = keeps ? resultPath : outcome.folder;
    } else {
        outcome.resultPath = Join(outcome.folder, name);
        if (QFileInfo(GetFileNameFromPath(outcome.resultPath)).suffix().isEmpty() && !ext.isEmpty())
            outcome.resultPath += QLatin1Char('.') + ext;
    }
    outcome.accepted = true;
    return outcome;
}
