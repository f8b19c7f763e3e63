#pragma once
// Writes project containers and page files for tests: a fixed header, the
// reference folders, the page table with each thumbnail's digest, the header
// checksum (computed here with an independent SHA-256) and the sections.
// The fields that a test damages on purpose can be set directly.

#include "foundation/SaveStyle.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

struct TContainerFixture {
    int formatVersion = 28;
    int pageCountByte = -1; // -1: the number of thumbnails
    int saveStyle = QVXSAVESTYLE_INSIDE;
    int templateMark = 0;
    int containerFlag = 1;
    std::int32_t bookQueueId = -1;
    QString ids[6] = {QStringLiteral("file-id"), QStringLiteral("type"), QStringLiteral("size"),
                      QStringLiteral("pages"), QStringLiteral("finish"), QStringLiteral("colour")};
    QStringList referenceFolders;
    QByteArray maskSet = "<maskset/>";
    QByteArray sloppyBorderSet = "<sloppyset/>";
    QByteArray organizerThumbSet;
    QByteArray selvaroData;
    QList<QByteArray> thumbnails; // one page record per thumbnail
    QList<QByteArray> pageXml;    // empty entries for missing ones
    bool upperCaseChecksum = false;
};

// The container's bytes.
QByteArray BuildContainerBytes(const TContainerFixture& fixture);
bool WriteContainerFixture(const QString& path, const TContainerFixture& fixture);

// A page file: 224-byte header with its checksum, the preview length and
// digest, then the preview.
QByteArray BuildPageFileBytes(const QByteArray& preview, int formatVersion = 5);

// SHA-256 as 64 lower-case hex digits.
QByteArray FixtureDigestHex(const QByteArray& bytes);

// Offsets of the container's parts, for tests that damage them.
inline constexpr int kFixtureChecksumOffset = 16;
inline constexpr int kFixturePageTableRecordSize = 80;
