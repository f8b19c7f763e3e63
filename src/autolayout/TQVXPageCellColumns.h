#pragma once
// The cell list of a page strip (the automatic layout's and the organizer's),
// built on the list class Base: the photos keep the page's order (sorting
// does nothing), and a change of the list that changes its column count
// (PageCellColumns) tells the parent (CELLN_COLUMNS, sent); every change
// repaints the list at once.

#include "autolayout/AutoPageCellSize.h"

#include <QString>
#include <QStringList>

template <class Base>
class TQVXPageCellColumns : public Base {
public:
    using Base::Base;

    enum ECellNotice { CELLN_DROPPED = 7, CELLN_COLUMNS = 101 };

    void SortItems(int, bool) override {}
    int SetFolder(const QString& folder) override
    {
        const int old = Columns();
        const int result = Base::SetFolder(folder);
        ReportColumns(old);
        return result;
    }
    int SetFileList(const QStringList& files) override
    {
        const int old = Columns();
        const int result = Base::SetFileList(files);
        ReportColumns(old);
        return result;
    }
    int AddFiles(const QStringList& files, bool sort) override
    {
        const int old = Columns();
        const int result = Base::AddFiles(files, sort);
        ReportColumns(old);
        return result;
    }
    void RemoveItemAt(int index) override
    {
        const int old = Columns();
        Base::RemoveItemAt(index);
        ReportColumns(old);
    }
    void RemoveFiles(const QStringList& files) override
    {
        const int old = Columns();
        Base::RemoveFiles(files);
        ReportColumns(old);
    }

protected:
    int Columns() const { return PageCellColumns(this->GetItemCount()); }
    // Tells the parent when the count differs from oldColumns, then repaints.
    void ReportColumns(int oldColumns)
    {
        if (Columns() != oldColumns)
            this->NotifyParent(CELLN_COLUMNS, false);
        this->viewport()->repaint();
    }
};
