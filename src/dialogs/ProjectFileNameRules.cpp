/*
 * Works out the extension list of the book dialog and turns a confirmed name into a path, a format
 * and a list of questions. The entry list and the 1-based filter index come back through the
 * input, and the extension they select drives both the name and the format. A refusal returns at
 * once, before any question is collected, so a caller must look at it before using the path. The
 * disk is only asked what exists; putting the questions is left to the caller.
 */
#include "dialogs/ProjectFileNameRules.h"

#include "foundation/FileKinds.h"
#include "foundation/ProgramMessages.h"
#include "foundation/SaveStyle.h"
#include "foundation/StringFunctions.h"
#include "shared/PathUtilities.h"

#include <QFileInfo>

namespace {

const QString kQv2 = QStringLiteral("qv2");
const QString kQv2m = QStringLiteral("qv2m");
const QString kQv2l = QStringLiteral("qv2l");
const QString kQv2p = QStringLiteral("qv2p");
const QString kTemplate = QStringLiteral("qv2template");

bool IsBookOrPageKind(UINT kind)
{
    switch (kind) {
    case FILEKIND_BOOK:
    case FILEKIND_PAGE:
    case FILEKIND_BOOK_M:
    case FILEKIND_BOOK_L:
    case FILEKIND_BOOK_P:
    case FILEKIND_PAGE_L:
    case FILEKIND_PAGE_P:
        return true;
    default:
        return false;
    }
}

QString Join(const QString& folder, const QString& name)
{
    // A root such as "C:/" already ends in a slash and must not get a second one.
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// The name with the entry's extension, as step 3 of the rules has it.
QString ApplyExtension(const QString& name, const QString& extension, int mode)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return name + u'.' + extension;
    // In open mode a dotted name stands as typed, so "trip.qv2p" stays even with the qv2 entry
    // chosen.
    if (mode == FILEDIALOG_OPEN_BOOK)
        return name;
    const QString typed = name.mid(dot + 1);
    // Only a book or page extension is replaced; any other counts as part of the title. With the
    // entry qv2p, "trip.qv2" becomes "trip.qv2p", but "trip.v1" becomes "trip.v1.qv2p".
    const QString base = IsBookOrPageKind(GetFileKind(name)) ? GetFileTitleFromPath(name) : name;
    if (!base.isEmpty())
        return base + u'.' + extension;
    if (typed.compare(extension, Qt::CaseInsensitive) == 0)
        return name;
    return name + u'.' + extension;
}

} // namespace

TQVXFileDialogEntries BuildFileDialogEntries(int mode, int saveStyle, bool organizer)
{
    TQVXFileDialogEntries entries;
    QString preferred = kQv2;
    if (mode == FILEDIALOG_OPEN_BOOK) {
        entries.extensions = {kQv2, kQv2m, kQv2l, kQv2p, kTemplate};
        // Indexed by the save style: 2 preselects qv2p, 3 qv2l, 4 qv2m and 5 the template. A style
        // outside 0 to 5 keeps qv2.
        const QString byStyle[] = {kQv2, kQv2, kQv2p, kQv2l, kQv2m, kTemplate};
        if (saveStyle >= 0 && saveStyle <= 5)
            preferred = byStyle[saveStyle];
    } else {
        entries.extensions.append(kQv2);
        if (!organizer)
            entries.extensions.append(kQv2m);
        // Besides a linked book, a style with no format of its own (0 or 5) also gets the qv2l
        // entry.
        const bool withL = saveStyle != QVXSAVESTYLE_INSIDE && saveStyle != QVXSAVESTYLE_COPIED
                           && saveStyle != QVXSAVESTYLE_PAGE_SET;
        if (withL)
            entries.extensions.append(kQv2l);
        entries.extensions.append(kQv2p);
        if (saveStyle == QVXSAVESTYLE_COPIED)
            preferred = kQv2p;
        else if (saveStyle == QVXSAVESTYLE_PAGE_SET)
            preferred = organizer ? kQv2 : kQv2m;
        else if (saveStyle == QVXSAVESTYLE_LINKED)
            preferred = kQv2l;
    }
    // The index depends on which entries were left out: a linked book gets qv2, qv2m, qv2l, qv2p
    // and index 2, but from the organizer qv2, qv2l, qv2p and index 1.
    entries.defaultIndex = std::max<int>(0, int(entries.extensions.indexOf(preferred)));
    return entries;
}

int GetBookFormatOfExtension(const QString& extension)
{
    if (extension.compare(kQv2, Qt::CaseInsensitive) == 0)
        return QVXSAVESTYLE_INSIDE;
    if (extension.compare(kQv2p, Qt::CaseInsensitive) == 0)
        return QVXSAVESTYLE_COPIED;
    if (extension.compare(kQv2l, Qt::CaseInsensitive) == 0)
        return QVXSAVESTYLE_LINKED;
    if (extension.compare(kQv2m, Qt::CaseInsensitive) == 0)
        return QVXSAVESTYLE_PAGE_SET;
    return 0;
}

TQVXFileNameResult CheckProjectFileName(const TQVXFileNameInput& input)
{
    TQVXFileNameResult result;
    result.folder = input.folder;
    if (input.folder.isEmpty()) {
        result.refusal = kMsgFileNoFolder;
        return result;
    }
    if (input.name.isEmpty()) {
        result.refusal = input.open ? kMsgFileChooseFile : kMsgFileNoName;
        return result;
    }
    // Index 0 or one past the list leaves the extension empty, which later gives format 0.
    const int entry = input.filterIndex - 1;
    const QString extension = entry >= 0 && entry < input.extensions.size() ? input.extensions.at(entry) : QString();
    QString name = ApplyExtension(input.name, extension, input.mode);
    // Trims the title without touching the extension: "trip .qv2" becomes "trip.qv2".
    if (input.nameChecks)
        name = ExtractFileTitle(name).trimmed() + u'.' + GetFileExtension(name);
    if (!IsValidFileName(name, VALIDNAME_WITHOUT_EXTENSION)) {
        result.refusal = kMsgFileNameNotFileName;
        return result;
    }
    result.name = name;
    // The template extension also yields 0, so it raises none of the format questions below.
    const int format = input.nameChecks && input.filterIndex >= 1 ? GetBookFormatOfExtension(extension) : 0;

    if (!input.open) {
        // A new page-set book gets a folder of its own: "trip.qv2m" in C:/books goes to
        // C:/books/trip.mff. If the file already lies in the chosen folder, that folder is kept.
        // This must come before the checks below, which look in the final folder.
        if (format == QVXSAVESTYLE_PAGE_SET && !QFileInfo::exists(Join(result.folder, name)))
            result.folder = Join(result.folder, ExtractFileTitle(name) + QStringLiteral(".mff"));
        if (QFileInfo::exists(Join(result.folder, name)))
            result.questions.push_back({TQVXFileNameQuestion::OVERWRITE, kMsgFileExistsReplace, {}});
        // The path without its extension is where a folder of the book's name would lie, such as
        // C:/books/trip for trip.qv2p.
        const QString stem = RemoveFileExtension(Join(result.folder, name));
        const bool stemIsFolder = QFileInfo(stem).isDir();
        if (stemIsFolder && (format == QVXSAVESTYLE_COPIED || format == QVXSAVESTYLE_PAGE_SET))
            result.questions.push_back({TQVXFileNameQuestion::SAVE_PROJECT, kMsgFilePictureFolderQuestion, {}});
        // A change of format is confirmed only when no such folder exists, so this never adds to
        // the SAVE_PROJECT question.
        if (!stemIsFolder) {
            const int s = input.bookSaveStyle;
            if ((s == QVXSAVESTYLE_INSIDE || s == QVXSAVESTYLE_LINKED) && format == QVXSAVESTYLE_COPIED)
                result.questions.push_back({TQVXFileNameQuestion::CONFIRM, kMsgFilePicturesCopiedBookGo, {}});
            else if ((s == QVXSAVESTYLE_INSIDE || s == QVXSAVESTYLE_COPIED) && format == QVXSAVESTYLE_LINKED)
                result.questions.push_back({TQVXFileNameQuestion::CONFIRM, kMsgFilePicturesKeptGo, result.folder});
        }
    }
    result.format = format;
    result.path = Join(result.folder, name);
    if (GetFileExtension(result.path).isEmpty() && !extension.isEmpty())
        result.path += u'.' + extension;
    return result;
}

QString NameForEntry(const QString& name, const QString& extension)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || extension.isEmpty())
        return name;
    const qsizetype dot = trimmed.lastIndexOf(u'.');
    if (dot < 0)
        return trimmed + u'.' + extension;
    // A name that starts with its only dot has no title to keep, so it is returned unchanged, as
    // is one with a foreign extension.
    if (!IsBookOrPageKind(GetFileKind(trimmed)) || dot == 0)
        return name;
    return trimmed.left(dot) + u'.' + extension;
}

bool RenamesTypedExtension(const QString& name, const QString& extension)
{
    const QString trimmed = name.trimmed();
    const qsizetype dot = trimmed.lastIndexOf(u'.');
    // No dot gives -1 and a leading dot 0; neither counts as a rename. Case is ignored below, so
    // "trip.QV2" with the entry qv2 is not one either.
    if (dot <= 0 || extension.isEmpty() || !IsBookOrPageKind(GetFileKind(trimmed)))
        return false;
    return trimmed.mid(dot + 1).compare(extension, Qt::CaseInsensitive) != 0;
}
