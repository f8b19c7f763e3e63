/*
 * Sets SIGXFSZ to be ignored for the whole process through sigaction.
 */
#include "platform/ProcessSignals.h"

#include <csignal>

void IgnoreFileSizeLimitSignal()
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGXFSZ, &action, nullptr);
}
