#pragma once
// The roles a book reaches the layers above through, for itself and for what
// it builds and runs: its pages and histories, the page-data readers and the
// save, open and page-load workers. Whoever makes the book hands them in; they
// are not owned and outlive the book. The workers call them from their own
// threads as each role's header allows.

#include "model/ModelServices.h"
#include "project/ProjectServices.h"

struct TQVXBookRoles {
    IProjectServices& project;
    IModelServices& model;
};
