#include "service/CQuentarisFilterApp.h"

#include "service/CQuentarisFilterDlg.h"

#include "platform/NamedMutex.h"
#include "platform/TextMetrics.h"

#include <QCoreApplication>

int CQuentarisFilterApp::InitInstance()
{
    // Held until the process ends; the system frees it with the process too.
    CNamedMutex mutex(QStringLiteral("QVXService"));
    if (mutex.TryAcquire() != CNamedMutex::Acquired)
        return 0;
    InstallFaceSubstitutions();
    CQuentarisFilterDlg dialog;
    if (!dialog.Start())
        return 0;
    return QCoreApplication::exec();
}
