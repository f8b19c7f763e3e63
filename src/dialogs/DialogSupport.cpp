/*
 * Gives the dialogs their shared font, message texts, resources and row layout. Texts come from
 * the foundation's message table, while message boxes go through the user interface's services.
 */
#include "dialogs/DialogSupport.h"

#include "foundation/FoundationServices.h"
#include "platform/TextMetrics.h"
#include "shared/widgets/CKD_ThumbnailWnd.h"
#include "ui/DialogUnits.h"
#include "ui/UiServices.h"

#include <QWidget>

// Outside any namespace: the registration function is declared where it is called.
static void RegisterDialogsResourceFile()
{
    // A static local is initialised once, so repeated calls register the resources a single time.
    static const bool registered = [] {
        Q_INIT_RESOURCE(DialogsResources);
        return true;
    }();
    (void)registered;
}

QFont GetDialogFont() { return GetTemplateFont(9, GetFaceName(GetDefaultGuiFont())); }

void ApplyDialogFont(QWidget* widget, const QFont& font)
{
    if (!widget)
        return;
    widget->setFont(font);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->setFont(font);
}

QString GetDialogMessage(int number) { return GetFoundationMessageText(number); }

void ShowDialogMessageBox(int number, std::initializer_list<CFormatArg> arguments)
{
    IUiServices* services = GetUiServices();
    if (!services)
        return;
    if (arguments.size() == 0)
        services->ShowMessage(number, MB_OK);
    else
        services->ShowMessageText(FormatText(GetDialogMessage(number), arguments), MB_OK);
}

void RegisterDialogResources() { RegisterDialogsResourceFile(); }

// The width is read at the moment of the call, so the layout must be made again when the viewport
// changes. A viewport 585 wide gives texts from 85 to 415, leaving 170 pixels to their right.
RECT LayOutDetailRows(CKD_ThumbnailWnd& list)
{
    const int client = list.viewport()->width();
    const RECT image{3, 3, 70, 70};
    const RECT text{85, 30, client - 170, 50};
    list.SetCellLayout(SIZE{client, 75}, SIZE{1, 1}, POINT{1, 1}, &image, &text);
    return text;
}
