#pragma once
// What the organizer-files and Selvaro panes share: their toolbar helpers,
// the size slider below a toolbar button, opening files with another program
// and the size-to-scale rule.
#include "platform/WinTypes.h"

#include <QRect>
#include <QStringList>

class CDockablePaneWithThumb;
class CQVXToolBar;
class QComboBox;
class QWidget;

namespace PhotoPaneTools {

void SetButtonHidden(CQVXToolBar* bar, UINT command, bool hidden);
QComboBox* ComboOf(CQVXToolBar* bar, UINT command);
// The screen rectangle of the toolbar button; empty when it is not shown.
QRect ButtonRect(CQVXToolBar* bar, UINT command);
// Opens the size-slider popup (a child of the pane) below the button at the
// size; null when it cannot be made.
QWidget* OpenSizeSlider(CDockablePaneWithThumb* pane, int size, UINT buttonCommand);
// The cell scale of a slider size: false outside 15 to 200.
bool ScaleOfThumbSize(int size, double* scale);
// The program at the index of the open-with list started on the files, each
// path its own argument, after the confirmation.
void OpenWithProgram(int index, const QStringList& files);
// The choose-program dialog; the chosen program joins the open-with list and
// opens the files when there are any.
void ChooseProgramAndOpen(QWidget* parent, const QStringList& files);

} // namespace PhotoPaneTools
