/*
 * Finds the message number that belongs to a command and fetches its text through
 * FrameMessageText, which turns a failed lookup into an empty string.
 */
#include "frame/FrameTexts.h"

#include "frame/IFrameMessages.h"
#include "ui/ProgramCommands.h"

#include <utility>

QString NoStringText()
{
    return QStringLiteral("No String");
}

QString FrameMessageText(const IFrameMessages& options, int message)
{
    QString text;
    if (!options.GetMessageText(message, text))
        return {};
    return text;
}

QString CommandLabelText(const IFrameMessages& options, int command)
{
    const int message = CommandLabelMessage(command);
    // "No String" stands only for a missing label number; a number whose text is missing gives an
    // empty string.
    if (message == 0)
        return NoStringText();
    return FrameMessageText(options, message);
}

QString PropertyBarLabelText(const IFrameMessages& options, int command)
{
    for (const TQVXFamilyCommand& entry : kQVXPropertyBarCommands)
        if (entry.id == command && entry.labelMessage != 0)
            return FrameMessageText(options, entry.labelMessage);
    return {};
}
