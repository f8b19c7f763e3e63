#include "frame/FrameTexts.h"

#include "frame/IFrameOptions.h"

const std::vector<TMenuTextList>& TopMenuTextLists()
{
    static const std::vector<TMenuTextList> lists = {
        {1000, {{32793, 1001}, {33652, 1002}, {33709, 26035}, {32794, 1004}, {32813, 1005}, {33391, 1006},
                   {33675, 1007}, {33245, 1008}, {33389, 1009}, {33329, 1010}}},
        {1011, {{32819, 1012}, {32820, 1013}, {32822, 1014}, {32824, 1015}, {32826, 1016}, {32828, 1017},
                   {32968, 1018}, {33409, 1037}}},
        {1019, {{32841, 1020}, {32945, 1021}, {33232, 1022}, {33712, 1023}, {33798, 1358}, {33242, 1031},
                   {33243, 1356}, {33470, 1089}}},
        {1050, {{33671, 1051}, {33741, 1052}, {32887, 1053}, {137, 1054}, {32831, 1055}, {33715, 1059},
                   {33713, 1060}, {33806, 1091}, {33597, 1058}}},
        {1061, {{32894, 1063}, {33482, 1070}, {32895, 1064}, {32896, 1065}, {32898, 1067}, {33731, 1068},
                   {33738, 1069}, {32897, 1066}, {33494, 1071}, {33790, 1072}, {33803, 1090}, {33767, 1073},
                   {32899, 1074}, {33448, 1075}, {33335, 1076}, {33336, 1077}, {33337, 1078}}},
        {1083, {{57664, 1084}, {32901, 1085}, {32905, 1086}, {32904, 1087}}},
    };
    return lists;
}

const std::vector<TMenuTextList>& SubMenuTextLists()
{
    static const std::vector<TMenuTextList> lists = {
        {1024, {{32845, 1032}, {32846, 1033}, {32848, 1034}, {32850, 1035}}},
        {1025, {{33393, 1036}}},
        {1026, {{33733, 1027}, {33734, 1028}}},
        {1029, {{33248, 1039}, {33740, 1046}}},
        {1030, {{32808, 1047}, {32811, 1048}, {33244, 1049}}},
        {1062, {{33332, 1079}, {57652, 1080}, {57650, 1081}, {33333, 1082}}},
    };
    return lists;
}

const std::vector<TMenuTextList>& SubSubMenuTextLists()
{
    static const std::vector<TMenuTextList> lists = {
        {1040, {{33775, 1041}, {33776, 1042}}},
        {1043, {{33777, 1044}, {33778, 1045}}},
    };
    return lists;
}

QString NoStringText()
{
    return QStringLiteral("No String");
}

int MenuItemMessage(const TMenuTextList& list, int command)
{
    for (const TMenuTextEntry& e : list.items)
        if (e.command == command)
            return e.message;
    return 0;
}

QString FrameMessageText(const IFrameOptions& options, int message)
{
    QString text;
    if (!options.GetMessageText(message, text))
        return {};
    return text;
}

QString MenuItemText(const IFrameOptions& options, const TMenuTextList& list, int command)
{
    const int message = MenuItemMessage(list, command);
    if (message == 0)
        return NoStringText();
    return FrameMessageText(options, message);
}

QString PropertyBarLabelText(const IFrameOptions& options, int command)
{
    static const TMenuTextList labels = {0,
        {{32906, 1092}, {32908, 1093}, {32910, 1094}, {32912, 1095}, {32914, 1096}, {33317, 1097},
            {33319, 1098}, {33467, 1099}, {33751, 1100}, {33755, 1102}, {33753, 1103}, {33760, 1101},
            {33757, 1104}, {33768, 1105}}};
    const int message = MenuItemMessage(labels, command);
    return message == 0 ? QString() : FrameMessageText(options, message);
}
