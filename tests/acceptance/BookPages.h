#pragma once
// What a scenario compares of a book: its page documents as the file holds
// them, and a page drawn whole once its pictures have loaded.

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

class CQVXLayerManager;

// The page documents of a book file, each as ComparablePageDocument gives
// it; empty when the file is not a book container.
std::vector<QByteArray> BookPageDocuments(const QString& path);
// Every photo of the page has its picture: pictures load beside the window.
bool PicturesLoaded(const CQVXLayerManager& page);
// The page drawn whole, `width` pixels wide, as the outputs draw it.
QImage PageRender(CQVXLayerManager& page, int width = 800);
