#pragma once
// Answers for the start guide and the new-book window, as a user gives them.

#include "ModalAnswers.h"

#include <QStringList>

// The start guide's "new book".
bool ChooseNewBook(QWidget* window);

// The product page of the new-book window: book type `type` (from 1, as the
// list counts after its prompt) and the first entry of every list below it,
// then OK. The names chosen go to `chosen` when given.
CModalAnswers::Answer CreateBook(int type, QStringList* chosen = nullptr);

// The number of book types the new-book window lists.
int CountBookTypes(QWidget* window);
