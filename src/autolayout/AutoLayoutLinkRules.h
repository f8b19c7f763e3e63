#pragma once
// Which page cells and pool marks follow from the photos chosen in the pool:
// the pages taking part are walked in order, each placement (a fillable box
// holding a photo, in box order) numbered from 0 over all of them, and a
// chosen photo matches the box of its path and pool index.

#include <QString>

#include <utility>
#include <vector>

class CProject;

struct SAutoLinkResult {
    std::vector<int> cells;     // cell indexes to select, the first becomes current
    std::vector<int> poolMarks; // pool indexes to mark
};

// `chosen`: (path, pool index) pairs in the order chosen.
SAutoLinkResult LinkChosenPhotosToPages(const CProject* book, const std::vector<std::pair<QString, int>>& chosen);

// The fillable boxes of the pages taking part (the text of the question
// before the result is taken).
int CountAutoFillableBoxes(const CProject* book);
// 29158 more photos than boxes, 29159 fewer, 29154 as many.
int ApplyLayoutQuestion(int photos, int boxes);
