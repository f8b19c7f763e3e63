#pragma once
// A small writer of Photoshop documents for the reader's tests: header,
// colour-mode data, image resources, an empty layer section and the merged
// image as raw or PackBits planes.

#include <QByteArray>

#include <cstdint>
#include <vector>

struct PsdFixture {
    int version = 1;
    int channels = 3;
    int width = 2;
    int height = 2;
    int depth = 8;
    int colorMode = 3;  // RGB
    int compression = 0;  // 0 raw, 1 PackBits, others written as given with no data
    std::vector<std::pair<int, QByteArray>> resources;
    std::vector<QByteArray> planes;  // one per channel, width × height bytes, top row first

    QByteArray Build() const;
};

QByteArray PackBits(const QByteArray& row);
