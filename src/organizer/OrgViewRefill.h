#pragma once
// How the organizer's views refill their grids from the master photo list.
// Every view holds copies of the master records without pictures (the grid
// draws the master's picture of the same path). The list view holds one copy
// per photo; the folder view one per photo, or in Selvaro mode one per
// Selvaro folder that lists it; the keyword view one per keyword, and one for
// a photo without keywords. A copy is placed at the end of its group, groups
// in natural order of their keys, copies without a key last.
//
// Selections survive a refill: by path in the list and folder views, by path
// and keyword in the keyword view (a photo stands in several groups). Paths
// compare exactly, folder groups too (two folders differing in case are two
// groups); keywords and Selvaro folders without case.

#include "organizer/OrganizerWindows.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CKD_ThumbnailData;

using TOrgItemList = std::vector<std::shared_ptr<CKD_ThumbnailData>>;
using TOrgPathKey = std::pair<QString, QString>; // path and group key

// A copy of a master record as the views hold it: no picture, not selected.
std::shared_ptr<CQVXOrgThumbnailData> MakeOrgViewCopy(const CQVXOrgThumbnailData& master);

// The group a copy stands in: the keyword view's group key, else the folder
// (the group name in Selvaro mode).
QString GetOrgCopyGroup(const CQVXOrgThumbnailData& copy, bool keywordView, bool selvaro);

// Where a copy of the key goes: after the last item of its group, else before
// the first group that follows it in natural order or the first item without
// a key, else at the end.
int FindOrgGroupInsertIndex(const TOrgItemList& items, const QString& key,
                            const std::function<QString(const CQVXOrgThumbnailData&)>& keyOf,
                            Qt::CaseSensitivity cs = Qt::CaseInsensitive);

TOrgItemList MakeOrgListCopies(const TOrgPhotoList& master, const QStringList& selectedPaths);
// groupKeys gets every group announced (see AddOrgGroupKey).
TOrgItemList MakeOrgFolderCopies(const TOrgPhotoList& master, const QStringList& selectedPaths, bool selvaro,
                                 const QStringList& selvaroFolders, QStringList& groupKeys);
// noKeywordGroup is the group name of photos without keywords (message kMsgOrgNoKeywordGroup).
TOrgItemList MakeOrgKeywordCopies(const TOrgPhotoList& master, const std::vector<TOrgPathKey>& selected,
                                  const QString& noKeywordGroup, QStringList& groupKeys);

// Each item's folder (its group name in Selvaro mode, compared without
// case) where it differs from the item's before it.
QStringList GetOrgFolderNames(const TOrgItemList& items, bool selvaro);
