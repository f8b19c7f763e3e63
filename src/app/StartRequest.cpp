/*
 * Settles work left from an earlier run first, because the answer sets `posted`, which suppresses
 * the photo list and the start guide but not the command line's book. On each path the palette
 * lock is applied once.
 */
#include "app/StartRequest.h"

#include "platform/AppMessageNumbers.h"

void PostStartRequest(bool bookOnCommandLine, bool selvaro, IStartRequestSteps& steps)
{
    bool posted = false;
    if (steps.WorkFolderExists()) {
        if (steps.AskRestoreWork()) {
            steps.PostRequest(WM_QVX_RESTOREWORKPROJECT);
            posted = true;
        } else {
            steps.DeleteWorkFolder();
        }
    }
    if (bookOnCommandLine) {
        // Applied here because the early return skips the call at the end.
        steps.ApplyPaletteLock();
        steps.PostRequest(WM_QVX_OPENCOMMANDLINEFILE);
        return;
    }
    if (!posted && selvaro) {
        if (steps.ImportSelvaroList()) {
            steps.ShowSelvaroPane(true);
            steps.PostRequest(WM_QVX_SHOWSELVARODIALOG);
        } else {
            steps.ShowSelvaroFailure();
            steps.ShowSelvaroPane(false);
            steps.PostRequest(WM_QVX_SHOWSTARTGUIDE);
        }
    } else if (!posted) {
        steps.PostRequest(WM_QVX_SHOWSTARTGUIDE);
    }
    steps.ApplyPaletteLock();
}
