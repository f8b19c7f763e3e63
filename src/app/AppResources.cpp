#include "app/AppResources.h"

// Outside any namespace: the registration function is declared where it is called.
static void RegisterAppResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(AppResources);
        return true;
    }();
    (void)registered;
}

QIcon GetProgramIcon()
{
    RegisterAppResources();
    return QIcon(QStringLiteral(":/res/icon/127.svg"));
}
