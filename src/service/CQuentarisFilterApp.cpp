#include "service/CQuentarisFilterApp.h"

#include "service/CQuentarisFilterDlg.h"

#include "platform/NamedMutex.h"
#include "platform/TextMetrics.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

// How long an ending program waits for a render under way to notice it was
// abandoned; a render stuck inside one drawing call is not waited for.
constexpr int kStopWaitMs = 2000;

} // namespace

int CQuentarisFilterApp::InitInstance(qint64 editorProcessId)
{
    // Held until the process ends; the system frees it with the process too.
    CNamedMutex mutex(QStringLiteral("QVXService"));
    if (mutex.TryAcquire() != CNamedMutex::Acquired)
        return 0;
    InstallFaceSubstitutions();
    CQuentarisFilterDlg dialog(editorProcessId);
    if (!dialog.Start())
        return 0;
    const int code = QCoreApplication::exec();
    // The service keeps nothing that needs an orderly end, so a worker that
    // does not stop in time is left to the process's end.
    if (!dialog.Stop(kStopWaitMs))
        std::_Exit(code);
    return code;
}
