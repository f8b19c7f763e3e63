#pragma once
// The lists beside the pages that mark the photos the book uses (the folder
// panes, the organizer pane and the Selvaro pane): their marks are read as
// they paint, so each change of the book's uses (a committed page, a page
// reloaded, another book) has them painted again.

class CMainFrame;

void RedrawUseMarkLists(const CMainFrame& frame);
