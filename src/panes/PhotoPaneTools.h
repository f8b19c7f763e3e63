#pragma once
// What the organizer-files and Selvaro panes share: their combo lookup,
// opening files with another program and the size-to-scale rule.
#include "platform/WinTypes.h"

#include <QStringList>

struct TPaneRoles;
class CQVXToolBar;
class QComboBox;
class QWidget;

namespace PhotoPaneTools {

QComboBox* ComboOf(CQVXToolBar* bar, UINT command);
// The program at the index of the open-with list started on the files, each
// path its own argument, after the confirmation; the pane's roles ask.
void OpenWithProgram(const TPaneRoles& roles, int index, const QStringList& files);
// The choose-program dialog; the chosen program joins the open-with list and
// opens the files when there are any.
void ChooseProgramAndOpen(const TPaneRoles& roles, QWidget* parent, const QStringList& files);

} // namespace PhotoPaneTools
