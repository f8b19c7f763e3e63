#pragma once
// The client of the maker's proof service for one page-pane command, in its
// three roles: the requests of the proof worker, the failure report read on
// the GUI thread, and the sign-in and values of the command. Implemented by
// the web layer's book-queue client, faked in tests. Whoever uses only one
// role takes that role's interface.

#include "project/IBookQueueFailure.h"
#include "project/IBookQueueRequests.h"
#include "project/IBookQueueSession.h"

class IBookQueueClient : public IBookQueueRequests, public IBookQueueFailure, public IBookQueueSession {};
