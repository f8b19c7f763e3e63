/*
 * Looks up main-table commands by a linear scan; the label and key queries build on
 * FindProgramCommand.
 */
#include "ui/ProgramCommands.h"

#include <QString>

std::span<const TQVXCommand> ProgramCommands()
{
    return kQVXCommands;
}

const TQVXCommand* FindProgramCommand(int id)
{
    for (const TQVXCommand& command : kQVXCommands)
        if (command.id == id)
            return &command;
    return nullptr;
}

int CommandLabelMessage(int id)
{
    const TQVXCommand* command = FindProgramCommand(id);
    return command ? command->labelMessage : 0;
}

QList<QKeySequence> CommandKeys(int id)
{
    QList<QKeySequence> keys;
    // An unknown id gives an empty list; "Ctrl+Y, Ctrl+Shift+Z" splits into two sequences, "" into
    // none.
    if (const TQVXCommand* command = FindProgramCommand(id))
        for (const QString& text : QString::fromLatin1(command->keys).split(QStringLiteral(", "), Qt::SkipEmptyParts))
            keys.append(QKeySequence(text, QKeySequence::PortableText));
    return keys;
}
