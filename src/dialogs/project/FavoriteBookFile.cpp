/*
 * Turns a list of favourites into an ini file and back. Reading and writing both walk the table
 * kFields and name sections through SectionName, so the two directions agree on keys and
 * numbering. A reader first settles how many sections to visit, then fills one record for each; a
 * writer builds a complete new profile in memory and saves it in one step.
 */
#include "dialogs/project/FavoriteBookFile.h"

#include "foundation/AppFolders.h"
#include "platform/ProfileFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr int kValueBuffer = 512;

const QString kSectionInfo = QStringLiteral("SectionInfo");
const QString kNumber = QStringLiteral("Number");

QString SectionName(int index) { return QStringLiteral("FavoriteBook%1").arg(index); }

struct SField {
    const char16_t* key;
    QString _tagFavorite::*member;
};

// Pairs each key with the member it fills; an entry added here is both read and written.
const SField kFields[] = {
    {u"Name", &_tagFavorite::Name},
    {u"BookType", &_tagFavorite::BookType},
    {u"PageSize", &_tagFavorite::PageSize},
    {u"PageNum", &_tagFavorite::PageNum},
    {u"Finish", &_tagFavorite::Finish},
    {u"DispBookType", &_tagFavorite::DispBookType},
    {u"DispPageSize", &_tagFavorite::DispPageSize},
    {u"DispPageNum", &_tagFavorite::DispPageNum},
    {u"DispFinish", &_tagFavorite::DispFinish},
};

// The favourite index of a section name, or -1.
int SectionIndex(const QString& name)
{
    static const QString prefix = QStringLiteral("FavoriteBook");
    // Case is ignored and the rest must be a number: "favoritebook3" gives 3, while "FavoriteBook"
    // alone and "FavoriteBook2x" give -1.
    if (!name.startsWith(prefix, Qt::CaseInsensitive) || name.size() == prefix.size())
        return -1;
    bool ok = false;
    const int index = QStringView(name).mid(prefix.size()).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

} // namespace

QString GetFavoriteBookFilePath()
{
    const QString userData = GetAppFolderPath(APPFOLDER_USERDATA);
    if (userData.isEmpty())
        return QString();
    const QString folder = QDir(userData).filePath(QStringLiteral("FavoriteBook"));
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("FavoriteBook.ini"));
}

FavoriteList ReadFavoriteBookFile(const QString& path)
{
    FavoriteList favorites;
    CProfileFile file;
    if (path.isEmpty() || !file.Load(path))
        return favorites;
    // A missing count reads as -1 and so ends in an empty list, as a stored 0 does.
    const int number = file.GetInt(kSectionInfo, kNumber, -1);
    if (number < 1)
        return favorites;
    int lastSection = -1;
    for (const QString& section : file.SectionNames())
        lastSection = std::max(lastSection, SectionIndex(section));
    // With Number 1000 and sections 0 and 4 present, count is min(1000, 5) = 5, and favourites 1
    // to 3 come out with empty fields. Without such a section lastSection stays -1 and count is 0.
    const int count = std::min(number, lastSection + 1);
    for (int i = 0; i < count; ++i) {
        auto favorite = std::make_unique<_tagFavorite>();
        for (const SField& field : kFields)
            (*favorite).*field.member =
                file.GetString(SectionName(i), QStringView(field.key), QString(), kValueBuffer);
        favorites.push_back(std::move(favorite));
    }
    return favorites;
}

bool WriteFavoriteBookFile(const QString& path, const FavoriteList& favorites)
{
    if (path.isEmpty())
        return false;
    // Starts empty instead of loading the old file, so sections of favourites no longer in the
    // list do not survive the save. The list's pointers must not be null.
    CProfileFile file;
    if (!file.SetString(kSectionInfo, kNumber, QString::number(favorites.size())))
        return false;
    for (size_t i = 0; i < favorites.size(); ++i) {
        for (const SField& field : kFields) {
            // A value that would break the line structure is stored without
            // its line breaks.
            QString value = (*favorites[i]).*field.member;
            value.replace(u'\r', u' ').replace(u'\n', u' ');
            file.SetString(SectionName(int(i)), QStringView(field.key), value);
        }
    }
    return file.Save(path);
}
