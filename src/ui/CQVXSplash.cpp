/*
 * Gives the splash's control dialog its key colour and template font.
 */
#include "ui/CQVXSplash.h"

CQVXSplash::CQVXSplash(QWidget* parent) : CStandardDialog(IDD, parent, kKeyColour)
{
    SetTemplateFont(8, QStringLiteral("MS Shell Dlg"));
}
