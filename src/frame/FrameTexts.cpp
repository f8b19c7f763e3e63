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
    if (message == 0)
        return NoStringText();
    return FrameMessageText(options, message);
}

QString PropertyBarLabelText(const IFrameMessages& options, int command)
{
    static const std::pair<int, int> labels[] = {{32906, 1092}, {32908, 1093}, {32910, 1094}, {32912, 1095},
        {32914, 1096}, {33317, 1097}, {33319, 1098}, {33467, 1099}, {33751, 1100}, {33755, 1102}, {33753, 1103},
        {33760, 1101}, {33757, 1104}, {33768, 1105}};
    for (const auto& [button, message] : labels)
        if (button == command)
            return FrameMessageText(options, message);
    return {};
}
