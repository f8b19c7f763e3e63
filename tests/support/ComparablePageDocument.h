#pragma once
// What two saves of one page must agree on, for the checks that a saved
// book reopens as itself.

#include <QByteArray>

// A page document as two saves of one page must agree on it: without its
// checksum line, and with its objects numbered 0, 1, 2, ... in the order
// written and its groups' members by those numbers. An object number only
// ties the object to the groups that hold it, and a book leaves the
// template's fixed objects out while the others keep their numbers: the
// program that saved the book still holds them, a program that opens it
// does not, so its next save numbers the same objects without the gaps. A
// member no object of the page carries becomes "?N"; a number written twice
// is kept as "N?" so that neither fault is renumbered away.
QByteArray ComparablePageDocument(const QByteArray& document);
