#pragma once
// Every folder the editor reads or writes, apart from folders the user
// chooses, is named by a stable folder id; callers pass the ids as literals.
// Paths are composed only: nothing is created, checked or deleted here.
// Paths come back without a trailing separator. An empty result means the
// folder cannot be named; callers must never turn it into a relative path or
// the root.

#include <QString>

enum EAppFolderId {
    APPFOLDER_PROGRAM = 0,
    APPFOLDER_DATA = 1,
    APPFOLDER_USERDATA = 2,
    APPFOLDER_MASK = 3,
    APPFOLDER_SLOPPYBORDERS = 4,
    APPFOLDER_TEMPLATE = 5,
    APPFOLDER_CACHE = 6,
    APPFOLDER_CACHE_IMAGE = 7,
    APPFOLDER_DATA_ROOT = 8,
    APPFOLDER_COLOR = 9,
    APPFOLDER_DROPSHADOW = 10,
    APPFOLDER_KEYLINE = 11,
    APPFOLDER_EFFECT = 12,
    APPFOLDER_OVERLAY = 13,
    APPFOLDER_TRANSPARENT = 14,
    APPFOLDER_INSTALLED_PROFILE = 15,
    APPFOLDER_PROFILE = 16,
    APPFOLDER_ISLCACHE = 17,
    APPFOLDER_OLDCACHE = 18,
    APPFOLDER_PAGEDATA = 19,
    APPFOLDER_PREVIEW = 20,
    APPFOLDER_DLCACHE = 21,
    APPFOLDER_UPLOADIMAGE = 22,
    APPFOLDER_LAYOUTSETCACHE = 23,
    APPFOLDER_PRODUCTIMAGE = 24,
    APPFOLDER_LAYOUTSET = 25,
    APPFOLDER_USER_LAYOUTSET = 26,
    APPFOLDER_TEMPLATEAL = 27,
    APPFOLDER_BOARD = 28,
    APPFOLDER_BOARD_CACHE = 29,
    APPFOLDER_BOARD_CONVERT = 30,
    APPFOLDER_ILLUST = 31,
    APPFOLDER_GUIDELINE = 32,
    APPFOLDER_PAGETPL = 33,
    APPFOLDER_COUNT = 34,
};

// The folder of the running program's installed data: beside the programs
// in a build, the prefix's share/quentariszuzav2 once installed.
QString GetProgramFolderPath();
// Where the data of programs in `executableFolder` lies (that folder when it
// holds the data or neither place does).
QString InstalledDataFolder(const QString& executableFolder);

// The folder of the id; empty for an id outside 0 to 33 and, for every id,
// when the per-user root cannot be named.
QString GetAppFolderPath(int id);

// PageThumbnail_%04d.jpg in the page-image cache; empty when that folder
// cannot be named.
QString GetPageThumbnailPath(int index);

// True when the path is the cache folder or lies below it, compared by whole
// path components and with exact case; false when the cache folder cannot be
// named.
bool IsInCacheFolder(const QString& path);
