#include "editor/PlacingMessages.h"

#include "editor/IQVXPlacingPrompts.h"
#include "platform/TextFormat.h"

void QVXShowPlacingMessage(IQVXPlacingPrompts* prompts, int number, const QString& argument)
{
    if (!prompts)
        return;
    // Table texts are formatted, never handed to printf.
    const QString format = prompts->GetMessageText(number);
    prompts->ShowMessageBox(FormatText(format, {CFormatArg(argument)}));
}
